/*
 * Delivers a UI event, given as a run-time type value, to the components of an object that
 * implement the matching handler interface. Dispatch turns the value into an Event type that knows
 * the interface, the record class and the method to call; both the handler test and the delivery
 * go through it. Execute works on one object, while GetEventHandler and ExecuteHierarchy climb the
 * parents to find an object that can handle the event. Exceptions thrown by handlers are logged
 * and don't reach the sender.
 */
#include "engine/pointer/execute_events.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/base/log.h"
#include "engine/pointer/axis_event_data.h"
#include "engine/pointer/pointer_event_data.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/component.h"

namespace engine {

const EnumInfo& EnumInfoOf(EventTriggerType) {
  // The order must follow the enumeration without gaps, because EventTriggerTypeName uses the
  // value as an index into this list.
  static const EnumInfo info{"Engine.EventTriggerType",
                             {{"PointerEnter", 0},
                              {"PointerExit", 1},
                              {"PointerDown", 2},
                              {"PointerUp", 3},
                              {"PointerClick", 4},
                              {"Drag", 5},
                              {"Drop", 6},
                              {"Scroll", 7},
                              {"UpdateSelected", 8},
                              {"Select", 9},
                              {"Deselect", 10},
                              {"Move", 11},
                              {"InitializePotentialDrag", 12},
                              {"BeginDrag", 13},
                              {"EndDrag", 14},
                              {"Submit", 15},
                              {"Cancel", 16}}};
  return info;
}

const char* EventTriggerTypeName(EventTriggerType type) noexcept {
  const auto& members = EnumInfoOf(type).members;
  const int value = static_cast<int>(type);
  if (value < 0 || value >= static_cast<int>(members.size())) return "?";
  // The pointer stays valid after the return because the table is a static that is built once.
  return members[static_cast<std::size_t>(value)].first.c_str();
}

namespace {

// The handler interface of each event type, the record it takes and the
// call that delivers it.
template <class Handler, class Data, void (Handler::*Call)(Data&)>
struct Event {
  // A cast across the class hierarchy: Component knows nothing of the handler interfaces, so the
  // component's actual class decides.
  static bool Is(const Component& c) { return dynamic_cast<const Handler*>(&c) != nullptr; }
  static bool Deliver(Component& c, BaseEventData& data) {
    // Gives null when the record isn't of the class the event needs, such as a plain BaseEventData
    // sent as Move. The handler is then not called.
    Data* typed = dynamic_cast<Data*>(&data);
    if (!typed) return false;
    (dynamic_cast<Handler&>(c).*Call)(*typed);
    return true;
  }
};

// Calls f once with an empty Event object whose type carries the choice. f has to return the same
// type for every event, as all the branches share one return type.
template <class F>
decltype(auto) Dispatch(EventTriggerType type, F&& f) {
  using T = EventTriggerType;
  switch (type) {
    case T::PointerEnter:
      return f(Event<IPointerEnterHandler, PointerEventData, &IPointerEnterHandler::OnPointerEnter>{});
    case T::PointerExit:
      return f(Event<IPointerExitHandler, PointerEventData, &IPointerExitHandler::OnPointerExit>{});
    case T::PointerDown:
      return f(Event<IPointerDownHandler, PointerEventData, &IPointerDownHandler::OnPointerDown>{});
    case T::PointerUp:
      return f(Event<IPointerUpHandler, PointerEventData, &IPointerUpHandler::OnPointerUp>{});
    case T::PointerClick:
      return f(Event<IPointerClickHandler, PointerEventData, &IPointerClickHandler::OnPointerClick>{});
    case T::Drag:
      return f(Event<IDragHandler, PointerEventData, &IDragHandler::OnDrag>{});
    case T::Drop:
      return f(Event<IDropHandler, PointerEventData, &IDropHandler::OnDrop>{});
    case T::Scroll:
      return f(Event<IScrollHandler, PointerEventData, &IScrollHandler::OnScroll>{});
    case T::UpdateSelected:
      return f(Event<IUpdateSelectedHandler, BaseEventData, &IUpdateSelectedHandler::OnUpdateSelected>{});
    case T::Select:
      return f(Event<ISelectHandler, BaseEventData, &ISelectHandler::OnSelect>{});
    case T::Deselect:
      return f(Event<IDeselectHandler, BaseEventData, &IDeselectHandler::OnDeselect>{});
    case T::Move:
      return f(Event<IMoveHandler, AxisEventData, &IMoveHandler::OnMove>{});
    case T::InitializePotentialDrag:
      return f(Event<IInitializePotentialDragHandler, PointerEventData,
                     &IInitializePotentialDragHandler::OnInitializePotentialDrag>{});
    case T::BeginDrag:
      return f(Event<IBeginDragHandler, PointerEventData, &IBeginDragHandler::OnBeginDrag>{});
    case T::EndDrag:
      return f(Event<IEndDragHandler, PointerEventData, &IEndDragHandler::OnEndDrag>{});
    case T::Submit:
      return f(Event<ISubmitHandler, BaseEventData, &ISubmitHandler::OnSubmit>{});
    case T::Cancel:
      return f(Event<ICancelHandler, BaseEventData, &ICancelHandler::OnCancel>{});
  }
  // Gives the function a return on every path. Callers check ValidType first, so the switch has
  // already returned.
  return f(Event<ICancelHandler, BaseEventData, &ICancelHandler::OnCancel>{});  // not reached
}

// Behaviours must be active and enabled. Other components have no enabled state to ask here, so
// their owner being live decides.
bool Receives(const Component& c) {
  if (!c.IsAlive()) return false;
  if (const auto* b = dynamic_cast<const Behaviour*>(&c)) return b->IsActiveAndEnabled();
  const SceneObject* owner = c.Owner();
  return owner && owner->IsLive();
}

// The enumeration runs from 0 without gaps, so a range test is enough: 16 passes, 17 and -1 don't.
// Scripts and casts can supply such values.
bool ValidType(EventTriggerType type) {
  const int value = static_cast<int>(type);
  return value >= 0 && value < kEventTriggerTypeCount;
}

}  // namespace

bool ExecuteEvents::IsHandler(const Component& component, EventTriggerType type) {
  // The type is tested first, as Dispatch must not see a value outside the enumeration.
  if (!ValidType(type) || !Receives(component)) return false;
  return Dispatch(type, [&](auto event) { return decltype(event)::Is(component); });
}

bool ExecuteEvents::CanHandleEvent(const SceneObject* object, EventTriggerType type) {
  if (!IsAlive(object)) return false;
  for (const Ref<Component>& c : object->Components())
    if (c && IsHandler(*c, type)) return true;
  return false;
}

// Returns true when at least one handler was called, even if it threw.
bool ExecuteEvents::Execute(SceneObject* target, BaseEventData& data, EventTriggerType type) {
  if (!IsAlive(target)) return false;
  if (!ValidType(type)) {
    Log::Error("ExecuteEvents: unknown event type " + std::to_string(static_cast<int>(type)));
    return false;
  }
  // The handlers present now; one that is disabled or destroyed by an
  // earlier handler is passed over. Most targets have none for most
  // events (a frame's update event), and those cost no copy.
  if (std::none_of(target->Components().begin(), target->Components().end(),
                   [type](const Ref<Component>& c) { return c && IsHandler(*c, type); }))
    return false;
  // The copy keeps the components referenced and the loop valid while handlers add or remove
  // components. One added meanwhile doesn't get this event.
  const std::vector<Ref<Component>> components = target->Components();
  bool called = false;
  for (const Ref<Component>& c : components) {
    // Asked again just before each call, because the handlers called so far may have changed this
    // component's state.
    if (!c || !IsHandler(*c, type)) continue;
    const bool delivered = Dispatch(type, [&](auto event) {
      // The try block surrounds a single delivery, so one failing handler doesn't keep the event
      // from the others.
      try {
        if (!decltype(event)::Deliver(*c, data)) {
          // Only events that need a derived record can get here, and of those Move alone takes an
          // AxisEventData.
          Log::Error(std::string("ExecuteEvents: the ") + EventTriggerTypeName(type) + " event to " + c->DebugName() +
                     " needs a " + (type == EventTriggerType::Move ? "AxisEventData" : "PointerEventData") + " record");
          return false;
        }
      } catch (const std::exception& e) {
        Log::Error(std::string("ExecuteEvents: ") + EventTriggerTypeName(type) + " handler of " + c->DebugName() +
                   " failed: " + e.what());
      } catch (...) {
        Log::Error(std::string("ExecuteEvents: ") + EventTriggerTypeName(type) + " handler of " + c->DebugName() +
                   " failed");
      }
      // Also reached after a caught exception: the handler was called, so the event counts as
      // delivered.
      return true;
    });
    // The next handlers would get the same record and fail the same cast, so the first mismatch
    // ends the loop with one log line.
    if (!delivered) return called;
    called = true;
  }
  return called;
}

Ref<SceneObject> ExecuteEvents::GetEventHandler(SceneObject* root, EventTriggerType type) {
  // Starts with root itself. For a label without a click handler inside a button that has one, the
  // label fails the test and the button is returned. Objects whose handlers are disabled are
  // climbed past.
  for (SceneObject* o = IsAlive(root) ? root : nullptr; o; o = o->Parent().Get())
    if (CanHandleEvent(o, type)) return Ref<SceneObject>(o);
  return {};
}

Ref<SceneObject> ExecuteEvents::ExecuteHierarchy(SceneObject* root, BaseEventData& data, EventTriggerType type) {
  // The handler is chosen before anything is sent, and only that object gets the event; its
  // parents don't. It is returned whatever Execute reports, so a non-empty result doesn't prove
  // that a handler ran.
  Ref<SceneObject> handler = GetEventHandler(root, type);
  if (handler) Execute(handler.Get(), data, type);
  return handler;
}

}  // namespace engine
