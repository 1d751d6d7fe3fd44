// The UI event handlers. A component receives an event by implementing its
// interface alongside its component base:
//   class Button : public Selectable, public IPointerClickHandler { ... };
// Events go only to enabled behaviours on objects active in the hierarchy
// (see execute_events.h). Each event type has a value (EventTriggerType)
// that scripts and event triggers name it by.
#pragma once

#include "engine/scene/field.h"

namespace engine {

class AxisEventData;
class BaseEventData;
class PointerEventData;

enum class EventTriggerType {
  PointerEnter = 0,
  PointerExit = 1,
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  Drag = 5,
  Drop = 6,
  Scroll = 7,
  UpdateSelected = 8,
  Select = 9,
  Deselect = 10,
  Move = 11,
  InitializePotentialDrag = 12,
  BeginDrag = 13,
  EndDrag = 14,
  Submit = 15,
  Cancel = 16,
};
inline constexpr int kEventTriggerTypeCount = 17;
const EnumInfo& EnumInfoOf(EventTriggerType);
// "PointerEnter", ...; "?" outside the enumeration.
const char* EventTriggerTypeName(EventTriggerType type) noexcept;

struct IEventSystemHandler {
  virtual ~IEventSystemHandler() = default;
};

struct IPointerEnterHandler : virtual IEventSystemHandler {
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
struct IPointerExitHandler : virtual IEventSystemHandler {
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
struct IPointerDownHandler : virtual IEventSystemHandler {
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
struct IPointerUpHandler : virtual IEventSystemHandler {
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
struct IPointerClickHandler : virtual IEventSystemHandler {
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
struct IInitializePotentialDragHandler : virtual IEventSystemHandler {
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
struct IBeginDragHandler : virtual IEventSystemHandler {
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
struct IDragHandler : virtual IEventSystemHandler {
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
struct IEndDragHandler : virtual IEventSystemHandler {
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
struct IDropHandler : virtual IEventSystemHandler {
  virtual void OnDrop(PointerEventData& eventData) = 0;
};
struct IScrollHandler : virtual IEventSystemHandler {
  virtual void OnScroll(PointerEventData& eventData) = 0;
};
struct IUpdateSelectedHandler : virtual IEventSystemHandler {
  virtual void OnUpdateSelected(BaseEventData& eventData) = 0;
};
struct ISelectHandler : virtual IEventSystemHandler {
  virtual void OnSelect(BaseEventData& eventData) = 0;
};
struct IDeselectHandler : virtual IEventSystemHandler {
  virtual void OnDeselect(BaseEventData& eventData) = 0;
};
struct IMoveHandler : virtual IEventSystemHandler {
  virtual void OnMove(AxisEventData& eventData) = 0;
};
struct ISubmitHandler : virtual IEventSystemHandler {
  virtual void OnSubmit(BaseEventData& eventData) = 0;
};
struct ICancelHandler : virtual IEventSystemHandler {
  virtual void OnCancel(BaseEventData& eventData) = 0;
};

}  // namespace engine
