// One finger on the screen, as the input state reports it for a frame.
// Positions are screen pixels with the origin at the bottom-left corner.
#pragma once

#include "engine/math/vector2.h"
#include "engine/scene/field.h"

namespace engine {

// Began: the finger went down this frame. Moved: it moved since the last
// frame. Stationary: down, no change this frame. Ended: lifted this frame.
// Canceled: the platform took the touch away this frame.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };
const EnumInfo& EnumInfoOf(TouchPhase);
// "Began", "Moved", ... ; "?" for a value outside the enumeration.
const char* TouchPhaseName(TouchPhase phase) noexcept;

struct Touch {
  int fingerId = 0;
  Vector2 position;
  // Movement since the previous frame (zero in the frame it began).
  Vector2 deltaPosition;
  // Seconds (unscaled) since the touch last changed.
  float deltaTime = 0.0f;
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
