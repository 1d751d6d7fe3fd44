// Holds the mesh a MeshRenderer on the same scene object draws.
#pragma once

#include "engine/graphics/mesh.h"
#include "engine/scene/component.h"

namespace engine {

class MeshFilter final : public Component {
  OMBRIX_COMPONENT(MeshFilter, Component)
  MeshFilter() = default;

  // The mesh as assigned; null when there is none or it was destroyed.
  Ref<Mesh> SharedMesh() const { return m_mesh ? m_mesh : Ref<Mesh>(); }
  void SetSharedMesh(const Ref<Mesh>& mesh) { m_mesh = mesh; }

 private:
  Ref<Mesh> m_mesh;
};

}  // namespace engine
