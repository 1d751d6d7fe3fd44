#include <functional>

#include "engine/lua/class_binding.h"
#include "engine/lua/lua_callback.h"
#include "engine/scene/ui_event_lua.h"
#include "widgets/button_ex.h"
#include "widgets/widgets_lua.h"

namespace widgets {

using Framework::ButtonEx;

void BindButtonEx(engine::lua::LuaState& state) {
  /// @lua class Framework.ButtonEx : Engine.Button
  /// The game's button: a debounced click of its own, greying, and state
  /// objects that follow interactable.
  engine::lua::ClassBinding<ButtonEx>(state, "Framework.ButtonEx")
      .Base<engine::Button>()
      /// @lua Framework.ButtonEx.onClick: Engine.UIEvent (RW)
      /// Its own click, at most once per clickIntervalTime (0.2 s) of real
      /// time. Writing a function makes it the only listener (nil: none).
      .Property(
          "onClick", [](ButtonEx& b) { return engine::lua::EventHandle(b, b.onClick(), "onClick"); },
          [](ButtonEx& b, engine::lua::LuaCallback<void()> listener) {
            b.onClick().RemoveAllListeners();
            if (listener) b.onClick().AddListener(engine::lua::ToHostCallback(std::move(listener)));
          })
      /// @lua Framework.ButtonEx.interactable: boolean (RW)
      /// Writing also shows the normal or the disabled state object.
      .Property("interactable", &ButtonEx::Interactable, &ButtonEx::SetInteractable)
      /// @lua Framework.ButtonEx.clickIntervalTime: number (RW)
      .Property("clickIntervalTime", &ButtonEx::clickIntervalTime, &ButtonEx::SetClickIntervalTime)
      /// @lua Framework.ButtonEx:SetGray(enable: boolean, interactable: boolean, power: number)
      /// Greys the target graphic (un-greying only an effect material) and,
      /// when that reached the effect, enables the button as `interactable`.
      .Method("SetGray", &ButtonEx::SetGray)
      /// @lua Framework.ButtonEx:SetGrayInChildren(enable: boolean, interactable: boolean, power: number)
      /// The same for every graphic below it, then enables the button as
      /// `interactable`.
      .Method("SetGrayInChildren", &ButtonEx::SetGrayInChildren)
      .Register();
}

}  // namespace widgets
