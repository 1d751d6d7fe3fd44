#include "engine/bindings/engine_lua.h"
#include "engine/canvas/graphic.h"
#include "engine/controls/toggle.h"
#include "engine/controls/toggle_group.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/enum_binding.h"
#include "engine/scene/ui_event_lua.h"

namespace engine {

void BindToggle(lua::LuaState& state) {
  /// @lua class Engine.Toggle : Engine.Selectable
  /// On or off, switched by a click or a submit; its graphic shows while on.
  lua::ClassBinding<Toggle>(state, "Engine.Toggle")
      .Base<Selectable>()
      /// @lua Engine.Toggle.isOn: boolean (RW)
      /// Writing a new value raises onValueChanged (a group may keep the
      /// last toggle on).
      .Property("isOn", &Toggle::IsOn, &Toggle::SetIsOn)
      /// @lua Engine.Toggle.toggleTransition: Engine.Toggle.ToggleTransition (RW)
      .Property("toggleTransition", &Toggle::GetToggleTransition, &Toggle::SetToggleTransition)
      /// @lua Engine.Toggle.graphic: Engine.Graphic|nil (RW)
      .Property("graphic", &Toggle::Graphic, &Toggle::SetGraphic)
      /// @lua Engine.Toggle.group: Engine.ToggleGroup|nil (RW)
      .Property("group", &Toggle::Group, &Toggle::SetGroup)
      /// @lua Engine.Toggle.onValueChanged: Engine.UIEvent (R)
      /// Listeners take the new state (boolean).
      .Property("onValueChanged", [](Toggle& t) { return lua::EventHandle(t, t.OnValueChanged(), "onValueChanged"); })
      /// @lua Engine.Toggle:SetIsOnWithoutNotify(on: boolean)
      .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify)
      /// @lua Engine.Toggle:Rebuild()
      /// Shows the graphic in the toggle's state at once.
      .Method("Rebuild", &Toggle::Rebuild)
      .Register();

  /// @lua enum Engine.Toggle.ToggleTransition { None = 0, Fade = 1 }
  lua::EnumBinding<ToggleTransition>(state, "Engine.Toggle.ToggleTransition")
      .Value("None", ToggleTransition::None)
      .Value("Fade", ToggleTransition::Fade)
      .Register();
}

}  // namespace engine
