/*
 * Relays the gestures of a processor it owns to its own listener lists. Awake connects the two, so
 * it has to run before the first Update; from then on the handlers run inside the processor's
 * Update. A flag pairs one-finger ends with begins, and two tags decide whether the selected
 * object blocks a gesture.
 */
#include "input/gesture_processor_mono.h"

#include "engine/pointer/event_system.h"

OMBRIX_DEFINE_TYPE(GestureProcessorMono, "GestureProcessorMono") {}

// Made here and not in Awake because the UIObstacle accessors dereference it without a check.
GestureProcessorMono::GestureProcessorMono() : m_gestureProcessor(std::make_unique<GestureProcessor>()) {}

GestureProcessorMono::~GestureProcessorMono() = default;

// Add appends, so a second run would deliver every gesture twice.
void GestureProcessorMono::Awake() {
  GestureProcessor& p = *m_gestureProcessor;
  // The processor lives and dies with this component, so its callbacks may
  // keep `this`.
  p.onSingleTouchBegin.Add([this](engine::Vector2 pos) { OnSingleTouchBegin(pos); });
  p.onSingleMoving.Add([this](engine::Vector2 pos) { OnSingleTouchMoving(pos); });
  p.onSingleTouchEnd.Add([this](engine::Vector2 pos) { OnSingleTouchEnd(pos); });
  p.onDoubleTouchBegin.Add([this](engine::Vector2 pos, float dis) { OnDoubleTouchBegin(pos, dis); });
  p.onDoubleMoving.Add([this](engine::Vector2 pos, float dis) { OnDoubleTouchMoving(pos, dis); });
  p.onDoubleTouchEnd.Add([this](engine::Vector2 pos, float dis) { OnDoubleTouchEnd(pos, dis); });
  p.SetIsObstacleUI([this] { return IsObstacleUI(); });
}

void GestureProcessorMono::Update() {
  // Gesture listeners run before m_Update; an exception from one of them skips m_Update for this
  // frame.
  m_gestureProcessor->Update();
  m_Update.Invoke();
}

void GestureProcessorMono::LateUpdate() { m_LateUpdate.Invoke(); }

void GestureProcessorMono::OnDestroy() {
  // The listeners may be Lua functions whose closures refer back to this
  // component: let them go with it.
  m_SingleTouchBegin.Clear();
  m_SingleTouchMoving.Clear();
  m_SingleTouchEnd.Clear();
  m_DoubleTouchBegin.Clear();
  m_DoubleTouchMoving.Clear();
  m_DoubleTouchEnd.Clear();
  m_Update.Clear();
  m_LateUpdate.Clear();
}

void GestureProcessorMono::OnSingleTouchBegin(engine::Vector2 pos) {
  m_isSingleTouchBegin = true;
  m_SingleTouchBegin.Invoke(pos);
}

void GestureProcessorMono::OnSingleTouchEnd(engine::Vector2 pos) {
  if (!m_isSingleTouchBegin) return;
  // Cleared before the call, so one begin yields at most one end even if a listener throws.
  m_isSingleTouchBegin = false;
  m_SingleTouchEnd.Invoke(pos);
}

engine::Ref<engine::SceneObject> GestureProcessorMono::currentSelectedGameObject() const {
  engine::EventSystem* system = engine::EventSystem::Current();
  return system ? system->CurrentSelectedGameObject() : engine::Ref<engine::SceneObject>();
}

bool GestureProcessorMono::IsObstacleUI() const {
  if (!m_allowTag.empty()) {
    const engine::Ref<engine::SceneObject> selected = currentSelectedGameObject();
    // With allowTag set, forbiddenTag is never consulted, and having nothing selected blocks;
    // under forbiddenTag alone it does not.
    return !selected || selected->Tag() != m_allowTag;
  }
  if (!m_forbiddenTag.empty()) {
    const engine::Ref<engine::SceneObject> selected = currentSelectedGameObject();
    return selected && selected->Tag() == m_forbiddenTag;
  }
  // The processor asks only while its UIObstacle is on, so it gets true here; a direct caller gets
  // the current setting.
  return UIObstacle();
}
