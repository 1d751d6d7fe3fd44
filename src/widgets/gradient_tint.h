// The loop the gradient effects share: every vertex of the buffer gets its
// colour multiplied by the gradient's colour for it, so the graphic's own
// colour and rich-text colours still show.
#pragma once

#include "engine/canvas/ui_vertex.h"
#include "engine/canvas/vertex_helper.h"
#include "engine/math/color.h"

namespace widgets {

// `gradient(i, position)` gives the colour of vertex i.
template <class Gradient>
void MultiplyColors(engine::VertexHelper& vh, Gradient gradient) {
  engine::UIVertex v;
  for (int i = 0; i < vh.CurrentVertCount(); ++i) {
    vh.PopulateUIVertex(v, i);
    const engine::Color tint = gradient(i, engine::Vector2(v.position.x, v.position.y));
    v.color = engine::Color32(engine::Color(v.color) * tint);
    vh.SetUIVertex(v, i);
  }
}

}  // namespace widgets
