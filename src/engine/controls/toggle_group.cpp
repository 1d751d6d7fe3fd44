/*
 * Keeps the list of joined toggles and enforces the group's rule by calling back into their
 * setters. A toggle switched on reaches NotifyToggleOn, which switches the others off; each of
 * those runs its own Set, which asks AnyTogglesOn and AllowSwitchOff before it stays off. The list
 * and each toggle's m_joined are two ends of one link and must change together.
 */
#include "engine/controls/toggle_group.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/controls/toggle.h"
#include "engine/scene/scene_object.h"

namespace engine {

OMBRIX_DEFINE_TYPE(ToggleGroup, "Engine.ToggleGroup") {
  t.Property("m_allowSwitchOff", &ToggleGroup::AllowSwitchOff, &ToggleGroup::SetAllowSwitchOff);
}

ToggleGroup::ToggleGroup() = default;
ToggleGroup::~ToggleGroup() = default;

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
  if (std::find(m_toggles.begin(), m_toggles.end(), Ref<Toggle>(&toggle)) == m_toggles.end()) {
    Log::Error("Toggle " + toggle.DebugName() + " is not part of ToggleGroup " + DebugName());
    return;
  }
  // Toggles() returns a copy, so a listener that registers or unregisters a toggle does not
  // disturb this loop.
  for (const Ref<Toggle>& other : Toggles()) {
    if (other.Raw() == &toggle) continue;
    if (sendCallback)
      other->SetIsOn(false);
    else
      other->SetIsOnWithoutNotify(false);
  }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  // Registering twice keeps one entry and its place in the order.
  if (std::find(m_toggles.begin(), m_toggles.end(), Ref<Toggle>(&toggle)) == m_toggles.end())
    m_toggles.emplace_back(&toggle);
  toggle.m_joined = Ref<ToggleGroup>(this);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
  std::erase(m_toggles, Ref<Toggle>(&toggle));
  // Cleared only when it points here, so a link to another group survives.
  if (toggle.m_joined.Raw() == this) toggle.m_joined = nullptr;
}

std::vector<Ref<Toggle>> ToggleGroup::Toggles() const {
  std::vector<Ref<Toggle>> live;
  for (const Ref<Toggle>& t : m_toggles)
    if (t) live.push_back(t);
  return live;
}

bool ToggleGroup::AnyTogglesOn() const { return static_cast<bool>(GetFirstActiveToggle()); }

std::vector<Ref<Toggle>> ToggleGroup::ActiveToggles() const {
  std::vector<Ref<Toggle>> on;
  for (const Ref<Toggle>& t : Toggles())
    if (t->IsOn()) on.push_back(t);
  return on;
}

// Active here means on; whether the toggle is enabled is not checked. The earliest to join wins.
Ref<Toggle> ToggleGroup::GetFirstActiveToggle() const {
  for (const Ref<Toggle>& t : m_toggles)
    if (t && t->IsOn()) return t;
  return {};
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool allowed = m_allowSwitchOff;
  // Lifted for the loop, because otherwise the last toggle on would find no other on and switch
  // itself back. The saved setting returns afterwards.
  m_allowSwitchOff = true;
  for (const Ref<Toggle>& t : Toggles()) {
    if (sendCallback)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
  m_allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
  const std::vector<Ref<Toggle>> toggles = Toggles();
  if (!m_allowSwitchOff && !AnyTogglesOn() && !toggles.empty()) {
    toggles.front()->SetIsOn(true);
    NotifyToggleOn(*toggles.front());
  }
  const std::vector<Ref<Toggle>> on = ActiveToggles();
  // Starts at 1 to spare the first: with A, B and C on, B and C go off and A stays.
  for (std::size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
}

// Toggles join in their own OnEnable, so the list may still be empty here; Start repeats the
// check.
void ToggleGroup::OnEnable() { EnsureValidState(); }
void ToggleGroup::Start() { EnsureValidState(); }

void ToggleGroup::OnDestroy() {
  // The toggles hold the group while they are in it; let both go.
  for (const Ref<Toggle>& t : m_toggles)
    if (t.Raw()->m_joined.Raw() == this) t.Raw()->m_joined = nullptr;
  m_toggles.clear();
}

}  // namespace engine
