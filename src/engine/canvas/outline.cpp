/*
 * Rebuilds a graphic's vertex stream as four shifted copies followed by the original, through the
 * shadow helper of the base class.
 */
#include "engine/canvas/outline.h"

#include "engine/canvas/vertex_helper.h"

namespace engine {

OMBRIX_DEFINE_TYPE(Outline, "Engine.Outline") {}

void Outline::ModifyMesh(VertexHelper& vh) {
  if (!IsActiveAndEnabled()) return;
  std::vector<UIVertex> verts;
  vh.GetUIVertexStream(verts);
  verts.reserve(verts.size() * 5);
  const Color32 color(EffectColor());
  const Vector2 d = EffectDistance();
  const float offsets[4][2] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
  int start = 0;
  int end = static_cast<int>(verts.size());
  // Each pass covers just the vertices the last one appended: 6 vertices give ranges 0-6, 6-12,
  // 12-18, 18-24.
  for (const auto& o : offsets) {
    ApplyShadowZeroAlloc(verts, color, start, end, o[0], o[1]);
    start = end;
    end = static_cast<int>(verts.size());
  }
  vh.Clear();
  vh.AddUIVertexTriangleStream(verts);
}

}  // namespace engine
