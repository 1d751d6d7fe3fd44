// GestureProcessor: turns the engine's touches into one-finger and
// two-finger gestures. A plain class; its owner (GestureProcessorMono, the
// touch effects of MouseClick) calls Update once per frame, after the
// "Input" stage has settled the frame's touches.
//
// Update, once per frame:
//   1. Obstacle. While a blocked gesture is in progress (mIsObstacleTouched)
//      nothing is reported until no touch is in a phase other than Ended or
//      Canceled; that frame clears the block and is processed normally (so
//      its end callback fires). Otherwise, when touch 0 has just begun and
//      UIObstacle is set, the gesture is blocked if the finger is over a UI
//      element (a raycast of the current event system at the finger), unless
//      the obstacle test isObstacleUI, when set, answers false.
//   2. Exactly two touches: either Ended or Canceled -> onDoubleTouchEnd with
//      the other finger's position and distance 0; else either Began ->
//      onDoubleTouchBegin, else either Moved -> onDoubleMoving, with the
//      centre (p0 + p1) / 2 in screen pixels and the distance of the two
//      positions in viewport units (each divided by the main camera's pixel
//      width and height; the screen's without a main camera). Both
//      Stationary: nothing.
//   3. Exactly one touch: Began -> onSingleTouchBegin, Moved ->
//      onSingleMoving, Ended or Canceled -> onSingleTouchEnd, with its
//      position; Stationary: nothing.
//   4. Three or more touches: nothing.
// A touch whose position is not a finite number (fed so by a script) is
// wrong input: one warning names the finger, and the whole gesture is
// blocked until every finger is lifted; its last frame reports nothing.
//
// A callback may add or remove callbacks (see callback_list.h); an exception
// it throws leaves Update and reaches the owner. Update allocates nothing
// per frame; the raycast of a new gesture reuses its buffers.
#pragma once

#include <functional>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/pointer/raycast_result.h"
#include "engine/render/camera.h"
#include "input/callback_list.h"

namespace engine {
class EventSystem;
class PointerEventData;
struct Touch;
}  // namespace engine

class GestureProcessor {
 public:
  using SingleTouch = input::CallbackList<engine::Vector2>;
  using DoubleTouch = input::CallbackList<engine::Vector2, float>;
  // Asked when a gesture starts over a UI element: true blocks it.
  using IsObstacleUI = std::function<bool()>;

  GestureProcessor();
  ~GestureProcessor();
  GestureProcessor(const GestureProcessor&) = delete;
  GestureProcessor& operator=(const GestureProcessor&) = delete;

  void Update();

  SingleTouch onSingleTouchBegin;
  SingleTouch onSingleMoving;
  SingleTouch onSingleTouchEnd;
  DoubleTouch onDoubleTouchBegin;
  DoubleTouch onDoubleTouchEnd;
  DoubleTouch onDoubleMoving;

  bool UIObstacle = true;
  const IsObstacleUI& isObstacleUI() const noexcept { return m_isObstacleUI; }
  void SetIsObstacleUI(IsObstacleUI test) { m_isObstacleUI = std::move(test); }

  // A blocked gesture is in progress.
  bool mIsObstacleTouched = false;

  // Whether a finger at the screen position is over a UI element of the
  // current event system (false without one).
  bool IsOverUI(engine::Vector2 position);

 private:
  // Step 1; false when nothing is to be reported this frame.
  bool PassObstacle(const std::vector<engine::Touch>& touches);
  // Wrong input: false (with one warning) while a touch has no finite position.
  bool PassFinite(const std::vector<engine::Touch>& touches);
  void TwoTouches(const engine::Touch& t0, const engine::Touch& t1);
  void OneTouch(const engine::Touch& t);
  // The divisors of the viewport distance; the main camera is looked up
  // when a two-finger gesture begins, not every frame.
  engine::Vector2 ViewportSize(bool lookUp);

  IsObstacleUI m_isObstacleUI;
  bool m_badInput = false;
  engine::Ref<engine::Camera> m_mainCamera;
  // The raycast of a gesture's first finger, kept for the next one.
  engine::Ref<engine::PointerEventData> m_pointer;
  std::vector<engine::RaycastResult> m_hits;
};
