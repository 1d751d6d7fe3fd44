// GestureProcessorMono: a component that scripts attach to a scene object
// to receive gestures through events.
//
//   local g = go:AddComponent(GestureProcessorMono)
//   g:AddSingleMovingListener(function(pos) ... end)
//   g:AddDoubleMovingListener(function(centre, dis) ... end)
//
// On creation (Awake) it subscribes its handlers to the six lists of its own
// GestureProcessor and gives the processor its IsObstacleUI as the obstacle
// test. Every frame update it steps the processor, then raises m_Update;
// every after-frame update it raises m_LateUpdate. A disabled component is
// not stepped and reports nothing.
//
// The one-finger end is delivered only after a delivered begin
// (m_isSingleTouchBegin): the lift of a finger whose gesture was blocked by
// the UI is dropped. Moves and the two-finger events pass unchanged.
//
// IsObstacleUI (asked only when a gesture starts over a UI element):
//   allowTag set     -> true unless the selected UI object carries allowTag;
//   forbiddenTag set -> true exactly when the selected object carries it;
//   neither          -> UIObstacle.
// The selected object is the event system's: the one its last processing
// of the touches selected (the scene's event system updates before
// components made after it, as those of scripts are).
//
// Each Add...Listener replaces the event's listeners by the one given. An
// exception from a listener (a Lua error) leaves the frame update and is
// logged by the engine with its traceback. Listeners are dropped when the
// component is destroyed.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"
#include "input/callback_list.h"
#include "input/gesture_processor.h"

class GestureProcessorMono : public engine::Behaviour {
  OMBRIX_COMPONENT(GestureProcessorMono, engine::Behaviour)

 public:
  using SingleTouch = input::CallbackList<engine::Vector2>;
  using DoubleTouch = input::CallbackList<engine::Vector2, float>;
  using Hook = input::CallbackList<>;

  GestureProcessorMono();
  ~GestureProcessorMono() override;

  void AddSingleTouchBeginListener(SingleTouch::Callback call) { Replace(m_SingleTouchBegin, std::move(call)); }
  void AddSingleMovingListener(SingleTouch::Callback call) { Replace(m_SingleTouchMoving, std::move(call)); }
  void AddSingleTouchEndListener(SingleTouch::Callback call) { Replace(m_SingleTouchEnd, std::move(call)); }
  void AddDoubleTouchBeginListener(DoubleTouch::Callback call) { Replace(m_DoubleTouchBegin, std::move(call)); }
  void AddDoubleMovingListener(DoubleTouch::Callback call) { Replace(m_DoubleTouchMoving, std::move(call)); }
  void AddDoubleTouchEndListener(DoubleTouch::Callback call) { Replace(m_DoubleTouchEnd, std::move(call)); }
  void AddUpdateListener(Hook::Callback call) { Replace(m_Update, std::move(call)); }
  void AddLateUpdateListener(Hook::Callback call) { Replace(m_LateUpdate, std::move(call)); }

  bool UIObstacle() const noexcept { return m_gestureProcessor->UIObstacle; }
  void SetUIObstacle(bool on) noexcept { m_gestureProcessor->UIObstacle = on; }
  const std::string& allowTag() const noexcept { return m_allowTag; }
  void SetAllowTag(std::string tag) { m_allowTag = std::move(tag); }
  const std::string& forbiddenTag() const noexcept { return m_forbiddenTag; }
  void SetForbiddenTag(std::string tag) { m_forbiddenTag = std::move(tag); }
  // The event system's selected UI object; none without an event system.
  engine::Ref<engine::SceneObject> currentSelectedGameObject() const;

  bool IsObstacleUI() const;

  GestureProcessor& gestureProcessor() noexcept { return *m_gestureProcessor; }

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  template <class List>
  static void Replace(List& list, typename List::Callback call) {
    list.Clear();
    list.Add(std::move(call));
  }

  void OnSingleTouchBegin(engine::Vector2 pos);
  void OnSingleTouchMoving(engine::Vector2 pos) { m_SingleTouchMoving.Invoke(pos); }
  void OnSingleTouchEnd(engine::Vector2 pos);
  void OnDoubleTouchBegin(engine::Vector2 pos, float dis) { m_DoubleTouchBegin.Invoke(pos, dis); }
  void OnDoubleTouchMoving(engine::Vector2 pos, float dis) { m_DoubleTouchMoving.Invoke(pos, dis); }
  void OnDoubleTouchEnd(engine::Vector2 pos, float dis) { m_DoubleTouchEnd.Invoke(pos, dis); }

  std::unique_ptr<GestureProcessor> m_gestureProcessor;
  SingleTouch m_SingleTouchBegin;
  SingleTouch m_SingleTouchMoving;
  SingleTouch m_SingleTouchEnd;
  DoubleTouch m_DoubleTouchBegin;
  DoubleTouch m_DoubleTouchMoving;
  DoubleTouch m_DoubleTouchEnd;
  Hook m_Update;
  Hook m_LateUpdate;
  bool m_isSingleTouchBegin = false;
  std::string m_allowTag;
  std::string m_forbiddenTag;
};
