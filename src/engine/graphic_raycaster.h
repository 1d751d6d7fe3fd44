// The raycaster of a canvas: which graphics of the canvas a pointer hits.
// It carries its settings and the camera events are seen through; the
// raycast itself arrives with the event system.
#pragma once

#include "engine/behaviour.h"
#include "engine/field.h"

namespace engine {

class Camera;
class Canvas;

enum class BlockingObjects { None = 0, TwoD = 1, ThreeD = 2, All = 3 };
const EnumInfo& EnumInfoOf(BlockingObjects);

class GraphicRaycaster : public Behaviour {
  OMBRIX_COMPONENT(GraphicRaycaster, Behaviour)
  GraphicRaycaster() = default;

  bool IgnoreReversedGraphics() const noexcept { return m_ignoreReversedGraphics; }
  void SetIgnoreReversedGraphics(bool on) noexcept { m_ignoreReversedGraphics = on; }
  engine::BlockingObjects BlockingObjects() const noexcept { return m_blockingObjects; }
  void SetBlockingObjects(engine::BlockingObjects b) noexcept { m_blockingObjects = b; }

  // The canvas on this object (empty when none).
  Ref<Canvas> GetCanvas() const;
  // The camera pointer positions are seen through: none for a screen-space
  // overlay canvas (screen pixels are world units), the canvas's camera for
  // screen-space camera, and for world space its camera or else the main
  // camera.
  Ref<Camera> EventCamera() const;

 private:
  bool m_ignoreReversedGraphics = true;
  engine::BlockingObjects m_blockingObjects = engine::BlockingObjects::None;
};

}  // namespace engine
