// The screen: one RGBA8 frame buffer of the screen's size (Device's screen
// size), drawn by the scene renderer on demand.
//
// A frame is drawn only when someone asks for its pixels (Pixels(),
// Texture2D::ReadPixels, SaveScreenshot) and at most once per frame: the
// drawing is stamped with the frame count and with whether the frame's
// "CanvasUpdate" stage had run. Asking during a frame before that stage
// draws what is there; asking again after it draws once more, with the
// rebuilt graphics; further asks in the same frame reuse the drawing.
// Frames nobody asks pixels of are never drawn. Without a running engine
// every ask draws (an empty scene: the clear colour of no camera, black).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/graphics/frame_buffer.h"

namespace engine {

class Engine;

class Display {
 public:
  // The current frame's pixels, drawn if they are not yet.
  static const FrameBuffer& Pixels();
  // Forgets the drawing, so the next ask draws again (for callers that
  // change the scene between frames and want to see it at once).
  static void Invalidate() noexcept;
  // Adds the stage "ScreenReady" after "CanvasUpdate", which notes that the
  // frame's UI is rebuilt. The engine calls it when it starts, so that the
  // first ask of a run, made in the middle of a frame, still knows when that
  // frame's canvas update has run. Each engine has a screen of its own,
  // which starts undrawn.
  static void Attach(Engine& engine);
  // How many times the running engine's screen was drawn (without an
  // engine: the draws made without one).
  static std::int64_t DrawCount() noexcept;

  // The current frame as a PNG (compression level 1, RGB), replacing
  // `png`'s contents. A frame not drawn yet is drawn band by band on the
  // encoder's worker threads, each band encoded as soon as it is drawn,
  // with the same pixels as Pixels() gives; the workers are done when this
  // returns. Throws ImageError when the encoding fails.
  static void Screenshot(std::vector<std::uint8_t>& png);
  // Writes the current frame as a PNG file (compression level 1), replacing
  // a file of that name. On failure returns false and sets *error (when
  // given) to "<path>: <reason>"; nothing is logged.
  static bool SaveScreenshot(const std::filesystem::path& path, std::string* error = nullptr);
};

}  // namespace engine
