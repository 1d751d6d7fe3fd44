// Where a block of text (or a layout group's children) sits in its rect:
// one of nine points, rows upper / middle / lower, columns left / center /
// right.
#pragma once

namespace engine {

struct EnumInfo;
struct Vector2;

enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

const EnumInfo& EnumInfoOf(TextAnchor);

// The anchor as a fraction of the rect: x 0 left, 0.5 center, 1 right;
// y 1 upper, 0.5 middle, 0 lower.
Vector2 TextAnchorPivot(TextAnchor anchor);

}  // namespace engine
