// UITextCornersGradient: UICornersGradient's tint for every glyph quad of a
// text: each glyph's corners get exactly the four corner colours (glyph
// order top-left, top-right, bottom-right, bottom-left).
#pragma once

#include "engine/canvas/base_mesh_effect.h"
#include "engine/math/color.h"

class UITextCornersGradient : public engine::BaseMeshEffect {
  OMBRIX_COMPONENT(UITextCornersGradient, engine::BaseMeshEffect)
  UITextCornersGradient() = default;

  void ModifyMesh(engine::VertexHelper& vh) override;

  // Top-left, top-right, bottom-right, bottom-left.
  void SetColors(const engine::Color& topLeft, const engine::Color& topRight, const engine::Color& bottomRight,
                 const engine::Color& bottomLeft);

 private:
  engine::Color m_topLeftColor = engine::Color::White();
  engine::Color m_topRightColor = engine::Color::White();
  engine::Color m_bottomRightColor = engine::Color::White();
  engine::Color m_bottomLeftColor = engine::Color::White();
};
