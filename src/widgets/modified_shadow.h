// VertexEffects.ModifiedShadow: the base of the text outlines. Its mesh
// modification reads the buffer as a triangle stream, lets ModifyVertices
// change the list (nothing here) and writes it back. The list is the
// effect's own and keeps its capacity between rebuilds.
#pragma once

#include <vector>

#include "engine/canvas/shadow.h"
#include "engine/canvas/ui_vertex.h"

namespace VertexEffects {

class ModifiedShadow : public engine::Shadow {
  OMBRIX_COMPONENT(ModifiedShadow, engine::Shadow)
  ModifiedShadow() = default;

  // Most vertices an outline may make of a graphic's mesh: beyond it the
  // outline is left out with a warning and the graphic draws plain.
  static constexpr std::size_t kMaxVertices = std::size_t(1) << 20;

  void ModifyMesh(engine::VertexHelper& vh) override;
  virtual void ModifyVertices(std::vector<engine::UIVertex>& verts);

 protected:
  // Whether `copies` shadow copies of `count` vertices stay within
  // kMaxVertices; logs a warning naming the effect when they do not.
  bool FitsCopies(std::size_t count, std::size_t copies) const;

 private:
  std::vector<engine::UIVertex> m_list;
};

}  // namespace VertexEffects
