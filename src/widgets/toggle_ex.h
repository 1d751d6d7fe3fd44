// Framework.ToggleEx: the game's toggle, with optional state objects:
// m_background is active while the toggle is off, m_checkmark while it is
// on. When it awakes with either set it listens to its own value change
// (OnAddListener, which drops an earlier subscription first); when it is
// enabled it shows its current state.
#pragma once

#include "engine/controls/toggle.h"
#include "engine/scene/scene_object.h"

namespace Framework {

class ToggleEx : public engine::Toggle {
  OMBRIX_COMPONENT(ToggleEx, engine::Toggle)
  ToggleEx();
  ~ToggleEx() override;

  // Subscribes OnToggleChanged to the value change, once.
  void OnAddListener();
  void OnToggleChanged(bool on);
  // Shows the state objects for `on` (each only if set).
  void OnUpdateToggleUI(bool on);
  // Forwards to the engine toggle.
  void OnPointerClick(engine::PointerEventData& eventData) override;

  const engine::Ref<engine::SceneObject>& background() const noexcept { return m_background; }
  void SetBackground(const engine::Ref<engine::SceneObject>& object) { m_background = object; }
  const engine::Ref<engine::SceneObject>& checkmark() const noexcept { return m_checkmark; }
  void SetCheckmark(const engine::Ref<engine::SceneObject>& object) { m_checkmark = object; }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Ref<engine::SceneObject> m_background;
  engine::Ref<engine::SceneObject> m_checkmark;
  engine::UIEvent<bool>::ListenerId m_listener = 0;
};

}  // namespace Framework
