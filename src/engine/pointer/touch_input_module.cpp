/*
 * Turns each frame's touches into UI events. Process sends UpdateSelected first; then, per touch,
 * TouchPointerData refreshes the finger's record and raycasts, ProcessPress handles down and up,
 * and ProcessMove and ProcessDrag follow while the finger stays down. Records live in m_pointers
 * by finger id, and click counts reach the finger's next touch through m_history. A handler may
 * switch the module off in mid-frame, so Process, ProcessPress and ProcessDrag save m_epoch first
 * and ask Interrupted before going on.
 */
#include "engine/pointer/touch_input_module.h"

#include <algorithm>
#include <utility>

#include "engine/pointer/axis_event_data.h"
#include "engine/pointer/event_system.h"
#include "engine/pointer/execute_events.h"
#include "engine/pointer/input.h"
#include "engine/scene/time.h"

namespace engine {

namespace {

// Presses on the same object within this many seconds count as one more
// click.
constexpr double kRepeatedClickSeconds = 0.3;

// Compares squared lengths, which avoids a square root. Reaching the threshold exactly is enough:
// with 10, a move of (6, 8) gives 36 + 64 = 100 and starts the drag.
bool ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useDragThreshold) {
  if (!useDragThreshold) return true;
  return (pressPos - currentPos).SqrMagnitude() >= threshold * threshold;
}

}  // namespace

OMBRIX_DEFINE_TYPE(TouchInputModule, "Engine.TouchInputModule") {}

// The early return matters when pointerPress is already empty: clearing it again must not
// overwrite lastPress with nothing.
void TouchInputModule::SetPointerPress(PointerEventData& data, Ref<SceneObject> press) {
  if (data.pointerPress == press) return;
  data.lastPress = data.pointerPress;
  data.pointerPress = std::move(press);
}

Ref<PointerEventData> TouchInputModule::GetPointerData(int pointerId) const {
  auto it = m_pointers.find(pointerId);
  return it == m_pointers.end() ? Ref<PointerEventData>() : it->second;
}

// A negative id asks whether at least one finger is over an object.
bool TouchInputModule::IsPointerOverGameObject(int pointerId) const {
  if (pointerId < 0) {
    for (const auto& [id, data] : m_pointers)
      if (data->pointerEnter) return true;
    return false;
  }
  Ref<PointerEventData> data = GetPointerData(pointerId);
  return data && data->pointerEnter;
}

Ref<PointerEventData> TouchInputModule::TouchPointerData(const Touch& touch, bool& pressed, bool& released) {
  Ref<engine::EventSystem> system = EventSystem();
  // Indexing inserts an empty slot for an unknown finger, and that emptiness is what marks the
  // record as new.
  Ref<PointerEventData>& slot = m_pointers[touch.fingerId];
  const bool created = !slot;
  if (created) {
    slot = MakeRef<PointerEventData>(system.Get());
    slot->pointerId = touch.fingerId;
    // A new record takes up the finger's earlier click state, without which a second tap would
    // count as a first.
    if (auto h = m_history.find(touch.fingerId); h != m_history.end()) {
      slot->lastPress = h->second.lastPress;
      slot->clickTime = h->second.clickTime;
      slot->clickCount = h->second.clickCount;
    }
  }
  PointerEventData& data = *slot;
  pressed = created || touch.phase == TouchPhase::Began;
  released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  data.Reset();
  if (pressed) data.position = touch.position;
  // Must run before position is overwritten, as it still holds the previous frame's value: from
  // (100, 50) to (104, 53) delta is (4, 3). A press has no earlier position to measure from, so
  // its delta is zero.
  data.delta = pressed ? Vector2::Zero() : touch.position - data.position;
  data.position = touch.position;
  // A canceled touch is given no hit, so ProcessPress sees a null object under the finger when it
  // decides on click or drop.
  if (touch.phase == TouchPhase::Canceled || !system) {
    data.pointerCurrentRaycast.Clear();
  } else {
    std::vector<RaycastResult> hits;
    system->RaycastAll(data, hits);
    data.pointerCurrentRaycast = FindFirstRaycast(hits);
  }
  return slot;
}

