/*
 * Forwards each UI event a component can receive to the entries registered for its type. The On...
 * handlers do nothing but name their event type and pass the record to Execute, which picks the
 * matching entries and invokes their callbacks in list order. The entry list is owned here, and
 * listeners may change it while an event is being delivered.
 */
#include "engine/pointer/event_trigger.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/pointer/axis_event_data.h"
#include "engine/pointer/pointer_event_data.h"

namespace engine {

OMBRIX_DEFINE_TYPE(EventTrigger, "Engine.EventTrigger") {}

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type) {
  const int value = static_cast<int>(type);
  if (value < static_cast<int>(EventTriggerType::PointerEnter) || value > static_cast<int>(EventTriggerType::Cancel))
    throw std::invalid_argument("EventTrigger: " + std::to_string(value) +
                                " is none of the event types (0 PointerEnter .. 16 Cancel)");
  // Each entry has its own allocation, so the returned reference stays valid when the list grows;
  // it ends when the entry is removed.
  auto entry = std::make_unique<Entry>();
  entry->eventID = type;
  m_delegates.push_back(std::move(entry));
  return *m_delegates.back();
}

int EventTrigger::RemoveEntries(EventTriggerType type) {
  int removed = 0;
  // Going from the back, an erase shifts only entries already visited. With click, drag, click and
  // a request for click, indexes 2 and 0 go and the result is 2.
  for (std::size_t i = m_delegates.size(); i-- > 0;) {
    // The null test is needed because Triggers() hands out the list itself for changing.
    if (m_delegates[i] && m_delegates[i]->eventID == type) {
      m_delegates.erase(m_delegates.begin() + static_cast<std::ptrdiff_t>(i));
      ++removed;
    }
  }
  return removed;
}

void EventTrigger::Execute(EventTriggerType id, BaseEventData& eventData) {
  // A listener may add or remove entries: walk a snapshot of the entries of
  // this type and skip those removed meanwhile.
  std::vector<Entry*> due;
  // Entries that a listener adds during this event are not in the snapshot and first run at the
  // next one.
  for (const auto& entry : m_delegates)
    if (entry && entry->eventID == id) due.push_back(entry.get());
  for (Entry* entry : due) {
    // Compares addresses only, since the entry behind a snapshot pointer may already be gone.
    const bool present = std::any_of(m_delegates.begin(), m_delegates.end(),
                                     [entry](const std::unique_ptr<Entry>& e) { return e.get() == entry; });
    if (present) entry->callback.Invoke(eventData);
  }
}

// Destroys the entries together with their callbacks, so no listener is held after the component
// is destroyed.
void EventTrigger::OnDestroy() { m_delegates.clear(); }

// The handlers below differ only in the type they pass; listeners get the record as a
// BaseEventData reference, whatever its actual class.
void EventTrigger::OnPointerEnter(PointerEventData& d) { Execute(EventTriggerType::PointerEnter, d); }
void EventTrigger::OnPointerExit(PointerEventData& d) { Execute(EventTriggerType::PointerExit, d); }
void EventTrigger::OnPointerDown(PointerEventData& d) { Execute(EventTriggerType::PointerDown, d); }
void EventTrigger::OnPointerUp(PointerEventData& d) { Execute(EventTriggerType::PointerUp, d); }
void EventTrigger::OnPointerClick(PointerEventData& d) { Execute(EventTriggerType::PointerClick, d); }
void EventTrigger::OnInitializePotentialDrag(PointerEventData& d) {
  Execute(EventTriggerType::InitializePotentialDrag, d);
}
void EventTrigger::OnBeginDrag(PointerEventData& d) { Execute(EventTriggerType::BeginDrag, d); }
void EventTrigger::OnDrag(PointerEventData& d) { Execute(EventTriggerType::Drag, d); }
void EventTrigger::OnEndDrag(PointerEventData& d) { Execute(EventTriggerType::EndDrag, d); }
void EventTrigger::OnDrop(PointerEventData& d) { Execute(EventTriggerType::Drop, d); }
void EventTrigger::OnScroll(PointerEventData& d) { Execute(EventTriggerType::Scroll, d); }
void EventTrigger::OnUpdateSelected(BaseEventData& d) { Execute(EventTriggerType::UpdateSelected, d); }
void EventTrigger::OnSelect(BaseEventData& d) { Execute(EventTriggerType::Select, d); }
void EventTrigger::OnDeselect(BaseEventData& d) { Execute(EventTriggerType::Deselect, d); }
void EventTrigger::OnMove(AxisEventData& d) { Execute(EventTriggerType::Move, d); }
void EventTrigger::OnSubmit(BaseEventData& d) { Execute(EventTriggerType::Submit, d); }
void EventTrigger::OnCancel(BaseEventData& d) { Execute(EventTriggerType::Cancel, d); }

}  // namespace engine
