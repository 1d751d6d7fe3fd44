#include "engine/pointer/base_input_module.h"

#include <algorithm>
#include <cmath>

#include "engine/pointer/axis_event_data.h"
#include "engine/pointer/event_system.h"
#include "engine/pointer/execute_events.h"
#include "engine/pointer/pointer_event_data.h"
#include "engine/scene/scene_object.h"

namespace engine {

OMBRIX_DEFINE_TYPE(BaseInputModule, "Engine.BaseInputModule") {}

void BaseInputModule::OnEnable() {
  if (Ref<engine::EventSystem> system = EventSystem()) system->UpdateModules();
}

void BaseInputModule::OnDisable() {
  if (Ref<engine::EventSystem> system = EventSystem()) system->UpdateModules();
}

// The records refer to the event system, which refers to its modules.
void BaseInputModule::OnDestroy() {
  m_axisEventData.Reset();
  m_baseEventData.Reset();
}

bool BaseInputModule::IsPointerOverGameObject(int) const { return false; }

Ref<engine::EventSystem> BaseInputModule::EventSystem() const { return GetComponent<engine::EventSystem>(); }

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& results) {
  for (const RaycastResult& r : results)
    if (r.gameObject) return r;
  return {};
}

Ref<SceneObject> BaseInputModule::FindCommonRoot(SceneObject* a, SceneObject* b) {
  if (!::engine::IsAlive(a) || !::engine::IsAlive(b)) return {};
  for (SceneObject* x = a; x; x = x->Parent().Get())
    for (SceneObject* y = b; y; y = y->Parent().Get())
      if (x == y) return Ref<SceneObject>(x);
  return {};
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data, SceneObject* newEnter) {
  if (!::engine::IsAlive(newEnter)) newEnter = nullptr;
  // Nothing entered before, or nothing now: every hovered object exits.
  if (!newEnter || !data.pointerEnter) {
    const std::vector<Ref<SceneObject>> hovered = std::move(data.hovered);
    data.hovered.clear();
    for (const Ref<SceneObject>& o : hovered) ExecuteEvents::Execute(o.Get(), data, EventTriggerType::PointerExit);
    if (!newEnter) {
      data.pointerEnter.Reset();
      return;
    }
  }
  if (data.pointerEnter.Get() == newEnter) return;

  const Ref<SceneObject> commonRoot = FindCommonRoot(data.pointerEnter.Get(), newEnter);
  for (SceneObject* o = data.pointerEnter.Get(); o && o != commonRoot.Raw(); o = o->Parent().Get()) {
    ExecuteEvents::Execute(o, data, EventTriggerType::PointerExit);
    data.hovered.erase(std::remove(data.hovered.begin(), data.hovered.end(), o), data.hovered.end());
  }
  data.pointerEnter = Ref<SceneObject>(newEnter);
  for (SceneObject* o = newEnter; o && o != commonRoot.Raw(); o = o->Parent().Get()) {
    ExecuteEvents::Execute(o, data, EventTriggerType::PointerEnter);
    data.hovered.push_back(Ref<SceneObject>(o));
  }
}

Ref<AxisEventData> BaseInputModule::GetAxisEventData(Vector2 vector, float deadZone) {
  m_axisEventData = MakeRef<AxisEventData>(EventSystem().Get());
  m_axisEventData->moveVector = vector;
  MoveDirection dir = MoveDirection::None;
  if (vector.SqrMagnitude() >= deadZone * deadZone) {
    if (std::fabs(vector.x) > std::fabs(vector.y))
      dir = vector.x > 0 ? MoveDirection::Right : MoveDirection::Left;
    else
      dir = vector.y > 0 ? MoveDirection::Up : MoveDirection::Down;
  }
  m_axisEventData->moveDir = dir;
  return m_axisEventData;
}

Ref<BaseEventData> BaseInputModule::GetBaseEventData() {
  if (!m_baseEventData || m_baseEventData->EventSystem() != EventSystem())
    m_baseEventData = MakeRef<BaseEventData>(EventSystem().Get());
  m_baseEventData->Reset();
  return m_baseEventData;
}

}  // namespace engine
