// The record of a move (navigation) event: the direction asked for.
#pragma once

#include "engine/math/vector2.h"
#include "engine/pointer/base_event_data.h"

namespace engine {

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

class AxisEventData : public BaseEventData {
 public:
  using BaseEventData::BaseEventData;

  Vector2 moveVector;
  MoveDirection moveDir = MoveDirection::None;
};

}  // namespace engine
