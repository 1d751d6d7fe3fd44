// The raycaster of a canvas: which graphics of the canvas a pointer hits.
//
// Raycast tries the graphics of its canvas's draw batch (Canvas::
// GraphicsInHierarchyOrder) that are raycast targets and are active and
// enabled (a graphic without a mesh, and a Mask's graphic that is not shown,
// still take raycasts), whose own Raycast (the rect less padding, and the
// raycast filters) takes the point, and that no enabled Mask or RectMask2D
// of their draw batch on their object or above clips at the point: the part
// of a graphic a mask clips away is not hit. A graphic under a nested
// canvas that has a raycaster of its own, or below one that has, is left to
// the innermost such raycaster. With
// IgnoreReversedGraphics a graphic whose front faces away from the event
// camera (or from the screen, for overlay) is passed over. Hits come front
// first: the highest Depth() first. A point outside the event camera's pixel
// rect hits nothing, nor does a graphic behind the camera. A hidden canvas,
// or none, hits nothing. Blocking objects are kept as a setting: there is
// no 2D or 3D physics that could block.
#pragma once

#include "engine/pointer/base_raycaster.h"
#include "engine/scene/field.h"

namespace engine {

class Camera;
class Canvas;

enum class BlockingObjects { None = 0, TwoD = 1, ThreeD = 2, All = 3 };
const EnumInfo& EnumInfoOf(BlockingObjects);

class GraphicRaycaster : public BaseRaycaster {
  OMBRIX_COMPONENT(GraphicRaycaster, BaseRaycaster)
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
  Ref<Camera> EventCamera() const override;

  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
  // An overlay canvas: its sorting order (overlay canvases sort above every
  // camera); otherwise 0, and the camera depth decides.
  int SortOrderPriority() const override;
  int RenderOrderPriority() const override;

 private:
  bool m_ignoreReversedGraphics = true;
  engine::BlockingObjects m_blockingObjects = engine::BlockingObjects::None;
};

}  // namespace engine
