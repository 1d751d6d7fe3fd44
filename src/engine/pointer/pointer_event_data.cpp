/*
 * Derives a camera or a log text from a pointer record on each call and stores nothing. The camera
 * comes from the raycaster kept in the hit, so it follows that raycaster's present answer.
 */
#include "engine/pointer/pointer_event_data.h"

#include <sstream>

#include "engine/pointer/base_raycaster.h"
#include "engine/render/camera.h"

namespace engine {

namespace {

// A cleared or never filled hit has no module and gives an empty reference.
Ref<Camera> CameraOf(const RaycastResult& hit) { return hit.module ? hit.module->EventCamera() : Ref<Camera>(); }

// Quotes mark a real name, so an object called none prints as 'none' and stays distinct from an
// empty reference.
std::string NameOf(const Ref<SceneObject>& object) { return object ? "'" + object->Name() + "'" : "none"; }

}  // namespace

Ref<Camera> PointerEventData::enterEventCamera() const { return CameraOf(pointerCurrentRaycast); }
Ref<Camera> PointerEventData::pressEventCamera() const { return CameraOf(pointerPressRaycast); }

std::string PointerEventData::ToString() const {
  std::ostringstream out;
  out << "pointer " << pointerId << " at (" << position.x << ", " << position.y << ") delta (" << delta.x << ", "
      << delta.y << ")\n"
      << "press at (" << pressPosition.x << ", " << pressPosition.y << "), clicks " << clickCount
      << (eligibleForClick ? ", eligible for click" : "") << (dragging ? ", dragging" : "") << "\n"
      << "enter " << NameOf(pointerEnter) << ", press " << NameOf(pointerPress) << ", raw press "
      << NameOf(rawPointerPress) << ", drag " << NameOf(pointerDrag) << ", current hit "
      << NameOf(pointerCurrentRaycast.gameObject);
  return out.str();
}

}  // namespace engine