// Compares the object that would take the selection, not the raw hit, so pressing a child of the
// selected object keeps the selection. It only clears; selecting the new object is left to others.
void TouchInputModule::DeselectIfSelectionChanged(SceneObject* currentOverGo, BaseEventData& data) {
  Ref<engine::EventSystem> system = EventSystem();
  if (!system) return;
  Ref<SceneObject> selectHandler = ExecuteEvents::GetEventHandler(currentOverGo, EventTriggerType::Select);
  if (selectHandler != system->CurrentSelectedGameObject()) system->SetSelectedGameObject(nullptr, &data);
}

// The epoch reveals a deactivation even if the module has been enabled again since, when the
// active test alone would pass.
bool TouchInputModule::Interrupted(std::uint64_t epoch) const { return epoch != m_epoch || !IsActiveAndEnabled(); }

bool TouchInputModule::ProcessPress(PointerEventData& data, bool pressed, bool released) {
  // This copy keeps the hit from the start of the call, since DeactivateModule, run from a
  // handler, can clear the one in the record.
  const Ref<SceneObject> currentOverGo = data.pointerCurrentRaycast.gameObject;
  SceneObject* over = currentOverGo.Get();
  const std::uint64_t epoch = m_epoch;

  if (pressed) {
    data.eligibleForClick = true;
    data.delta = Vector2::Zero();
    data.dragging = false;
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    DeselectIfSelectionChanged(over, data);
    if (Interrupted(epoch)) return false;
    // Enter events go out before PointerDown, so the pressed object has already been entered.
    if (data.pointerEnter != currentOverGo) HandlePointerExitAndEnter(data, over);
    if (Interrupted(epoch)) return false;

    Ref<SceneObject> newPressed = ExecuteEvents::ExecuteHierarchy(over, data, EventTriggerType::PointerDown);
    if (Interrupted(epoch)) {
      // Let go before it was recorded as pressed: the object that heard the
      // down hears the up.
      ExecuteEvents::Execute(newPressed.Get(), data, EventTriggerType::PointerUp);
      return false;
    }
    // Without a down handler the click handler becomes the press target, so an object that handles
    // only clicks can still match on release.
    if (!newPressed) newPressed = ExecuteEvents::GetEventHandler(over, EventTriggerType::PointerClick);
    const double now = Time::UnscaledTime();
    // Must precede the updates of clickTime and lastPress below. The window runs from the previous
    // press: presses on one object at 1.00, 1.20 and 1.45 s count 1, 2, 3, while another at 1.80 s
    // is 0.35 s late and counts 1.
    if (newPressed && newPressed == data.lastPress && now - data.clickTime < kRepeatedClickSeconds)
      ++data.clickCount;
    else
      data.clickCount = 1;
    data.clickTime = now;
    // On a new record this moves the empty pointerPress into lastPress; the matching call on
    // release puts the pressed object there for the next touch.
    SetPointerPress(data, newPressed);
    data.rawPointerPress = currentOverGo;

    data.pointerDrag = ExecuteEvents::GetEventHandler(over, EventTriggerType::Drag);
    if (data.pointerDrag)
      ExecuteEvents::Execute(data.pointerDrag.Get(), data, EventTriggerType::InitializePotentialDrag);
    if (Interrupted(epoch)) return false;
  }

  if (released) {
    // A release runs to its end: letting go of the other pointers passes
    // this one over.
    PointerEventData* const outer = std::exchange(m_releasing, &data);
    ExecuteEvents::Execute(data.pointerPress.Get(), data, EventTriggerType::PointerUp);
    const Ref<SceneObject> clickHandler = ExecuteEvents::GetEventHandler(over, EventTriggerType::PointerClick);
    // Click and drop exclude each other. When one object takes both press and drag, ProcessDrag
    // leaves the press eligible, so lifting over that object clicks even after a drag.
    if (data.pointerPress && data.pointerPress == clickHandler && data.eligibleForClick)
      ExecuteEvents::Execute(data.pointerPress.Get(), data, EventTriggerType::PointerClick);
    else if (data.pointerDrag && data.dragging)
      ExecuteEvents::ExecuteHierarchy(over, data, EventTriggerType::Drop);
    data.eligibleForClick = false;
    SetPointerPress(data, {});
    data.rawPointerPress.Reset();
    // EndDrag is sent before dragging and pointerDrag are reset, so its handler still sees the
    // drag in the record.
    if (data.pointerDrag && data.dragging)
      ExecuteEvents::Execute(data.pointerDrag.Get(), data, EventTriggerType::EndDrag);
    data.dragging = false;
    data.pointerDrag.Reset();
    HandlePointerExitAndEnter(data, nullptr);
    // Restores the outer record instead of null, because a handler here can lead DeactivateModule
    // to release other pointers in nested calls.
    m_releasing = outer;
  }
  return !Interrupted(epoch);
}

