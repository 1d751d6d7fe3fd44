// A raycaster finds the objects under a pointer. Every raycaster that is
// active and enabled is listed (in the order they were enabled) for the
// event system, which asks them all and sorts the hits front to back.
#pragma once

#include <vector>

#include "engine/scene/behaviour.h"

namespace engine {

class Camera;
class PointerEventData;
struct RaycastResult;

class BaseRaycaster : public Behaviour {
  OMBRIX_COMPONENT(BaseRaycaster, Behaviour)

  // Appends the hits under the pointer, front first within this raycaster.
  virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
  // The camera the pointer is seen through; none for screen space.
  virtual Ref<Camera> EventCamera() const = 0;
  // Priorities between raycasters (larger first) when the cameras are equal;
  // the canvas raycaster uses its canvas's sorting.
  virtual int SortOrderPriority() const { return 0; }
  virtual int RenderOrderPriority() const { return 0; }

  // The raycasters that are active and enabled now, in enable order.
  static std::vector<Ref<BaseRaycaster>> Raycasters();
  // The same into `out` (replacing what it held), so that a caller that
  // keeps the vector allocates nothing.
  static void Raycasters(std::vector<Ref<BaseRaycaster>>& out);

 protected:
  BaseRaycaster() = default;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
