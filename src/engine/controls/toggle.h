// A toggle: on or off, switched by a click or a submit while it is active,
// enabled and interactable. Its graphic (a checkmark) is shown while on and
// hidden while off by an alpha cross-fade (0.1 s of unscaled time, or at once
// with toggleTransition None and whenever it is enabled).
//
// In a ToggleGroup (active and enabled) a toggle switched on switches the
// group's others off; one switched off is kept on when it is the last one on
// and the group does not allow switching off. Setting isOn raises
// onValueChanged with the new value when the value changes;
// SetIsOnWithoutNotify changes it without that.
#pragma once

#include "engine/controls/selectable.h"
#include "engine/scene/ui_event.h"

namespace engine {

class Graphic;
class ToggleGroup;

enum class ToggleTransition { None = 0, Fade = 1 };
const EnumInfo& EnumInfoOf(ToggleTransition);

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  OMBRIX_COMPONENT(Toggle, Selectable)
  Toggle();
  ~Toggle() override;

  bool IsOn() const noexcept { return m_isOn; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  ToggleTransition GetToggleTransition() const noexcept { return m_toggleTransition; }
  void SetToggleTransition(ToggleTransition transition) { m_toggleTransition = transition; }
  Ref<engine::Graphic> Graphic() const;
  // Shows the new graphic in the toggle's state at once.
  void SetGraphic(const Ref<engine::Graphic>& graphic);
  Ref<ToggleGroup> Group() const;
  // Leaves the old group and joins the new one (when active); a toggle that
  // is on tells the new group.
  void SetGroup(const Ref<ToggleGroup>& group);

  UIEvent<bool>& OnValueChanged() noexcept { return m_onValueChanged; }

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;

  // Shows the graphic in the toggle's state at once (what enabling does).
  virtual void Rebuild();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

  // Shows the state on the graphic: the graphic's alpha cross-fades to 1
  // while on, 0 while off. A subclass that shows the state its own way
  // overrides it.
  virtual void PlayEffect(bool instant);

 private:
  friend class ToggleGroup;
  void Set(bool on, bool sendCallback);
  void InternalToggle();
  // Leaves the current group and joins `group` (setMember: remember it).
  void ChangeGroup(ToggleGroup* group, bool setMember);

  ToggleTransition m_toggleTransition = ToggleTransition::Fade;
  Ref<engine::Graphic> m_graphic;
  Ref<ToggleGroup> m_group;
  bool m_isOn = false;
  // The group the toggle is registered with now (enabled toggles only).
  Ref<ToggleGroup> m_joined;
  UIEvent<bool> m_onValueChanged;
};

}  // namespace engine
