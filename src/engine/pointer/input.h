// Touch input of the running engine, read like Time: every value belongs to
// the current engine and is settled once per frame. A new engine starts with
// no touches and multi-touch on. Without an engine there are no touches, and
// feeding one throws std::logic_error.
//
// Touches are fed (by the platform, a replay file or a test) with PressTouch,
// MoveTouch, ReleaseTouch and CancelTouch. What is fed between two frames
// takes effect in the "Input" frame stage, the first of the next frame:
//   - a pressed finger appears with phase Began;
//   - a finger fed a move is Moved (the last position fed counts), a finger
//     without any change is Stationary;
//   - a released finger is Ended, a cancelled one Canceled, and it is gone
//     from the list the frame after;
//   - a finger pressed and released before the same frame is Began in that
//     frame and Ended in the next one (a touch shows every phase it went
//     through).
// Feeding a finger in a way that makes no sense (pressing one that is down,
// moving or releasing one that is not) is logged as a warning naming the
// finger and ignored.
// Touches are listed in the order their fingers went down. With multi-touch
// off only the first finger down is reported; the others are ignored until
// it ends.
#pragma once

#include <vector>

#include "engine/math/vector2.h"
#include "engine/pointer/touch.h"

namespace engine {

class Engine;

class Input {
 public:
  static int TouchCount();
  // The touch at `index` (0 .. TouchCount()-1); std::out_of_range otherwise.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& Touches();
  static bool TouchSupported() noexcept { return true; }
  static bool MultiTouchEnabled();
  static void SetMultiTouchEnabled(bool on);

  static void PressTouch(int fingerId, Vector2 position);
  static void MoveTouch(int fingerId, Vector2 position);
  static void ReleaseTouch(int fingerId);
  static void CancelTouch(int fingerId);

  // Installs the "Input" stage at the start of the engine's frame; every
  // engine does it when it is made. Nothing when the stage is there already.
  static void Attach(Engine& engine);

  // Applies what was fed since the last frame: the body of the "Input"
  // stage.
  static void Update();
};

}  // namespace engine
