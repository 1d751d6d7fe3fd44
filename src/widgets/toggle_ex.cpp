/*
 * Mirrors the toggle's value onto two optional scene objects: value changes pass through
 * OnToggleChanged into OnUpdateToggleUI, and enabling runs the same update directly.
 */
#include "widgets/toggle_ex.h"

namespace Framework {

OMBRIX_DEFINE_TYPE(ToggleEx, "Framework.ToggleEx") {
  t.Field("m_background", &ToggleEx::m_background);
  t.Field("m_checkmark", &ToggleEx::m_checkmark);
}

ToggleEx::ToggleEx() = default;
ToggleEx::~ToggleEx() = default;

void ToggleEx::Awake() {
  Toggle::Awake();
  // With neither object set at this point nothing is subscribed, so objects given later through
  // the setters follow value changes only after a call to OnAddListener.
  if (m_background || m_checkmark) OnAddListener();
}

void ToggleEx::OnEnable() {
  Toggle::OnEnable();
  OnUpdateToggleUI(IsOn());
}

void ToggleEx::OnAddListener() {
  if (m_listener) OnValueChanged().RemoveListener(m_listener);
  // The event is a member of this object: the listener never outlives it.
  m_listener = OnValueChanged().AddListener([this](bool on) { OnToggleChanged(on); });
}

void ToggleEx::OnToggleChanged(bool on) { OnUpdateToggleUI(on); }

void ToggleEx::OnUpdateToggleUI(bool on) {
  if (m_background) m_background->SetActive(!on);
  if (m_checkmark) m_checkmark->SetActive(on);
}

void ToggleEx::OnPointerClick(engine::PointerEventData& eventData) { Toggle::OnPointerClick(eventData); }

}  // namespace Framework
