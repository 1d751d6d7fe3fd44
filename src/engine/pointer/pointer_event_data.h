// The record of one pointer (one finger): where it is, what it entered,
// pressed and drags, and the raycast hits under it. Positions are screen
// pixels, origin bottom-left.
#pragma once

#include <string>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/pointer/base_event_data.h"
#include "engine/pointer/raycast_result.h"

namespace engine {

class Camera;

class PointerEventData : public BaseEventData {
 public:
  using BaseEventData::BaseEventData;

  int pointerId = -1;
  Vector2 position;
  // Movement since the previous frame.
  Vector2 delta;
  Vector2 pressPosition;
  // Unscaled time of the last click, for counting repeated clicks.
  double clickTime = 0.0;
  int clickCount = 0;
  Vector2 scrollDelta;
  // Pressed and not yet dragged past the threshold: a release here clicks.
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;

  // The object the pointer is over (the one that got the enter event).
  Ref<SceneObject> pointerEnter;
  // The object that handled the press (down handler, or click handler).
  Ref<SceneObject> pointerPress;
  // The object under the pointer when it was pressed, whatever handled it.
  Ref<SceneObject> rawPointerPress;
  // The previous pointerPress, kept for repeated-click counting.
  Ref<SceneObject> lastPress;
  // The object receiving the drag events.
  Ref<SceneObject> pointerDrag;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  // Every object the pointer entered, from the entered object upwards.
  std::vector<Ref<SceneObject>> hovered;

  // The cameras the current and the press hit were seen through (none for a
  // screen-space overlay canvas).
  Ref<Camera> enterEventCamera() const;
  Ref<Camera> pressEventCamera() const;
  bool IsPointerMoving() const noexcept { return delta.SqrMagnitude() > 0.0f; }
  bool IsScrolling() const noexcept { return scrollDelta.SqrMagnitude() > 0.0f; }

  // A few lines naming the pointer's state, for logs.
  std::string ToString() const;
};

}  // namespace engine
