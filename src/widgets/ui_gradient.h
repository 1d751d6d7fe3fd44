// UIGradient: tints a graphic from m_color2 to m_color1 along a direction:
// with angle 0 m_color2 is at the bottom of the rectangle and m_color1 at
// the top; the angle (degrees, counter-clockwise) turns the direction, and
// unless m_ignoreRatio it is first corrected for the rectangle's width to
// height ratio. Each vertex's colour is multiplied by the gradient's colour
// at its place (clamped to the ends).
#pragma once

#include "engine/canvas/base_mesh_effect.h"
#include "engine/math/color.h"

class UIGradient : public engine::BaseMeshEffect {
  OMBRIX_COMPONENT(UIGradient, engine::BaseMeshEffect)
  UIGradient() = default;

  void ModifyMesh(engine::VertexHelper& vh) override;
  // Marks the graphic's layout, vertices and material dirty.
  void SetDirty();

  engine::Color color1() const noexcept { return m_color1; }
  void SetColor1(const engine::Color& c) { m_color1 = c, SetGraphicVerticesDirty(); }
  engine::Color color2() const noexcept { return m_color2; }
  void SetColor2(const engine::Color& c) { m_color2 = c, SetGraphicVerticesDirty(); }
  float angle() const noexcept { return m_angle; }
  void SetAngle(float degrees) { m_angle = degrees, SetGraphicVerticesDirty(); }
  bool ignoreRatio() const noexcept { return m_ignoreRatio; }
  void SetIgnoreRatio(bool ignore) { m_ignoreRatio = ignore, SetGraphicVerticesDirty(); }

 private:
  engine::Color m_color1 = engine::Color::White();
  engine::Color m_color2 = engine::Color::White();
  float m_angle = 0;
  bool m_ignoreRatio = true;
};
