/*
 * Registers the mesh as a property that goes through its accessors.
 */
#include "engine/render/mesh_filter.h"

namespace engine {

OMBRIX_DEFINE_TYPE(MeshFilter, "Engine.MeshFilter") {
  t.Property("m_mesh", &MeshFilter::SharedMesh, &MeshFilter::SetSharedMesh);
}

}  // namespace engine
