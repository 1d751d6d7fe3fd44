/*
 * Clicks, submits and isOn writes all end in Set, which stores the state, lets the joined group
 * refuse or spread the change, fades the graphic and raises the event last. m_group remembers the
 * chosen group, while m_joined is the one that has the toggle registered and the only one Set
 * consults. ChangeGroup moves the toggle between groups as it is enabled, disabled or reassigned.
 */
#include "engine/controls/toggle.h"

#include "engine/canvas/graphic.h"
#include "engine/controls/toggle_group.h"
#include "engine/scene/scene_object.h"

namespace engine {

const EnumInfo& EnumInfoOf(ToggleTransition) {
  static const EnumInfo g_info{"Engine.Toggle.ToggleTransition", {{"None", 0}, {"Fade", 1}}};
  return g_info;
}

OMBRIX_DEFINE_TYPE(Toggle, "Engine.Toggle") {
  t.Property("m_toggleTransition", &Toggle::GetToggleTransition, &Toggle::SetToggleTransition);
  t.Property(
      "m_graphic", [](const Toggle& x) { return x.m_graphic; },
      [](Toggle& x, Ref<engine::Graphic> g) { x.SetGraphic(g); });
  t.Property(
      "m_group", [](const Toggle& x) { return x.m_group; }, [](Toggle& x, Ref<ToggleGroup> g) { x.SetGroup(g); });
  // Written without notifying, so setting this property raises no onValueChanged.
  t.Property("m_isOn", &Toggle::IsOn, &Toggle::SetIsOnWithoutNotify);
}

Toggle::Toggle() = default;
Toggle::~Toggle() = default;

Ref<engine::Graphic> Toggle::Graphic() const { return m_graphic ? m_graphic : Ref<engine::Graphic>(); }

void Toggle::SetGraphic(const Ref<engine::Graphic>& graphic) {
  if (m_graphic.Raw() == graphic.Raw()) return;
  m_graphic = graphic;
  PlayEffect(true);
}

Ref<ToggleGroup> Toggle::Group() const { return m_group ? m_group : Ref<ToggleGroup>(); }

void Toggle::SetGroup(const Ref<ToggleGroup>& group) { ChangeGroup(group.Get(), true); }

// OnEnable and OnDisable pass setMember false, so m_group survives a disable and the toggle
// rejoins it when enabled again.
void Toggle::ChangeGroup(ToggleGroup* group, bool setMember) {
  if (ToggleGroup* old = m_joined.Raw()) old->UnregisterToggle(*this);
  m_joined = nullptr;
  if (setMember) m_group = Ref<ToggleGroup>(group);
  if (!group || !IsActiveAndEnabled()) return;
  group->RegisterToggle(*this);
  // A newcomer that is on wins: the toggles already in the group go off, with their callbacks.
  if (m_isOn) group->NotifyToggleOn(*this);
}

void Toggle::Set(bool on, bool sendCallback) {
  if (m_isOn == on) return;
  const bool was = m_isOn;
  // Stored before the group is told: the others' Set calls ask AnyTogglesOn and must find this one
  // on, or the last of them would switch itself back on.
  m_isOn = on;
  ToggleGroup* group = m_joined.Get();
  if (group && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
    // The last toggle on stays on unless the group allows switching off.
    if (m_isOn || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
      // With A the only toggle on, setting A off leaves none on, so A returns to on here.
      m_isOn = true;
      group->NotifyToggleOn(*this, sendCallback);
    }
  }
  PlayEffect(m_toggleTransition == ToggleTransition::None);
  // Compared with the starting state, so a refused switch-off raises nothing.
  if (sendCallback && m_isOn != was) m_onValueChanged.Invoke(m_isOn);
}

void Toggle::InternalToggle() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!m_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) { InternalToggle(); }
void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void Toggle::Rebuild() { PlayEffect(true); }

void Toggle::PlayEffect(bool instant) {
  if (engine::Graphic* g = m_graphic.Get()) g->CrossFadeAlpha(m_isOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ChangeGroup(m_group.Get(), false);
  PlayEffect(true);
}

void Toggle::OnDisable() {
  ChangeGroup(nullptr, false);
  Selectable::OnDisable();
}

void Toggle::Start() { PlayEffect(true); }

void Toggle::OnDestroy() {
  m_onValueChanged.RemoveAllListeners();
  Selectable::OnDestroy();
}

}  // namespace engine
