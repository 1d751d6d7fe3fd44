#include "widgets/empty_graphic.h"

#include "engine/canvas/vertex_helper.h"

namespace Framework {

OMBRIX_DEFINE_TYPE(EmptyGraphic, "Framework.EmptyGraphic") {}

void EmptyGraphic::OnPopulateMesh(engine::VertexHelper& vh) { vh.Clear(); }

}  // namespace Framework
