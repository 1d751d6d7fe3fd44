// Framework.ButtonEx: the game's button. Scripts hear its own onClick, which
// the engine button's click reaches through a debounce: a click counts only
// when at least m_clickIntervalTime seconds of real time since start-up (on
// the simulated clock, the simulated time) have passed since the last click
// that counted. Optional state objects follow interactable: m_normal is
// active while the button is interactable, m_disabled while it is not.
// SetGray greys the target graphic (the grey rule of UIEffectIns) and, when
// the rule reached the effect, enables or disables the button component;
// SetGrayInChildren does so for every graphic below it (inactive ones
// included) and then always sets the enabled state.
#pragma once

#include "engine/controls/button.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/ui_event.h"

namespace Framework {

class ButtonEx : public engine::Button {
  OMBRIX_COMPONENT(ButtonEx, engine::Button)
  ButtonEx();
  ~ButtonEx() override;

  static constexpr float kClickIntervalTime = 0.2f;

  // Its own click event (the one scripts use).
  engine::UIEvent<>& onClick() noexcept { return m_onClick; }

  // Sets the engine's interactable state, then shows the matching state
  // object.
  void SetInteractable(bool interactable) override;

  void SetGray(bool enable, bool interactable, float power);
  void SetGrayInChildren(bool enable, bool interactable, float power);

  // The debounced forwarding of the engine button's click.
  void OnClick();

  float clickIntervalTime() const noexcept { return m_clickIntervalTime; }
  void SetClickIntervalTime(float seconds) noexcept { m_clickIntervalTime = seconds; }
  const engine::Ref<engine::SceneObject>& normal() const noexcept { return m_normal; }
  void SetNormal(const engine::Ref<engine::SceneObject>& object) { m_normal = object; }
  const engine::Ref<engine::SceneObject>& disabled() const noexcept { return m_disabled; }
  void SetDisabled(const engine::Ref<engine::SceneObject>& object) { m_disabled = object; }

 protected:
  // Subscribes OnClick to the engine button's click.
  void Awake() override;
  // Writes the interactable state again, so the state objects match.
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void ShowState(bool interactable);

  engine::UIEvent<> m_onClick;
  float m_clickIntervalTime = kClickIntervalTime;
  engine::Ref<engine::SceneObject> m_normal;
  engine::Ref<engine::SceneObject> m_disabled;
  float m_lastClickTime = 0;
};

}  // namespace Framework
