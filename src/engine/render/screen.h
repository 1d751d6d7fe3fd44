// The screen the game draws to: its size in pixels, as the device reports it
// (Device::ScreenWidth/Height; `ombrix run --size WxH` sets it), and its
// pixel density.
#pragma once

namespace engine {

class Screen {
 public:
  // The density the desktop host reports: there is no physical screen, so it
  // is the reference density at which one density-independent pixel is one
  // pixel.
  static constexpr float g_dpi = 160.0f;

  static int Width();
  static int Height();
  static float Dpi() { return g_dpi; }
};

}  // namespace engine
