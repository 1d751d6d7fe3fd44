// MouseClick: the touch effects, a component singleton. A short click
// effect appears where a tap ends and a drag effect follows the finger while
// it drags, anywhere on the screen and over the UI too. Both are object
// templates taken from the asset pool (Framework::Pool::AssetPool) by name,
// shown for a while and given back.
//
// It is authored in the scene on an object named "MouseClick" that
// coincides with the UI root (m_canvasRoot) and carries a canvas drawn above
// the windows; the effects become children of that object, at the finger's
// point in the root's local space (converted with m_camera), on the layer
// "UI", their renderers sorted at the canvas's order (click) or one above it
// (drag). The object keeps its name: screen captures find it by that name to
// hide the effects while they read the frame.
//
// Lifecycle:
//   Awake    registers as the instance (SetInstance; it does not rename or
//            keep its object, unlike the base step), copies the root's local
//            scale and takes the first canvas of its object or its children.
//   Start    at the end of the first frame, makes its GestureProcessor, whose
//            obstacle test always answers false, and subscribes its one-finger
//            handlers; the processor is stepped every frame update after.
//   OnDestroy  the handlers leave the processor; every effect still shown
//            or waiting for its time goes back to the pool at once, so that
//            a scene change leaves none behind.
//
// States: idle -> (finger down) pressed -> (moved m_dragStartDistance
// pixels) dragging -> (finger up) idle; pressed -> (finger up) idle with a
// click effect where the finger lifted. A new finger-down retires a drag
// effect still shown. Effects return to the pool g_returnDelay (2) seconds
// of game time after they are retired; an effect that arrives after its
// drag ended goes back at once, never shown.
//
// The returns wait in a list stepped by the frame update, not in routines,
// so that hiding the object (a capture deactivates it) only delays them.
// An effect that arrives after this component is gone goes back at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/component_singleton.h"
#include "engine/canvas/canvas.h"
#include "engine/layout/rect_transform.h"
#include "engine/math/vector2.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "input/gesture_processor.h"

class MouseClick final : public Framework::Singleton::ComponentSingleton<MouseClick> {
  OMBRIX_COMPONENT(MouseClick, engine::Behaviour)

 public:
  // Game-time seconds an effect stays after it is retired.
  static constexpr double g_returnDelay = 2.0;
  // Sorting order of each effect above its canvas's.
  static constexpr int g_clickOrder = 0;
  static constexpr int g_dragOrder = 1;

  MouseClick();
  ~MouseClick() override;

  // Gesture handlers, subscribed to the processor.
  void SingleTouchBegin(engine::Vector2 pos);
  void SingleMoving(engine::Vector2 pos);
  void SingleTouchEnd(engine::Vector2 pos);
  // Always false: touches that start on the UI show effects too.
  bool IsObstacleUI() const { return false; }

  // The screen point in the root's local space; true when it lies strictly
  // inside the root's rectangle (false without a root, or for a point that
  // is not finite).
  bool TryGetLocalPoint(engine::Vector2 pos, engine::Vector2& local) const;

  const engine::Ref<engine::RectTransform>& canvasRoot() const noexcept { return m_canvasRoot; }
  void SetCanvasRoot(engine::Ref<engine::RectTransform> root) { m_canvasRoot = std::move(root); }
  const engine::Ref<engine::Camera>& camera() const noexcept { return m_camera; }
  void SetCamera(engine::Ref<engine::Camera> camera) { m_camera = std::move(camera); }
  const std::string& clickName() const noexcept { return m_clickName; }
  void SetClickName(std::string name) { m_clickName = std::move(name); }
  const std::string& dragName() const noexcept { return m_dragName; }
  void SetDragName(std::string name) { m_dragName = std::move(name); }
  bool openDrag() const noexcept { return m_openDrag; }
  void SetOpenDrag(bool on) noexcept { m_openDrag = on; }
  float dragStartDistance() const noexcept { return m_dragStartDistance; }
  void SetDragStartDistance(float pixels) noexcept { m_dragStartDistance = pixels; }
  float dragDeltaDistance() const noexcept { return m_dragDeltaDistance; }
  void SetDragDeltaDistance(float pixels) noexcept { m_dragDeltaDistance = pixels; }
  const engine::Ref<engine::Canvas>& canvas() const noexcept { return m_canvas; }

  bool dragging() const noexcept { return m_move; }
  // The drag effect shown; none when there is none.
  engine::Ref<engine::SceneObject> dragEffect() const;
  // The effects retired and waiting for their time.
  std::size_t pendingReturns() const noexcept { return m_returns.size(); }
  // The processor; none before the end of the first frame.
  GestureProcessor* gestureProcessor() const noexcept { return m_gestureProcessor.get(); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Return {
    engine::Ref<engine::SceneObject> effect;
    double due = 0;
  };

  void MakeProcessor();
  void CreateClickEffect(engine::Vector2 local);
  void CreateMoveEffect(engine::Vector2 local);
  // What an arriving effect does when the instance that asked is the
  // current one; otherwise it goes back at once.
  static void ClickArrived(std::uint64_t askedBy, engine::Vector2 local, engine::Ref<engine::SceneObject> go);
  static void DragArrived(std::uint64_t askedBy, engine::Vector2 local, engine::Ref<engine::SceneObject> go);
  // Layer "UI", attached under this object (world placement kept, then
  // rotation none and scale one), at (local, 0), active, sorted.
  void Show(engine::SceneObject& go, engine::Vector2 local, int order);
  void SetSortingOrder(engine::SceneObject& go, int order) const;
  // Retires the drag effect: hidden now, back in the pool after the delay.
  void RetireDrag();
  void UnloadToPool(engine::Ref<engine::SceneObject> go, double time);
  static void GiveBack(const engine::Ref<engine::SceneObject>& go);

  engine::Ref<engine::RectTransform> m_canvasRoot;
  engine::Ref<engine::Camera> m_camera;
  std::string m_clickName;
  bool m_openDrag = true;
  std::string m_dragName;
  float m_dragStartDistance = 12.0f;
  float m_dragDeltaDistance = 6.0f;
  engine::Ref<engine::Canvas> m_canvas;
  std::unique_ptr<GestureProcessor> m_gestureProcessor;
  bool m_move = false;
  engine::Vector2 m_startPos;
  engine::Vector2 m_movePos;
  engine::Ref<engine::SceneObject> m_dragGo;
  std::vector<Return> m_returns;
};
