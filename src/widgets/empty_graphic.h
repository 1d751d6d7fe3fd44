// Framework.EmptyGraphic: a graphic that draws nothing but takes raycasts
// over its rectangle: an invisible click blocker or click area. Its mesh is
// always empty.
#pragma once

#include "engine/canvas/graphic.h"

namespace Framework {

class EmptyGraphic : public engine::Graphic {
  OMBRIX_COMPONENT(EmptyGraphic, engine::Graphic)
  EmptyGraphic() = default;

  void OnPopulateMesh(engine::VertexHelper& vh) override;
};

}  // namespace Framework
