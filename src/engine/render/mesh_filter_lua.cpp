#include "engine/bindings/engine_lua.h"
#include "engine/lua/class_binding.h"
#include "engine/render/mesh_filter.h"

namespace engine {

void BindMeshFilter(lua::LuaState& state) {
  /// @lua class Engine.MeshFilter : Engine.Component
  /// Holds the mesh that the MeshRenderer on its object draws.
  lua::ClassBinding<MeshFilter>(state, "Engine.MeshFilter")
      .Base<Component>()
      /// @lua Engine.MeshFilter.sharedMesh: Engine.Mesh|nil (RW)
      /// The mesh as assigned (not copied); nil when none or destroyed.
      .Property("sharedMesh", &MeshFilter::SharedMesh, &MeshFilter::SetSharedMesh)
      .Register();
}

}  // namespace engine
