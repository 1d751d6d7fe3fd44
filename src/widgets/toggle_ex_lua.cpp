#include "engine/lua/class_binding.h"
#include "engine/pointer/pointer_event_data.h"
#include "widgets/toggle_ex.h"
#include "widgets/widgets_lua.h"

namespace widgets {

using Framework::ToggleEx;

void BindToggleEx(engine::lua::LuaState& state) {
  /// @lua class Framework.ToggleEx : Engine.Toggle
  /// The game's toggle: a background object shown while off and a checkmark
  /// object shown while on. Rebuild is the engine toggle's.
  engine::lua::ClassBinding<ToggleEx>(state, "Framework.ToggleEx")
      .Base<engine::Toggle>()
      /// @lua Framework.ToggleEx:OnPointerClick(eventData: Engine.PointerEventData)
      .Method("OnPointerClick", &ToggleEx::OnPointerClick)
      /// @lua Framework.ToggleEx:OnToggleChanged(on: boolean)
      /// Shows the state objects for `on`.
      .Method("OnToggleChanged", &ToggleEx::OnToggleChanged)
      /// @lua Framework.ToggleEx:OnAddListener()
      /// Listens to its own value change (once).
      .Method("OnAddListener", &ToggleEx::OnAddListener)
      .Register();
}

}  // namespace widgets
