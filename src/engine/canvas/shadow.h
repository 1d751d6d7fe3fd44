// A drop shadow under a graphic's mesh: every vertex is copied, the copies
// keep the graphic's look and the originals become the shadow, shifted by the
// effect distance and coloured in the effect colour. The copies come after
// the shadow in the buffer, so they are drawn above it.
#pragma once

#include <vector>

#include "engine/canvas/base_mesh_effect.h"
#include "engine/canvas/ui_vertex.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {

class Shadow : public BaseMeshEffect {
  OMBRIX_COMPONENT(Shadow, BaseMeshEffect)
  Shadow() = default;

  Color EffectColor() const noexcept { return m_effectColor; }
  void SetEffectColor(const Color& c);
  Vector2 EffectDistance() const noexcept { return m_effectDistance; }
  void SetEffectDistance(const Vector2& d);
  bool UseGraphicAlpha() const noexcept { return m_useGraphicAlpha; }
  void SetUseGraphicAlpha(bool use);

  // Reads the buffer as a triangle stream, adds one shadow and writes it back
  // (only while active and enabled).
  void ModifyMesh(VertexHelper& vh) override;

  // The shadow step over verts[start, end): appends a copy of every vertex of
  // the range to the end of the list, then turns the range into shadow
  // vertices: position + (x, y), colour = `color`, whose alpha is multiplied
  // by the vertex's own alpha / 255 when UseGraphicAlpha(). The list grows by
  // end - start. A range outside the list throws std::out_of_range.
  void ApplyShadowZeroAlloc(std::vector<UIVertex>& verts, Color32 color, int start, int end, float x, float y) const;
  // The same step.
  void ApplyShadow(std::vector<UIVertex>& verts, Color32 color, int start, int end, float x, float y) const;

 private:
  Color m_effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  Vector2 m_effectDistance{1.0f, -1.0f};
  bool m_useGraphicAlpha = true;
};

}  // namespace engine
