/*
 * Supplies the name table for the nine anchors and converts an anchor to a fraction of its rect.
 */
#include "engine/layout/text_anchor.h"

#include "engine/math/vector2.h"
#include "engine/scene/field.h"

namespace engine {

const EnumInfo& EnumInfoOf(TextAnchor) {
  static const EnumInfo g_info{"Engine.TextAnchor",
                               {{"UpperLeft", 0},
                                {"UpperCenter", 1},
                                {"UpperRight", 2},
                                {"MiddleLeft", 3},
                                {"MiddleCenter", 4},
                                {"MiddleRight", 5},
                                {"LowerLeft", 6},
                                {"LowerCenter", 7},
                                {"LowerRight", 8}}};
  return g_info;
}

// The values run row by row, three to a row, so renumbering them breaks this arithmetic.
// MiddleRight is 5: 5 % 3 = 2 gives x 1, 5 / 3 = 1 gives y 0.5. Values out of range count as
// UpperLeft.
Vector2 TextAnchorPivot(TextAnchor anchor) {
  const int i = static_cast<int>(anchor);
  if (i < 0 || i > 8) return {0.0f, 1.0f};
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine
