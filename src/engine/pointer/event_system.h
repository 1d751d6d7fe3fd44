// The UI event system: the selected object, the raycast over every
// raycaster, and the input modules it drives.
//
// Current() is the event system enabled last that is still active and
// enabled; a disabled or destroyed one is absent, and with none active no UI
// input is processed at all. Every frame, in its Update, the current event
// system lets the input modules on its object update and then has the first
// one that is active and enabled process the input (see touch_input_module.h).
//
// RaycastAll asks every active and enabled raycaster and sorts the hits
// front to back:
//   1. hits seen through different cameras: the higher camera depth first;
//   2. the raycasters' SortOrderPriority, then RenderOrderPriority, larger
//      first (a canvas raycaster of an overlay canvas: its sorting order);
//   3. sorting layer, then sorting order, larger first;
//   4. depth (the graphic's draw order), larger first;
//   5. distance from the camera, nearer first;
//   6. the raycaster's own order (index).
#pragma once

#include <vector>

#include "engine/base/scratch.h"
#include "engine/pointer/raycast_result.h"
#include "engine/scene/behaviour.h"

namespace engine {

class BaseEventData;
class BaseInputModule;
class PointerEventData;

class EventSystem : public Behaviour {
  OMBRIX_COMPONENT(EventSystem, Behaviour)
  EventSystem() = default;
  ~EventSystem() override;

  static EventSystem* Current();

  Ref<SceneObject> CurrentSelectedGameObject() const;
  Ref<SceneObject> FirstSelectedGameObject() const { return m_firstSelected; }
  void SetFirstSelectedGameObject(Ref<SceneObject> object) { m_firstSelected = std::move(object); }
  // Deselect on the old object, then select on the new one, with `data`
  // (a fresh BaseEventData when none). A call made while a selection is
  // being sent is refused with an error in the log.
  void SetSelectedGameObject(SceneObject* selected, BaseEventData* data = nullptr);
  bool AlreadySelecting() const noexcept { return m_selecting; }

  bool SendNavigationEvents() const noexcept { return m_sendNavigationEvents; }
  void SetSendNavigationEvents(bool on) noexcept { m_sendNavigationEvents = on; }
  // Pixels a press must move before it becomes a drag (10).
  int PixelDragThreshold() const noexcept { return m_dragThreshold; }
  void SetPixelDragThreshold(int pixels) noexcept { m_dragThreshold = pixels; }

  // The input module processing input now; none before the first update.
  Ref<BaseInputModule> CurrentInputModule() const;
  // Looks again for the input modules on this object.
  void UpdateModules();

  // Whether the pointer (finger id; -1 = any pointer) is over an object hit
  // by a raycast, as the current input module last saw it.
  bool IsPointerOverGameObject(int pointerId = -1) const;

  // Clears `results` and fills it with the hits of every active and enabled
  // raycaster, front to back (see above).
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
  // True when `a` lies in front of `b` in that order.
  static bool RaycastComesFirst(const RaycastResult& a, const RaycastResult& b);

  // Runs the update of the modules and the current module's processing
  // (what Update does each frame), for tests and for callers that step
  // input themselves.
  void Tick();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  Ref<SceneObject> m_firstSelected;
  bool m_sendNavigationEvents = true;
  int m_dragThreshold = 10;

  Ref<SceneObject> m_selected;
  bool m_selecting = false;
  std::vector<Ref<BaseInputModule>> m_modules;
  Ref<BaseInputModule> m_currentModule;
  // RaycastAll's list of raycasters, kept so that a tap allocates nothing.
  mutable Scratch<std::vector<Ref<BaseRaycaster>>> m_raycasters;
};

}  // namespace engine
