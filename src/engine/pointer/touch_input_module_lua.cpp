#include "engine/bindings/engine_lua.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/value_types.h"
#include "engine/pointer/touch_input_module.h"

namespace engine {

void BindTouchInputModule(lua::LuaState& state) {
  /// @lua class Engine.BaseInputModule : Engine.Behaviour
  /// Turns raw input into UI events for the event system on its object.
  lua::ClassBinding<BaseInputModule>(state, "Engine.BaseInputModule")
      .Base<Behaviour>()
      /// @lua Engine.BaseInputModule:IsPointerOverGameObject(pointerId: integer) -> boolean
      .Method("IsPointerOverGameObject", [](const BaseInputModule& m, int id) { return m.IsPointerOverGameObject(id); })
      .Register();

  /// @lua class Engine.TouchInputModule : Engine.BaseInputModule
  /// Every touch of Engine.Input becomes a pointer of the event system.
  lua::ClassBinding<TouchInputModule>(state, "Engine.TouchInputModule")
      .Base<BaseInputModule>()
      /// @lua Engine.TouchInputModule:SendMoveEvent(moveVector: Engine.Vector2) -> boolean
      /// A move (navigation) event to the selected object; true when used.
      .Method("SendMoveEvent", &TouchInputModule::SendMoveEvent)
      /// @lua Engine.TouchInputModule:SendSubmitEvent() -> boolean
      .Method("SendSubmitEvent", &TouchInputModule::SendSubmitEvent)
      /// @lua Engine.TouchInputModule:SendCancelEvent() -> boolean
      .Method("SendCancelEvent", &TouchInputModule::SendCancelEvent)
      /// @lua Engine.TouchInputModule:SendScrollEvent(position: Engine.Vector2, scrollDelta: Engine.Vector2) -> boolean
      /// A scroll to the scroll handler under the screen point.
      .Method("SendScrollEvent", &TouchInputModule::SendScrollEvent)
      /// @lua Engine.TouchInputModule:GetPointerData(pointerId: integer) -> Engine.PointerEventData|nil
      /// The record of a finger that is down.
      .Method("GetPointerData", &TouchInputModule::GetPointerData)
      .Register();
}

}  // namespace engine