void TouchInputModule::ProcessMove(PointerEventData& data) {
  HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
}

void TouchInputModule::ProcessDrag(PointerEventData& data) {
  // The press frame has zero delta, so a drag starts on a later frame at the earliest.
  if (!data.IsPointerMoving() || !data.pointerDrag) return;
  const std::uint64_t epoch = m_epoch;
  Ref<engine::EventSystem> system = EventSystem();
  // The threshold falls back to 10 pixels when there is no event system.
  const float threshold = system ? static_cast<float>(system->PixelDragThreshold()) : 10.0f;
  if (!data.dragging && ShouldStartDrag(data.pressPosition, data.position, threshold, data.useDragThreshold)) {
    ExecuteEvents::Execute(data.pointerDrag.Get(), data, EventTriggerType::BeginDrag);
    if (Interrupted(epoch)) return;
    // Set only after BeginDrag returns uninterrupted: the handler sees dragging still false, and a
    // pointer let go meanwhile is not marked as dragging again.
    data.dragging = true;
  }
  if (!data.dragging) return;
  // For a button inside a draggable list, the button hears PointerUp and loses its click once the
  // list starts to drag. Later drag frames come through here with pointerPress already empty, and
  // lastPress is kept.
  if (data.pointerPress != data.pointerDrag) {
    ExecuteEvents::Execute(data.pointerPress.Get(), data, EventTriggerType::PointerUp);
    if (Interrupted(epoch)) return;
    data.eligibleForClick = false;
    SetPointerPress(data, {});
    data.rawPointerPress.Reset();
  }
  // The begin-drag handler may have dropped the drag.
  if (data.pointerDrag) ExecuteEvents::Execute(data.pointerDrag.Get(), data, EventTriggerType::Drag);
}

void TouchInputModule::Process() {
  if (!EventSystem()) return;
  // A handler may switch input off (disable or destroy the event system or
  // this module): its pointers are let go at once and processing stops.
  const std::uint64_t epoch = m_epoch;
  SendUpdateEventToSelectedObject();
  if (Interrupted(epoch)) return;
  // The touches are copied: a handler may feed input, which changes the
  // list only at the next frame, but keep this loop independent of it.
  const std::vector<Touch> touches = Input::Touches();
  for (const Touch& touch : touches) {
    bool pressed = false, released = false;
    // A finger that went down while input was off (or was let go then) is
    // not a press: it is passed over until it lifts.
    if (touch.phase != TouchPhase::Began && !m_pointers.count(touch.fingerId)) continue;
    Ref<PointerEventData> data = TouchPointerData(touch, pressed, released);
    if (Interrupted(epoch)) return;
    const bool whole = ProcessPress(*data, pressed, released);
    if (released) {
      // The release has just moved the pressed object into lastPress, so it can be saved now.
      // Saving and erasing come before the test of whole, so an interrupted release is still
      // recorded.
      m_history[touch.fingerId] = {data->lastPress, data->clickTime, data->clickCount};
      m_pointers.erase(touch.fingerId);
    }
    if (!whole) return;
    // A released finger has already left its objects; ProcessMove would enter them again.
    if (!released) {
      ProcessMove(*data);
      if (Interrupted(epoch)) return;
      ProcessDrag(*data);
      if (Interrupted(epoch)) return;
    }
  }
  // Fingers that vanished without an end (input of an earlier engine, or a
  // module that missed frames) end here, so that nothing stays pressed.
  for (auto it = m_pointers.begin(); it != m_pointers.end();) {
    const int id = it->first;
    const bool present = std::any_of(touches.begin(), touches.end(), [id](const Touch& t) { return t.fingerId == id; });
    if (present) {
      ++it;
      continue;
    }
    Ref<PointerEventData> data = it->second;
    // Erased before handlers run, with data keeping the record. If a handler empties the map, the
    // iterator becomes invalid, but ProcessPress then returns false and the loop ends.
    it = m_pointers.erase(it);
    data->pointerCurrentRaycast.Clear();
    if (!ProcessPress(*data, false, true)) return;
  }
}

