// A block of RGBA8 pixels the renderer draws into: the screen, or any
// off-screen target. Row 0 is the bottom row, as in textures, so a frame
// buffer's pixels copy straight into a texture (ReadPixels) and out to an
// image file bottom row last.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/color.h"

namespace engine {

// An integer pixel rectangle, half-open: [x0, x1) x [y0, y1).
struct PixelRect {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;

  constexpr int Width() const { return x1 > x0 ? x1 - x0 : 0; }
  constexpr int Height() const { return y1 > y0 ? y1 - y0 : 0; }
  constexpr bool Empty() const { return x1 <= x0 || y1 <= y0; }
  // The common part (empty when they do not meet).
  constexpr PixelRect Intersect(const PixelRect& o) const {
    return {x0 > o.x0 ? x0 : o.x0, y0 > o.y0 ? y0 : o.y0, x1 < o.x1 ? x1 : o.x1, y1 < o.y1 ? y1 : o.y1};
  }
  friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

class FrameBuffer {
 public:
  FrameBuffer() = default;
  // Throws std::invalid_argument for a negative side.
  FrameBuffer(int width, int height, Color32 fill = {});

  int Width() const noexcept { return m_width; }
  int Height() const noexcept { return m_height; }
  PixelRect Bounds() const noexcept { return {0, 0, m_width, m_height}; }

  // New size with every pixel set to `fill`. Throws std::invalid_argument for
  // a negative side.
  void Reset(int width, int height, Color32 fill = {});
  void Clear(Color32 fill);
  // Fills the part of `area` that lies on the buffer.
  void Clear(Color32 fill, const PixelRect& area);

  // Outside the buffer GetPixel gives transparent black and SetPixel does
  // nothing.
  Color32 GetPixel(int x, int y) const noexcept;
  void SetPixel(int x, int y, Color32 c) noexcept;

  // Row y (0 = bottom), Width() pixels; y must lie on the buffer.
  Color32* Row(int y) noexcept { return m_pixels.data() + static_cast<std::size_t>(y) * m_width; }
  const Color32* Row(int y) const noexcept { return m_pixels.data() + static_cast<std::size_t>(y) * m_width; }
  // Rows from the bottom up.
  const std::vector<Color32>& Pixels() const noexcept { return m_pixels; }

 private:
  int m_width = 0;
  int m_height = 0;
  std::vector<Color32> m_pixels;
};

}  // namespace engine
