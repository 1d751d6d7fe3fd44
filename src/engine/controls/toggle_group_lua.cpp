#include <optional>

#include "engine/bindings/engine_lua.h"
#include "engine/controls/toggle.h"
#include "engine/controls/toggle_group.h"
#include "engine/lua/class_binding.h"

namespace engine {

void BindToggleGroup(lua::LuaState& state) {
  /// @lua class Engine.ToggleGroup : Engine.Behaviour
  /// Toggles of which at most one is on (exactly one without allowSwitchOff).
  lua::ClassBinding<ToggleGroup>(state, "Engine.ToggleGroup")
      .Base<Behaviour>()
      /// @lua Engine.ToggleGroup.allowSwitchOff: boolean (RW)
      .Property("allowSwitchOff", &ToggleGroup::AllowSwitchOff, &ToggleGroup::SetAllowSwitchOff)
      /// @lua Engine.ToggleGroup:NotifyToggleOn(toggle: Engine.Toggle, sendCallback: boolean?)
      /// Switches the group's other toggles off.
      .Method("NotifyToggleOn",
              [](ToggleGroup& g, Toggle& t, std::optional<bool> send) { g.NotifyToggleOn(t, send.value_or(true)); })
      /// @lua Engine.ToggleGroup:RegisterToggle(toggle: Engine.Toggle)
      .Method("RegisterToggle", &ToggleGroup::RegisterToggle)
      /// @lua Engine.ToggleGroup:UnregisterToggle(toggle: Engine.Toggle)
      .Method("UnregisterToggle", &ToggleGroup::UnregisterToggle)
      /// @lua Engine.ToggleGroup:AnyTogglesOn() -> boolean
      .Method("AnyTogglesOn", &ToggleGroup::AnyTogglesOn)
      /// @lua Engine.ToggleGroup:ActiveToggles() -> Engine.Toggle[]
      .Method("ActiveToggles", &ToggleGroup::ActiveToggles)
      /// @lua Engine.ToggleGroup:GetFirstActiveToggle() -> Engine.Toggle|nil
      .Method("GetFirstActiveToggle", &ToggleGroup::GetFirstActiveToggle)
      /// @lua Engine.ToggleGroup:SetAllTogglesOff(sendCallback: boolean?)
      .Method("SetAllTogglesOff",
              [](ToggleGroup& g, std::optional<bool> send) { g.SetAllTogglesOff(send.value_or(true)); })
      /// @lua Engine.ToggleGroup:EnsureValidState()
      .Method("EnsureValidState", &ToggleGroup::EnsureValidState)
      .Register();
}

}  // namespace engine
