/*
 * Passes engine clicks on to a second event at a limited rate and keeps two optional state objects
 * in step with the button. Awake links the two events through OnClick; SetInteractable hands its
 * value to ShowState, and OnEnable relies on that path too.
 */
#include "widgets/button_ex.h"

#include "engine/canvas/graphic.h"
#include "engine/scene/time.h"
#include "widgets/ui_effect_ins.h"

namespace Framework {

OMBRIX_DEFINE_TYPE(ButtonEx, "Framework.ButtonEx") {
  t.Field("m_clickIntervalTime", &ButtonEx::m_clickIntervalTime);
  t.Field("m_normal", &ButtonEx::m_normal);
  t.Field("m_disabled", &ButtonEx::m_disabled);
}

ButtonEx::ButtonEx() = default;
ButtonEx::~ButtonEx() = default;

void ButtonEx::Awake() {
  Button::Awake();
  // The engine button's event is a member of this object: the listener never
  // outlives it.
  Button::OnClick().AddListener([this] { OnClick(); });
}

void ButtonEx::OnEnable() {
  Button::OnEnable();
  SetInteractable(Interactable());
}

void ButtonEx::OnDestroy() {
  m_onClick.RemoveAllListeners();
  Button::OnDestroy();
}

void ButtonEx::OnClick() {
  const float now = static_cast<float>(engine::Time::RealtimeSinceStartup());
  // A dropped click leaves the stamp alone, so it does not prolong the wait: with 0.2 s, after a
  // click at 10.0 one at 10.1 is dropped and one at 10.25 counts.
  if (now - m_lastClickTime < m_clickIntervalTime) return;
  // Stamped before the listeners run, so a click raised from inside one is measured against the
  // new time.
  m_lastClickTime = now;
  m_onClick.Invoke();
}

void ButtonEx::SetInteractable(bool interactable) {
  Button::SetInteractable(interactable);
  ShowState(interactable);
}

void ButtonEx::ShowState(bool interactable) {
  if (m_normal) m_normal->SetActive(interactable);
  if (m_disabled) m_disabled->SetActive(!interactable);
}

void ButtonEx::SetGray(bool enable, bool interactable, float power) {
  if (UIEffectIns::SetGray(TargetGraphic().Get(), enable, power)) SetEnabled(interactable);
}

void ButtonEx::SetGrayInChildren(bool enable, bool interactable, float power) {
  for (const engine::Ref<engine::Graphic>& graphic : Owner()->GetComponentsInChildren<engine::Graphic>(true))
    UIEffectIns::SetGray(graphic.Get(), enable, power);
  SetEnabled(interactable);
}

}  // namespace Framework
