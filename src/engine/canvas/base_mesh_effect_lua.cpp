#include "engine/bindings/engine_lua.h"
#include "engine/canvas/base_mesh_effect.h"
#include "engine/canvas/graphic.h"
#include "engine/lua/class_binding.h"

namespace engine {

void BindBaseMeshEffect(lua::LuaState& state) {
  /// @lua class Engine.BaseMeshEffect : Engine.Behaviour
  /// Changes the mesh of the graphic on its object; enabling or disabling
  /// the effect redraws the graphic at the next canvas update.
  lua::ClassBinding<BaseMeshEffect>(state, "Engine.BaseMeshEffect")
      .Base<Behaviour>()
      /// @lua Engine.BaseMeshEffect.graphic: Engine.Graphic|nil (R)
      /// The graphic on the same object.
      .Property("graphic", &BaseMeshEffect::GraphicOf)
      .Register();
}

}  // namespace engine
