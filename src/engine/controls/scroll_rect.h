// A scroll view ("Engine.ScrollRect"): a content rect moved inside a
// viewport by dragging, the scroll wheel and code.
//
// Bounds: the viewport's rect (the scroll rect's own rect when no viewport
// is set) and the content's rect seen in the viewport's local space. A
// content smaller than the viewport counts as the viewport's size, grown
// away from the content's pivot, so it can only be scrolled on axes where it
// is larger.
//
// Dragging (on the axes switched on with horizontal / vertical): the content
// follows the pointer, moved by the pointer's travel since the drag began in
// the viewport's local space. Past the bounds: Unrestricted lets it go,
// Clamped stops it at the edge, Elastic lets it go with growing resistance
// and springs back after the drag with a smooth damp of `elasticity`
// seconds. After a drag with inertia the content coasts with the drag's
// velocity, which decays by decelerationRate per second
// (velocity *= decelerationRate ^ dt; below 1 unit per second it stops).
// Inertia and the elastic return run in LateUpdate on the unscaled frame
// delta. The scroll wheel moves the content by scrollDelta *
// scrollSensitivity (y down), onto the one scrolling axis when only one is
// on.
//
// Normalized positions: per axis 0 when the content's left (bottom) edge is
// at the viewport's, 1 when its right (top) edge is at the viewport's; a
// content no larger than the viewport reads 0 (1 when it is moved past the
// far edge). Setting one moves the content there and stops that axis's
// motion.
//
// OnValueChanged fires from LateUpdate with the normalized position when the
// content's position or the bounds changed since the last one (or since the
// content or viewport was set).
#pragma once

#include "engine/math/vector2.h"
#include "engine/pointer/event_interfaces.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ui_event.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  OMBRIX_COMPONENT(ScrollRect, Behaviour)
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  ScrollRect();
  ~ScrollRect() override;

  Ref<RectTransform> Content() const;
  void SetContent(const Ref<RectTransform>& content);
  Ref<RectTransform> Viewport() const;
  void SetViewport(const Ref<RectTransform>& viewport);
  bool Horizontal() const noexcept { return m_horizontal; }
  void SetHorizontal(bool on) { m_horizontal = on; }
  bool Vertical() const noexcept { return m_vertical; }
  void SetVertical(bool on) { m_vertical = on; }
  MovementType GetMovementType() const noexcept { return m_movementType; }
  void SetMovementType(MovementType type) { m_movementType = type; }
  float Elasticity() const noexcept { return m_elasticity; }
  void SetElasticity(float seconds) { m_elasticity = seconds; }
  bool Inertia() const noexcept { return m_inertia; }
  void SetInertia(bool on) { m_inertia = on; }
  float DecelerationRate() const noexcept { return m_decelerationRate; }
  // The share of velocity left after one second of coasting, 0..1; a value
  // outside is clamped with a warning naming the scroll view (a negative
  // rate would make the velocity NaN, above 1 it would grow for ever).
  void SetDecelerationRate(float rate);
  float ScrollSensitivity() const noexcept { return m_scrollSensitivity; }
  void SetScrollSensitivity(float s) { m_scrollSensitivity = s; }

  // Units per second of the content's anchored position.
  Vector2 Velocity() const noexcept { return m_velocity; }
  void SetVelocity(Vector2 v) { m_velocity = v; }
  void StopMovement() { m_velocity = Vector2{}; }

  Vector2 NormalizedPosition();
  void SetNormalizedPosition(Vector2 value);
  float HorizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 0); }
  float VerticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 1); }

  UIEvent<Vector2>& OnValueChanged() noexcept { return m_onValueChanged; }

  // The viewport, or the scroll rect's own rect; null when neither is there.
  RectTransform* ViewRect() const;
  bool IsDragging() const noexcept { return m_dragging; }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  // Drops the listeners (Lua ones hold their closures).
  void OnDestroy() override;

  // Moves the content on the axes that scroll (the others keep their value).
  virtual void SetContentAnchoredPosition(Vector2 position);
  void SetNormalizedPositionOnAxis(float value, int axis);

 private:
  struct Box {
    Vector2 min, max;
    Vector2 Size() const { return max - min; }
    friend bool operator==(const Box&, const Box&) = default;
  };

  bool IsActive() const;
  void UpdateBounds();
  // How far the content must move to be back in bounds after moving by
  // `delta`: zero inside (and always zero for Unrestricted).
  Vector2 CalculateOffset(Vector2 delta) const;
  void UpdatePrevData();

  Ref<RectTransform> m_content;
  Ref<RectTransform> m_viewport;
  bool m_horizontal = true;
  bool m_vertical = true;
  MovementType m_movementType = MovementType::Elastic;
  float m_elasticity = 0.1f;
  bool m_inertia = true;
  float m_decelerationRate = 0.135f;
  float m_scrollSensitivity = 1.0f;

  UIEvent<Vector2> m_onValueChanged;
  Vector2 m_velocity;
  bool m_dragging = false;
  bool m_scrolling = false;
  Vector2 m_pointerStartLocalCursor;
  Vector2 m_contentStartPosition;
  Box m_viewBounds;
  Box m_contentBounds;
  Box m_prevViewBounds;
  Box m_prevContentBounds;
  Vector2 m_prevPosition;
};

const EnumInfo& EnumInfoOf(ScrollRect::MovementType);

}  // namespace engine
