// A component that changes a graphic's mesh after the graphic has built it.
// Every time a graphic rebuilds its vertices (see graphic.h) it calls
// ModifyMesh on each enabled component of its own scene object that
// implements this, in component order.
#pragma once

namespace engine {

class VertexHelper;

class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(VertexHelper& vh) = 0;
};

}  // namespace engine
