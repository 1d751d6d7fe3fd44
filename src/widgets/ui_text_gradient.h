// UITextGradient: UIGradient's tint for every glyph quad of a text: each
// glyph shows the whole gradient from m_color2 (bottom, at angle 0) to
// m_color1, whatever its place in the text. Vertices are taken four by four
// in the glyph order top-left, top-right, bottom-right, bottom-left.
#pragma once

#include "engine/canvas/base_mesh_effect.h"
#include "engine/math/color.h"

class UITextGradient : public engine::BaseMeshEffect {
  OMBRIX_COMPONENT(UITextGradient, engine::BaseMeshEffect)
  UITextGradient() = default;

  void ModifyMesh(engine::VertexHelper& vh) override;

  void SetColors(const engine::Color& color1, const engine::Color& color2);
  void SetAngle(float degrees) { m_angle = degrees, SetGraphicVerticesDirty(); }

 private:
  engine::Color m_color1 = engine::Color::White();
  engine::Color m_color2 = engine::Color::White();
  float m_angle = 0;
};
