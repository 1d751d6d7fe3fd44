/*
 * Sorts each frame's touches into one- or two-finger gesture callbacks by their number, after two
 * gates have let them through: one for finite positions, one for UI obstacles. Each gate sets a
 * flag that outlives the frame, so a rejected gesture stays silent until its fingers lift. The
 * camera and the raycast's pointer data are also kept between frames and replaced only when they
 * no longer fit.
 */
#include "input/gesture_processor.h"

#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/pointer/event_system.h"
#include "engine/pointer/input.h"
#include "engine/pointer/pointer_event_data.h"
#include "engine/pointer/touch.h"
#include "engine/render/screen.h"

using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

namespace {

bool Lifted(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

// Also true for an empty list, so a gate reopens even if the frame with the lift was never seen.
bool AllLifted(const std::vector<Touch>& touches) {
  for (const Touch& t : touches)
    if (!Lifted(t)) return false;
  return true;
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

GestureProcessor::GestureProcessor() = default;
GestureProcessor::~GestureProcessor() = default;

void GestureProcessor::Update() {
  const std::vector<Touch>& touches = engine::Input::Touches();
  // Comes first, so that no NaN position reaches the raycast or the distance arithmetic.
  if (!PassFinite(touches)) return;
  if (!PassObstacle(touches)) return;
  if (touches.size() == 2)
    TwoTouches(touches[0], touches[1]);
  else if (touches.size() == 1)
    OneTouch(touches[0]);
}

bool GestureProcessor::PassFinite(const std::vector<Touch>& touches) {
  if (m_badInput) {
    if (!AllLifted(touches)) return false;
    m_badInput = false;
    return false;  // the lift of a gesture that was never reported
  }
  for (const Touch& t : touches) {
    if (Finite(t.position)) continue;
    engine::Log::Warning("GestureProcessor: finger " + std::to_string(t.fingerId) +
                         " has no finite position; its gesture is ignored until every finger is lifted");
    // If every finger lifts in this same frame there is no later lift to wait for; a flag set here
    // could swallow a gesture begun in the next frame.
    m_badInput = !AllLifted(touches);
    return false;
  }
  return true;
}

bool GestureProcessor::PassObstacle(const std::vector<Touch>& touches) {
  if (mIsObstacleTouched) {
    if (!AllLifted(touches)) return false;
    mIsObstacleTouched = false;
    return true;
  }
  // Only the start of touch 0 is tested, so a second finger landing on the UI later blocks
  // nothing.
  if (touches.empty() || touches[0].phase != TouchPhase::Began || !UIObstacle) return true;
  mIsObstacleTouched = IsOverUI(touches[0].position);
  if (!mIsObstacleTouched) return true;
  if (m_isObstacleUI) {
    // The test's answer replaces the raycast's; after false the gesture runs on unblocked, as the
    // question is put only at Began.
    mIsObstacleTouched = m_isObstacleUI();
    return !mIsObstacleTouched;
  }
  return false;
}

bool GestureProcessor::IsOverUI(Vector2 position) {
  engine::EventSystem* system = engine::EventSystem::Current();
  if (!system) return false;
  // The pointer data belongs to the event system it was made for, so a change of system needs a
  // new one.
  if (!m_pointer || m_pointer->EventSystem().Get() != system)
    m_pointer = engine::MakeRef<engine::PointerEventData>(system);
  m_pointer->position = position;
  system->RaycastAll(*m_pointer, m_hits);
  bool over = false;
  for (const engine::RaycastResult& hit : m_hits) {
    if (hit.gameObject) {
      over = true;
      break;
    }
  }
  // The hits hold their objects; none is kept past the question.
  m_hits.clear();
  return over;
}

void GestureProcessor::TwoTouches(const Touch& t0, const Touch& t1) {
  if (Lifted(t0) || Lifted(t1)) {
    // When both lift in one frame, t1's position is reported.
    onDoubleTouchEnd.Invoke(Lifted(t0) ? t1.position : t0.position, 0.0f);
    return;
  }
  const bool began = t0.phase == TouchPhase::Began || t1.phase == TouchPhase::Began;
  const bool moved = t0.phase == TouchPhase::Moved || t1.phase == TouchPhase::Moved;
  if (!began && !moved) return;
  DoubleTouch& list = began ? onDoubleTouchBegin : onDoubleMoving;
  if (list.Empty()) return;
  const Vector2 centre = (t0.position + t1.position) / 2.0f;
  const Vector2 size = ViewportSize(began);
  // On a 1000 by 500 view, (100, 100) and (400, 300) become (0.1, 0.2) and (0.4, 0.6), which gives
  // a distance of 0.5.
  const Vector2 a(t0.position.x / size.x, t0.position.y / size.y);
  const Vector2 b(t1.position.x / size.x, t1.position.y / size.y);
  list.Invoke(centre, (a - b).Magnitude());
}

void GestureProcessor::OneTouch(const Touch& t) {
  switch (t.phase) {
    case TouchPhase::Began:
      onSingleTouchBegin.Invoke(t.position);
      break;
    case TouchPhase::Moved:
      onSingleMoving.Invoke(t.position);
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      onSingleTouchEnd.Invoke(t.position);
      break;
    case TouchPhase::Stationary:
      break;
  }
}

Vector2 GestureProcessor::ViewportSize(bool lookUp) {
  // A held camera that has become inactive is looked up again even in mid-gesture; the result may
  // be missing or inactive too, hence the second check below.
  if (lookUp || (m_mainCamera && !m_mainCamera->IsActiveAndEnabled())) m_mainCamera = engine::Camera::Main();
  float width = 0, height = 0;
  if (m_mainCamera && m_mainCamera->IsActiveAndEnabled()) {
    width = static_cast<float>(m_mainCamera->PixelWidth());
    height = static_cast<float>(m_mainCamera->PixelHeight());
  } else {
    width = static_cast<float>(engine::Screen::Width());
    height = static_cast<float>(engine::Screen::Height());
  }
  // A screen of no size would make every distance infinite.
  return {width > 0 ? width : 1.0f, height > 0 ? height : 1.0f};
}
