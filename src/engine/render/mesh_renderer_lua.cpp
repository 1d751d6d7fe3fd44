#include "engine/bindings/engine_lua.h"
#include "engine/lua/class_binding.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

void BindMeshRenderer(lua::LuaState& state) {
  /// @lua class Engine.MeshRenderer : Engine.Renderer
  /// Draws the mesh of the MeshFilter on its object, with the main texture
  /// of its first material, in the mesh's vertex colours.
  lua::ClassBinding<MeshRenderer>(state, "Engine.MeshRenderer").Base<Renderer>().Register();
}

}  // namespace engine
