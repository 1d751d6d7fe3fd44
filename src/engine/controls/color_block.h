// The colours a selectable's target graphic is tinted with in each of its
// states, the multiplier applied to them and how long a change fades.
#pragma once

#include "engine/math/color.h"
#include "engine/scene/type_info.h"

namespace engine {

struct ColorBlock {
  OMBRIX_RECORD(ColorBlock)
  Color m_normalColor = Color::White();
  Color m_highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
  Color m_pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
  Color m_selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
  Color m_disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  // Multiplies every colour (clamped to 1..5 when set through the setter).
  float m_colorMultiplier = 1.0f;
  // Seconds of unscaled time a change of state fades over.
  float m_fadeDuration = 0.1f;

  static ColorBlock DefaultColorBlock() { return {}; }
  friend bool operator==(const ColorBlock&, const ColorBlock&) = default;
};

}  // namespace engine