// Drops the records without sending events; the new epoch stops a Process call that is still
// running.
void TouchInputModule::OnDestroy() {
  ++m_epoch;
  m_pointers.clear();
  m_history.clear();
  BaseInputModule::OnDestroy();
}

void TouchInputModule::DeactivateModule() {
  // Release every pointer still down: nothing stays pressed or entered.
  ++m_epoch;
  // The records are moved out first, so handlers called below find no pointers and cannot disturb
  // this loop. The clear is needed because a moved-from map has no guaranteed content.
  const auto pointers = std::move(m_pointers);
  m_pointers.clear();
  for (const auto& [id, data] : pointers) {
    // This pointer's release is already under way further up the call stack and will finish there;
    // a second one would repeat its events.
    if (data.Get() == m_releasing) continue;
    data->pointerCurrentRaycast.Clear();
    ProcessPress(*data, false, true);
  }
  if (Ref<engine::EventSystem> system = EventSystem()) system->SetSelectedGameObject(nullptr, GetBaseEventData().Get());
}

bool TouchInputModule::SendUpdateEventToSelectedObject() {
  Ref<engine::EventSystem> system = EventSystem();
  if (!system || !system->CurrentSelectedGameObject()) return false;
  Ref<BaseEventData> data = GetBaseEventData();
  ExecuteEvents::Execute(system->CurrentSelectedGameObject().Get(), *data, EventTriggerType::UpdateSelected);
  return data->Used();
}

bool TouchInputModule::SendMoveEvent(Vector2 moveVector) {
  Ref<engine::EventSystem> system = EventSystem();
  if (!system || !system->IsActiveAndEnabled() || !system->SendNavigationEvents()) return false;
  Ref<AxisEventData> data = GetAxisEventData(moveVector);
  // A vector that yields no direction sends nothing and reports false.
  if (data->moveDir == MoveDirection::None) return false;
  ExecuteEvents::Execute(system->CurrentSelectedGameObject().Get(), *data, EventTriggerType::Move);
  return data->Used();
}

bool TouchInputModule::SendSubmitEvent() {
  Ref<engine::EventSystem> system = EventSystem();
  if (!system || !system->IsActiveAndEnabled() || !system->SendNavigationEvents()) return false;
  Ref<BaseEventData> data = GetBaseEventData();
  ExecuteEvents::Execute(system->CurrentSelectedGameObject().Get(), *data, EventTriggerType::Submit);
  return data->Used();
}

bool TouchInputModule::SendCancelEvent() {
  Ref<engine::EventSystem> system = EventSystem();
  if (!system || !system->IsActiveAndEnabled() || !system->SendNavigationEvents()) return false;
  Ref<BaseEventData> data = GetBaseEventData();
  ExecuteEvents::Execute(system->CurrentSelectedGameObject().Get(), *data, EventTriggerType::Cancel);
  return data->Used();
}

// Uses a temporary record outside m_pointers, so touches are undisturbed and pointerId stays -1.
// Unlike the navigation events, it ignores SendNavigationEvents and reports that a handler was
// found, not that the event was used.
bool TouchInputModule::SendScrollEvent(Vector2 position, Vector2 scrollDelta) {
  Ref<engine::EventSystem> system = EventSystem();
  if (!system || !system->IsActiveAndEnabled()) return false;
  Ref<PointerEventData> data = MakeRef<PointerEventData>(system.Get());
  data->position = position;
  data->scrollDelta = scrollDelta;
  std::vector<RaycastResult> hits;
  system->RaycastAll(*data, hits);
  data->pointerCurrentRaycast = FindFirstRaycast(hits);
  return static_cast<bool>(
      ExecuteEvents::ExecuteHierarchy(data->pointerCurrentRaycast.gameObject.Get(), *data, EventTriggerType::Scroll));
}

}  // namespace engine
