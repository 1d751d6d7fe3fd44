#include "engine/bindings/engine_lua.h"
#include "engine/lua/class_binding.h"
#include "engine/scene/behaviour.h"

namespace engine {

void BindBehaviour(lua::LuaState& state) {
  /// @lua class Engine.Behaviour : Engine.Component
  /// A component that can be enabled and disabled.
  lua::ClassBinding<Behaviour>(state, "Engine.Behaviour")
      .Base<Component>()
      /// @lua Engine.Behaviour.enabled: boolean (RW)
      .Property("enabled", &Behaviour::Enabled, &Behaviour::SetEnabled)
      /// @lua Engine.Behaviour.isActiveAndEnabled: boolean (R)
      /// Enabled and on an object active in the hierarchy of the scene.
      .Property("isActiveAndEnabled", &Behaviour::IsActiveAndEnabled)
      .Register();
}

}  // namespace engine
