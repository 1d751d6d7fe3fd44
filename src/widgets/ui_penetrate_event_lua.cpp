#include "engine/lua/class_binding.h"
#include "engine/lua/lua_callback.h"
#include "engine/pointer/pointer_event_data.h"
#include "engine/scene/ui_event_lua.h"
#include "widgets/ui_penetrate_event.h"
#include "widgets/widgets_lua.h"

namespace widgets {

using Framework::UI::UIPenetrateEvent;

void BindUIPenetrateEvent(engine::lua::LuaState& state) {
  /// @lua class Framework.UI.UIPenetrateEvent : Engine.MaskableGraphic
  /// A click catcher: a click it takes goes on to the first object under it
  /// (that object alone, not its parents), then raises onClick. Its
  /// exempted targets get their clicks directly.
  engine::lua::ClassBinding<UIPenetrateEvent>(state, "Framework.UI.UIPenetrateEvent")
      .Base<engine::MaskableGraphic>()
      /// @lua Framework.UI.UIPenetrateEvent:OnPointerClick(eventData: Engine.PointerEventData)
      /// Hands the click on to the object under the event's position, then
      /// raises onClick.
      .Method("OnPointerClick", &UIPenetrateEvent::OnPointerClick)
      /// @lua Framework.UI.UIPenetrateEvent.onClick: Engine.UIEvent (RW)
      /// Raised on every click it takes, after the object below had it.
      /// Writing a function makes it the only listener (nil: none).
      .Property(
          "onClick", [](UIPenetrateEvent& p) { return engine::lua::EventHandle(p, p.onClick(), "onClick"); },
          [](UIPenetrateEvent& p, engine::lua::LuaCallback<void()> listener) {
            p.onClick().RemoveAllListeners();
            if (listener) p.onClick().AddListener(engine::lua::ToHostCallback(std::move(listener)));
          })
      .Register();
}

}  // namespace widgets
