// A component that receives every UI event and hands each one to the entries
// of its type: an entry holds an event type and a listener list, called with
// the event's record. Entries run in the order they were added; several
// entries of one type all run.
#pragma once

#include <memory>
#include <vector>

#include "engine/pointer/event_interfaces.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ui_event.h"

namespace engine {

class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public IUpdateSelectedHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IMoveHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
  OMBRIX_COMPONENT(EventTrigger, Behaviour)
  EventTrigger() = default;

  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    UIEvent<BaseEventData&> callback;
  };

  std::vector<std::unique_ptr<Entry>>& Triggers() noexcept { return m_delegates; }
  // Appends a new entry of that type and returns it. A value that is none of
  // the 17 event types throws std::invalid_argument naming it (an entry of
  // it would never run and no RemoveEntries of a real type would remove it).
  Entry& AddEntry(EventTriggerType type);
  // Removes every entry of that type; returns how many.
  int RemoveEntries(EventTriggerType type);

  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerClick(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnDrop(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;
  void OnUpdateSelected(BaseEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  void OnMove(AxisEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;
  void OnCancel(BaseEventData& eventData) override;

 protected:
  void OnDestroy() override;

 private:
  void Execute(EventTriggerType id, BaseEventData& eventData);

  std::vector<std::unique_ptr<Entry>> m_delegates;
};

}  // namespace engine
