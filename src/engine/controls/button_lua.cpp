#include "engine/bindings/engine_lua.h"
#include "engine/controls/button.h"
#include "engine/lua/class_binding.h"
#include "engine/scene/ui_event_lua.h"

namespace engine {

void BindButton(lua::LuaState& state) {
  /// @lua class Engine.Button : Engine.Selectable
  /// Raises onClick when clicked or submitted while interactable.
  lua::ClassBinding<Button>(state, "Engine.Button")
      .Base<Selectable>()
      /// @lua Engine.Button.onClick: Engine.UIEvent (R)
      /// Listeners take no arguments: btn.onClick:AddListener(function() ... end).
      .Property("onClick", [](Button& b) { return lua::EventHandle(b, b.OnClick(), "onClick"); })
      .Register();
}

}  // namespace engine
