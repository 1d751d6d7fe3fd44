// UICornersGradient: tints a graphic with a colour per corner of its
// rectangle, blended bilinearly over it; each vertex's colour is multiplied
// by the blend at its place.
#pragma once

#include "engine/canvas/base_mesh_effect.h"
#include "engine/math/color.h"

class UICornersGradient : public engine::BaseMeshEffect {
  OMBRIX_COMPONENT(UICornersGradient, engine::BaseMeshEffect)
  UICornersGradient() = default;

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
