// One hit of a raycast: the object hit and where it stands in the front to
// back order of the event system.
#pragma once

#include "engine/base/ref_counted.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/pointer/base_raycaster.h"
#include "engine/scene/scene_object.h"

namespace engine {

struct RaycastResult {
  Ref<SceneObject> gameObject;
  // The raycaster that found the hit.
  Ref<BaseRaycaster> module;
  // Distance from the event camera (0 for a screen-space overlay canvas).
  float distance = 0.0f;
  // Position of the hit in its raycaster's list, front first.
  float index = 0.0f;
  // The graphic's Depth() (draw order in its canvas batch).
  int depth = 0;
  int sortingLayer = 0;
  int sortingOrder = 0;
  Vector3 worldPosition;
  Vector3 worldNormal;
  Vector2 screenPosition;
  int displayIndex = 0;

  // An object that still exists, found by a raycaster that still exists.
  bool IsValid() const noexcept { return gameObject.IsAlive() && module.IsAlive(); }
  void Clear() { *this = RaycastResult{}; }
};

}  // namespace engine
