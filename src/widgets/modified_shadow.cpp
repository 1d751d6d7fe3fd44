/*
 * Rewrites a graphic's mesh as a triangle list for effects that override ModifyVertices.
 */
#include "widgets/modified_shadow.h"

#include "engine/base/log.h"
#include "engine/canvas/vertex_helper.h"

namespace VertexEffects {

OMBRIX_DEFINE_TYPE(ModifiedShadow, "VertexEffects.ModifiedShadow") {}

void ModifiedShadow::ModifyMesh(engine::VertexHelper& vh) {
  if (!IsActiveAndEnabled()) return;
  vh.GetUIVertexStream(m_list);
  ModifyVertices(m_list);
  vh.Clear();
  // The buffer was cleared first, so the modified list replaces the old mesh instead of adding to
  // it.
  vh.AddUIVertexTriangleStream(m_list);
  m_list.clear();
}

void ModifiedShadow::ModifyVertices(std::vector<engine::UIVertex>& /*verts*/) {}

bool ModifiedShadow::FitsCopies(std::size_t count, std::size_t copies) const {
  // The original counts too: 1000 vertices with 8 copies make 9000, within 1048576.
  if (count == 0 || count * (copies + 1) <= kMaxVertices) return true;
  engine::Log::Warning(DebugName() + ": an outline of " + std::to_string(copies) + " copies of " +
                       std::to_string(count) + " vertices would exceed " + std::to_string(kMaxVertices) +
                       " vertices; it is left out");
  return false;
}

}  // namespace VertexEffects
