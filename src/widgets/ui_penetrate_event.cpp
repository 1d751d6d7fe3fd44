/*
 * Takes a click, resends it to an object further down the raycast hits and then tells its own
 * listeners. PassEvent works in two stages: it picks a receiver from the hits, then runs that
 * object's handler with m_passing set, so a nested call returns at once. The handler may run
 * arbitrary code, so references keep the needed objects reachable across it.
 */
#include "widgets/ui_penetrate_event.h"

#include "engine/canvas/rect_transform_utility.h"
#include "engine/pointer/event_system.h"
#include "engine/pointer/execute_events.h"
#include "engine/pointer/pointer_event_data.h"

namespace Framework::UI {

OMBRIX_DEFINE_TYPE(UIPenetrateEvent, "Framework.UI.UIPenetrateEvent") {
  t.Field("m_target", &UIPenetrateEvent::m_target);
}

UIPenetrateEvent::UIPenetrateEvent() = default;
UIPenetrateEvent::~UIPenetrateEvent() = default;

void UIPenetrateEvent::OnDestroy() {
  m_onClick.RemoveAllListeners();
  MaskableGraphic::OnDestroy();
}

void UIPenetrateEvent::OnPointerClick(engine::PointerEventData& eventData) {
  // A listener or the object below may destroy the catcher.
  const engine::Ref<UIPenetrateEvent> self(this);
  PassEvent(eventData, engine::EventTriggerType::PointerClick);
  if (self) m_onClick.Invoke();
}

void UIPenetrateEvent::PassEvent(engine::PointerEventData& eventData, engine::EventTriggerType type) {
  if (m_passing) return;
  // The event's own system comes first and the current one is the fallback. With neither, nothing
  // is handed on, but OnPointerClick still raises onClick.
  engine::Ref<engine::EventSystem> system = eventData.EventSystem();
  if (!system) system = engine::Ref<engine::EventSystem>(engine::EventSystem::Current());
  if (!system) return;

  // Held outside the block below, so the lease on m_hits ends before the receiver's handler runs.
  engine::Ref<engine::SceneObject> receiver;
  {
    engine::Scratch<std::vector<engine::RaycastResult>>::Lease hits(m_hits);
    system->RaycastAll(eventData, *hits);
    const engine::SceneObject* self = Owner();
    const engine::SceneObject* current = eventData.pointerCurrentRaycast.gameObject.Get();
    // For hits A, this object, B, first becomes 2 and B is chosen. If this object is not among the
    // hits, first stays 0 and the search starts at the top.
    std::size_t first = 0;
    for (std::size_t i = 0; i < hits->size(); ++i)
      if ((*hits)[i].gameObject.Get() == self) {
        first = i + 1;
        break;
      }
    for (std::size_t i = first; i < hits->size() && !receiver; ++i) {
      const engine::Ref<engine::SceneObject>& hit = (*hits)[i].gameObject;
      if (hit && hit.Get() != self && hit.Get() != current) receiver = hit;
    }
  }
  if (!receiver) return;

  // The reference keeps the flag's memory while the object below runs,
  // even if it destroys the catcher.
  struct Passing {
    engine::Ref<UIPenetrateEvent> keep;
    bool& flag;
    ~Passing() { flag = false; }
  } passing{engine::Ref<UIPenetrateEvent>(this), m_passing};
  // Set once the guard exists, so every way out of Execute, an exception included, clears the flag
  // again.
  m_passing = true;
  engine::ExecuteEvents::Execute(receiver.Get(), eventData, type);
}

bool UIPenetrateEvent::IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) {
  if (m_target.empty()) return true;
  bool anyTarget = false;
  for (const engine::Ref<engine::RectTransform>& target : m_target) {
    const engine::RectTransform* rect = target.Get();
    if (!rect) continue;
    anyTarget = true;
    // One containing rectangle settles it, so overlapping targets and the order of the list make
    // no difference.
    if (engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, eventCamera)) return false;
  }
  return anyTarget;
}

}  // namespace Framework::UI
