// An outline around a graphic's mesh: four shadows shifted by the effect
// distance towards the four diagonals, (+x, +y), (+x, -y), (-x, +y), (-x, -y),
// each step applied to the copies the previous one appended. The buffer ends
// with the untouched mesh, five times as many vertices as it started with.
#pragma once

#include "engine/canvas/shadow.h"

namespace engine {

class Outline : public Shadow {
  OMBRIX_COMPONENT(Outline, Shadow)
  Outline() = default;

  void ModifyMesh(VertexHelper& vh) override;
};

}  // namespace engine
