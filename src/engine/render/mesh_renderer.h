// Draws the mesh of the MeshFilter on its scene object, textured with the
// main texture of its first material (white without one), in the mesh's
// vertex colours (white without them); an outline material's outline
// (outline_shading.h) under it.
#pragma once

#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
  OMBRIX_COMPONENT(MeshRenderer, Renderer)
  MeshRenderer() = default;

  // False without a filter, a mesh, or triangles.
  bool BuildWorldMesh(WorldMesh& out) const override;
};

}  // namespace engine
