// Framework.UI.UIPenetrateEvent: a click catcher. A click it takes is handed
// on to what lies under it (PassEvent) and then raises its own onClick, so
// an element can hear a click without hiding it from what is below.
//
// Which clicks it takes (its raycast filter): with an empty target list,
// every click on its rectangle. Otherwise the targets are exempted: a point
// inside the rectangle of one of them (entries that are none or destroyed
// are passed over) is left to the target itself; a point inside none of
// them is taken when at least one target exists, and with no live target at
// all the catcher takes nothing.
//
// PassEvent(eventData, type) raycasts the event's position against every
// raycaster of the event system (hits front to back) and sends the event
// of `type` to the first hit below the catcher, on that object alone (its
// own handlers, not its parents'). The hits in front of the catcher, the
// catcher's own object and the event's current hit are passed over, so two
// catchers on top of each other hand the click down the stack instead of
// back and forth; a catcher that is handing an event on already (an event
// that came back to it) does not hand it on again. With no hit below,
// nothing happens. The hits are kept in storage the catcher reuses, so a
// tap allocates nothing.
#pragma once

#include <vector>

#include "engine/base/scratch.h"
#include "engine/canvas/maskable_graphic.h"
#include "engine/layout/rect_transform.h"
#include "engine/pointer/event_interfaces.h"
#include "engine/pointer/raycast_result.h"
#include "engine/scene/ui_event.h"

namespace Framework::UI {

class UIPenetrateEvent : public engine::MaskableGraphic,
                         public engine::IPointerClickHandler,
                         public engine::ICanvasRaycastFilter {
  OMBRIX_COMPONENT(UIPenetrateEvent, engine::MaskableGraphic)
  UIPenetrateEvent();
  ~UIPenetrateEvent() override;

  // Raised after the click was handed on.
  engine::UIEvent<>& onClick() noexcept { return m_onClick; }

  const std::vector<engine::Ref<engine::RectTransform>>& target() const noexcept { return m_target; }
  void SetTarget(std::vector<engine::Ref<engine::RectTransform>> targets) { m_target = std::move(targets); }

  // PassEvent with the click, then onClick.
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void PassEvent(engine::PointerEventData& eventData, engine::EventTriggerType type);
  bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) override;

 protected:
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<engine::RectTransform>> m_target;
  engine::UIEvent<> m_onClick;
  engine::Scratch<std::vector<engine::RaycastResult>> m_hits;
  bool m_passing = false;
};

}  // namespace Framework::UI
