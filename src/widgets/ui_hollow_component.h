// Framework.UI.UIHollowComponent: a mask that covers its rectangle (a guided
// step's dimming layer, usually the whole screen) except for a rectangular
// hole around one target element, and lets the clicks inside the target
// through to it.
//
// The hole. SetTarget(rect) measures the target's rectangle once: the
// axis-aligned box of its four world corners in the space of the mask's own
// rect transform (taken when the mask awakes) becomes the hole's corners.
// The mask does not follow its target: after the target moved or changed
// size, UpdateTarget() measures it again. SetTarget(min, max) sets the
// corners directly; the same corners again change nothing (the graphic is
// not dirtied). Without a target (none given, or the target destroyed)
// the corners are zero, a warning names the mask, and the mask is one
// unbroken quad.
//
// The mesh. Both corners zero: the graphic's ordinary quad. Otherwise eight
// vertices in the graphic's colour, the rectangle's corners 0 top-left,
// 1 top-right, 2 bottom-right, 3 bottom-left and the hole's 4..7 in the
// same order, joined by the eight triangles (4 0 1) (4 1 5) (5 1 2)
// (5 2 6) (6 2 3) (6 3 7) (7 3 0) (7 0 4): a frame around the hole.
//
// The clicks. The mask is a raycast filter: without a live target it takes
// every raycast; with one it takes only points outside the target's current
// rectangle on screen (edges count as inside), so a click in the target's
// rectangle reaches what lies under the mask there. The test follows the
// target's live rectangle while the drawn hole stays where it was measured.
#pragma once

#include "engine/canvas/maskable_graphic.h"
#include "engine/layout/rect_transform.h"
#include "engine/math/vector3.h"

namespace Framework::UI {

class UIHollowComponent : public engine::MaskableGraphic, public engine::ICanvasRaycastFilter {
  OMBRIX_COMPONENT(UIHollowComponent, engine::MaskableGraphic)
  UIHollowComponent();
  ~UIHollowComponent() override;

  // Requests a refresh, keeps the target (none clears it) and RefreshView().
  void SetTarget(const engine::Ref<engine::RectTransform>& target);
  // The hole's corners in the mask's local space.
  void SetTarget(const engine::Vector3& targetMin, const engine::Vector3& targetMax);
  // Requests a refresh and RefreshView(): measures the target again.
  void UpdateTarget();
  // Measures the hole when a refresh was requested (and clears the request).
  void RefreshView();

  const engine::Ref<engine::RectTransform>& target() const noexcept { return m_target; }
  engine::Vector3 targetMin() const noexcept { return m_targetMin; }
  engine::Vector3 targetMax() const noexcept { return m_targetMax; }

  void OnPopulateMesh(engine::VertexHelper& vh) override;
  bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::RectTransform> m_target;
  engine::Vector3 m_targetMin;
  engine::Vector3 m_targetMax;
  bool m_canRefresh = true;
  engine::Ref<engine::Transform> m_cacheTrans;
};

}  // namespace Framework::UI
