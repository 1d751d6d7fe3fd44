// The toggles of which at most one is on. Without allowSwitchOff exactly one
// is on once the group has toggles: when the group starts (and whenever it
// is enabled) with none on, the first one is switched on; with more than one
// on, all but the first are switched off.
#pragma once

#include <vector>

#include "engine/scene/behaviour.h"

namespace engine {

class Toggle;

class ToggleGroup : public Behaviour {
  OMBRIX_COMPONENT(ToggleGroup, Behaviour)
  ToggleGroup();
  ~ToggleGroup() override;

  bool AllowSwitchOff() const noexcept { return m_allowSwitchOff; }
  void SetAllowSwitchOff(bool allow) { m_allowSwitchOff = allow; }

  // Switches the group's other toggles off (with or without their
  // onValueChanged). A toggle that is not in the group is logged as an
  // error and nothing changes.
  void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);
  bool AnyTogglesOn() const;
  // The registered toggles that are on.
  std::vector<Ref<Toggle>> ActiveToggles() const;
  Ref<Toggle> GetFirstActiveToggle() const;
  // Every toggle off, even without allowSwitchOff.
  void SetAllTogglesOff(bool sendCallback = true);
  // The registered toggles in the order they joined.
  std::vector<Ref<Toggle>> Toggles() const;
  // Applies the rule above.
  void EnsureValidState();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool m_allowSwitchOff = false;
  std::vector<Ref<Toggle>> m_toggles;
};

}  // namespace engine
