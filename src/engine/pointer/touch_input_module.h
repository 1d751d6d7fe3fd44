// The input module for touches: every touch of Input is a pointer whose
// record (PointerEventData, pointerId = finger id) lives while the finger is
// down. Per touch and frame, in order:
//   press   (phase Began): enter/exit brought to the hit object; the
//           selection is cleared when the press hits an object other than
//           the selected one; PointerDown up the hierarchy from the hit
//           (pointerPress = the handler, or the object that would take the
//           click when no down handler exists); clickCount counts repeated
//           presses within 0.3 s on the same object; InitializePotentialDrag
//           on the object that will take drags;
//   release (Ended or Canceled): PointerUp on pointerPress; PointerClick when
//           the finger lifts over the pressed object (the click handler of
//           the object under the finger is pointerPress) and the press is
//           still eligible for a click; Drop on the object under the finger
//           while dragging; EndDrag on the dragged object; exit of every
//           entered object;
//   move    enter/exit brought to the object under the finger;
//   drag    once the finger moved PixelDragThreshold() pixels from where it
//           went down (or at once without useDragThreshold): BeginDrag, then
//           Drag every frame it moves; when the press target is not the
//           dragged object it hears PointerUp at once and the press can no
//           longer click.
// A finger already down when it is first seen (it went down while input was
// off, or its press was let go when input was switched off) is passed over
// until it lifts: only a Began touch presses.
// Repeated presses are counted per finger id across touches (clickCount,
// clickTime, lastPress carry over to the finger's next touch).
// Each frame, before the touches, UpdateSelected goes to the selected object.
// Move, Submit and Cancel come from code: SendMoveEvent, SendSubmitEvent,
// SendCancelEvent, to the selected object; a scroll (no touch scrolls) with
// SendScrollEvent, to the scroll handler under a screen point.
#pragma once

#include <cstdint>
#include <map>

#include "engine/pointer/base_input_module.h"
#include "engine/pointer/pointer_event_data.h"
#include "engine/pointer/touch.h"

namespace engine {

class TouchInputModule : public BaseInputModule {
  OMBRIX_COMPONENT(TouchInputModule, BaseInputModule)
  TouchInputModule() = default;

  void Process() override;
  void DeactivateModule() override;
  bool IsPointerOverGameObject(int pointerId) const override;

  // Navigation and confirmation from code, to the selected object. True
  // when a handler used the event.
  bool SendMoveEvent(Vector2 moveVector);
  bool SendSubmitEvent();
  bool SendCancelEvent();
  bool SendUpdateEventToSelectedObject();
  // The scroll handler from the object under `position` upwards gets
  // scrollDelta; true when there was one.
  bool SendScrollEvent(Vector2 position, Vector2 scrollDelta);

  // The record of a finger that is down (or was in the last processed
  // frame); none otherwise.
  Ref<PointerEventData> GetPointerData(int pointerId) const;

 private:
  Ref<PointerEventData> TouchPointerData(const Touch& touch, bool& pressed, bool& released);
  // False when a handler switched input off meanwhile (the rest of the
  // frame's processing is dropped).
  bool ProcessPress(PointerEventData& data, bool pressed, bool released);
  bool Interrupted(std::uint64_t epoch) const;
  void ProcessMove(PointerEventData& data);
  void ProcessDrag(PointerEventData& data);
  void DeselectIfSelectionChanged(SceneObject* currentOverGo, BaseEventData& data);
  // pointerPress changes, keeping the old one as lastPress.
  static void SetPointerPress(PointerEventData& data, Ref<SceneObject> press);

  struct ClickHistory {
    Ref<SceneObject> lastPress;
    double clickTime = 0.0;
    int clickCount = 0;
  };
  void OnDestroy() override;

  std::map<int, Ref<PointerEventData>> m_pointers;
  std::map<int, ClickHistory> m_history;
  // Grows whenever the pointers are let go (deactivation, destruction).
  std::uint64_t m_epoch = 0;
  // The record whose release is running.
  PointerEventData* m_releasing = nullptr;
};

}  // namespace engine
