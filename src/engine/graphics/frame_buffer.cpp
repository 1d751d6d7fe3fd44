/*
 * Stores pixels in one contiguous array, bottom row first, and clips clears and single-pixel
 * access to its bounds. Row does no such check, so the methods here test coordinates before
 * calling it.
 */
#include "engine/graphics/frame_buffer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace engine {

FrameBuffer::FrameBuffer(int width, int height, Color32 fill) { Reset(width, height, fill); }

void FrameBuffer::Reset(int width, int height, Color32 fill) {
  if (width < 0 || height < 0)
    throw std::invalid_argument("frame buffer size " + std::to_string(width) + "x" + std::to_string(height) +
                                " is negative");
  m_width = width;
  m_height = height;
  // Both sides are widened before multiplying, so the product is not computed in int.
  m_pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

void FrameBuffer::Clear(Color32 fill) { Clear(fill, Bounds()); }

void FrameBuffer::Clear(Color32 fill, const PixelRect& area) {
  const PixelRect r = area.Intersect(Bounds());
  // Must come before Row: an area that misses the buffer can leave corners outside it.
  if (r.Empty()) return;
  // One row filled, then copied: copies run at memory speed, a fill of
  // 4-byte values does not.
  Color32* first = Row(r.y0) + r.x0;
  // This row is the source for the copies below, so it has to be complete first.
  std::fill(first, first + r.Width(), fill);
  for (int y = r.y0 + 1; y < r.y1; ++y)
    std::memcpy(static_cast<void*>(Row(y) + r.x0), first, sizeof(Color32) * std::size_t(r.Width()));
}

Color32 FrameBuffer::GetPixel(int x, int y) const noexcept {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
  return Row(y)[x];
}

void FrameBuffer::SetPixel(int x, int y, Color32 c) noexcept {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  Row(y)[x] = c;
}

}  // namespace engine
