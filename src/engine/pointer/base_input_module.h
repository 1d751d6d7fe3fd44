// An input module turns raw input into UI events for its event system (the
// EventSystem on the same object), which drives it every frame.
#pragma once

#include <vector>

#include "engine/pointer/raycast_result.h"
#include "engine/scene/behaviour.h"

namespace engine {

class AxisEventData;
class BaseEventData;
class EventSystem;
class PointerEventData;
class SceneObject;

class BaseInputModule : public Behaviour {
  OMBRIX_COMPONENT(BaseInputModule, Behaviour)

  // Called every frame for every module of the event system.
  virtual void UpdateModule() {}
  // Whether this module can run on this platform.
  virtual bool IsModuleSupported() const { return true; }
  virtual bool ShouldActivateModule() const { return IsActiveAndEnabled(); }
  virtual void ActivateModule() {}
  virtual void DeactivateModule() {}
  // Turns this frame's input into events.
  virtual void Process() = 0;
  virtual bool IsPointerOverGameObject(int pointerId) const;

  // The event system on this object; none when there is none.
  Ref<engine::EventSystem> EventSystem() const;

  // The first valid hit of a raycast list; an empty result when none.
  static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& results);
  // The lowest object that is `a` or an ancestor of it and also `b` or an
  // ancestor of `b`.
  static Ref<SceneObject> FindCommonRoot(SceneObject* a, SceneObject* b);
  // Exit events from the old entered object up to (not including) the
  // common root with `newEnter`, enter events from `newEnter` up to it, and
  // the pointer's hovered list brought up to date. A null `newEnter` exits
  // everything.
  static void HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnter);

 protected:
  BaseInputModule() = default;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // A record for a move event with the direction of `vector` (a dead zone
  // keeps small vectors at None).
  Ref<AxisEventData> GetAxisEventData(Vector2 vector, float deadZone = 0.6f);
  // A fresh, unused base record of this module's event system.
  Ref<BaseEventData> GetBaseEventData();

 private:
  Ref<AxisEventData> m_axisEventData;
  Ref<BaseEventData> m_baseEventData;
};

}  // namespace engine
