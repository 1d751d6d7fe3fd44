// Insets from the four edges of a rect, in whole UI units: a layout
// group's padding.
#pragma once

#include "engine/scene/type_info.h"

namespace engine {

struct RectOffset {
  OMBRIX_RECORD(RectOffset)
  RectOffset() = default;
  RectOffset(int l, int r, int t, int b) : left(l), right(r), top(t), bottom(b) {}

  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  int Horizontal() const noexcept { return left + right; }
  int Vertical() const noexcept { return top + bottom; }
  friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

}  // namespace engine
