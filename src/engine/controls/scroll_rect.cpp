/*
 * Moves a content rect within a view by drag, wheel, inertia, spring and normalized position.
 * Almost everything rests on two boxes in the view's local space, view and content, which
 * UpdateBounds measures afresh and CalculateOffset compares to find the way back to an edge.
 * Pointer handlers move the content at once, while LateUpdate adds coasting and the spring,
 * samples the drag's velocity and then raises the change event. The event depends on the position
 * and boxes saved by UpdatePrevData, so whatever calls that also decides which changes listeners
 * hear about.
 */
#include "engine/controls/scroll_rect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/base/log.h"
#include "engine/canvas/rect_transform_utility.h"
#include "engine/layout/layout_rebuilder.h"
#include "engine/layout/rect_transform.h"
#include "engine/pointer/pointer_event_data.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace engine {

// The numbers here must match the enumerators of MovementType in the header.
const EnumInfo& EnumInfoOf(ScrollRect::MovementType) {
  static const EnumInfo g_info{"Engine.ScrollRect.MovementType", {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}}};
  return g_info;
}

OMBRIX_DEFINE_TYPE(ScrollRect, "Engine.ScrollRect") {
  // The getter hands out the stored Ref as it is, while the setter goes through SetContent so that
  // the bounds and the saved state follow the new rect.
  t.Property(
      "m_content", [](const ScrollRect& s) { return s.m_content; },
      [](ScrollRect& s, Ref<RectTransform> r) { s.SetContent(r); });
  t.Property("m_horizontal", &ScrollRect::Horizontal, &ScrollRect::SetHorizontal);
  t.Property("m_vertical", &ScrollRect::Vertical, &ScrollRect::SetVertical);
  t.Property("m_movementType", &ScrollRect::GetMovementType, &ScrollRect::SetMovementType);
  t.Property("m_elasticity", &ScrollRect::Elasticity, &ScrollRect::SetElasticity);
  t.Property("m_inertia", &ScrollRect::Inertia, &ScrollRect::SetInertia);
  t.Property("m_decelerationRate", &ScrollRect::DecelerationRate, &ScrollRect::SetDecelerationRate);
  t.Property("m_scrollSensitivity", &ScrollRect::ScrollSensitivity, &ScrollRect::SetScrollSensitivity);
  t.Property(
      "m_viewport", [](const ScrollRect& s) { return s.m_viewport; },
      [](ScrollRect& s, Ref<RectTransform> r) { s.SetViewport(r); });
}

namespace {

// The critically damped spring towards `target` (no speed limit); `velocity`
// is carried from call to call. It never overshoots the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // The floor keeps the division below finite when the elasticity is 0 or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the step has passed the target, from either side. The output is then pinned to the
  // target, and the velocity becomes 0 because output equals target by that point.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = deltaTime > 0 ? (output - target) / deltaTime : 0.0f;
  }
  return output;
}

// How far the content goes for a pull of `overStretching` past the edge of a
// view of `viewSize`: less and less, never beyond the view's size.
float RubberDelta(float overStretching, float viewSize) {
  // Written as a negation so that a NaN size gives 0 too, as does an empty view, which would
  // otherwise divide by zero.
  if (!(viewSize > 0)) return 0.0f;
  // For a view of 100, a pull of 100 gives (1 - 1 / 1.55) * 100, about 35.5; the sign of the pull
  // is put back at the end.
  return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

ScrollRect::ScrollRect() = default;
ScrollRect::~ScrollRect() = default;

Ref<RectTransform> ScrollRect::Content() const { return m_content ? m_content : Ref<RectTransform>(); }
// A new content or viewport starts from where it is: no value change for
// the swap itself.
void ScrollRect::SetContent(const Ref<RectTransform>& content) {
  m_content = content;
  UpdateBounds();
  UpdatePrevData();
}
Ref<RectTransform> ScrollRect::Viewport() const { return m_viewport ? m_viewport : Ref<RectTransform>(); }
void ScrollRect::SetViewport(const Ref<RectTransform>& viewport) {
  m_viewport = viewport;
  UpdateBounds();
  UpdatePrevData();
}

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = m_viewport.Get()) return v;
  SceneObject* owner = Owner();
  return owner ? owner->GetTransform().AsRect() : nullptr;
}

bool ScrollRect::IsActive() const { return IsActiveAndEnabled() && m_content; }

// Must run after anything that moves the content or the view and before the boxes are read, since
// they are plain copies. Without a view both boxes are empty; without content only the content's
// box is.
void ScrollRect::UpdateBounds() {
  const RectTransform* view = ViewRect();
  if (!view) {
    m_viewBounds = m_contentBounds = Box{};
    return;
  }
  const Rect r = view->GetRect();
  m_viewBounds = Box{r.Min(), r.Max()};
  RectTransform* content = m_content.Get();
  if (!content) {
    m_contentBounds = Box{};
    return;
  }
  // All four corners are taken because a content rotated against the view needs the axis-aligned
  // box around them, not just two opposite corners.
  std::array<Vector3, 4> corners;
  content->GetWorldCorners(corners);
  Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vector2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
  for (const Vector3& c : corners) {
    const Vector3 p = view->InverseTransformPoint(c);
    lo = Vector2{std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = Vector2{std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // A content smaller than the view scrolls like one of the view's size,
  // grown away from its pivot (a list pinned at the top grows downwards).
  Vector2 size = hi - lo;
  Vector2 center = (lo + hi) * 0.5f;
  const Vector2 viewSize = m_viewBounds.Size();
  const Vector2 pivot = content->Pivot();
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = viewSize[axis] - size[axis];
    if (excess > 0) {
      // With a view 100 high and a content 40 high with pivot y 1, the excess is 60 and the center
      // drops by 30: the top edge stays put and the box grows downwards.
      center[axis] -= excess * (pivot[axis] - 0.5f);
      size[axis] = viewSize[axis];
    }
  }
  m_contentBounds = Box{center - size * 0.5f, center + size * 0.5f};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (m_movementType == MovementType::Unrestricted) return offset;
  const Vector2 lo = m_contentBounds.min + delta;
  const Vector2 hi = m_contentBounds.max + delta;
  // With the view at 0..100 and the content at 10..210, minOffset is -10, so the content must go
  // 10 left. The 0.001 tolerance keeps rounding errors from starting a spring.
  if (m_horizontal) {
    const float minOffset = m_viewBounds.min.x - lo.x;
    const float maxOffset = m_viewBounds.max.x - hi.x;
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (m_vertical) {
    const float minOffset = m_viewBounds.min.y - lo.y;
    const float maxOffset = m_viewBounds.max.y - hi.y;
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

// A NaN or infinite position is dropped whole. The bounds are measured again after a real move, so
// callers can rely on them afterwards.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* content = m_content.Get();
  if (!content || !Finite(position)) return;
  const Vector2 now = content->AnchoredPosition();
  if (!m_horizontal) position.x = now.x;
  if (!m_vertical) position.y = now.y;
  if (position.x != now.x || position.y != now.y) {
    content->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

void ScrollRect::UpdatePrevData() {
  m_prevPosition = m_content ? m_content->AnchoredPosition() : Vector2{};
  m_prevViewBounds = m_viewBounds;
  m_prevContentBounds = m_contentBounds;
}

// Taking the present state as the previous one means that changes made while disabled raise no
// event.
void ScrollRect::OnEnable() {
  UpdateBounds();
  UpdatePrevData();
}

void ScrollRect::OnDisable() {
  m_dragging = false;
  m_scrolling = false;
  m_velocity = Vector2{};
  if (SceneObject* owner = Owner())
    if (RectTransform* rect = owner->GetTransform().AsRect()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void ScrollRect::OnDestroy() { m_onValueChanged.RemoveAllListeners(); }

// Stops any coasting, so that the velocity sampled during the drag does not blend with an older
// motion.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { m_velocity = Vector2{}; }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  const RectTransform* view = ViewRect();
  if (!IsActive() || !view) return;
  UpdateBounds();
  m_pointerStartLocalCursor = Vector2{};
  RectTransformUtility::ScreenPointToLocalPointInRectangle(
      *view, eventData.position, eventData.pressEventCamera().Get(), m_pointerStartLocalCursor);
  // OnDrag works from this position and the starting cursor, not from the last frame, so a pull
  // against an edge does not build up an error.
  m_contentStartPosition = m_content->AnchoredPosition();
  m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  const RectTransform* view = ViewRect();
  if (!m_dragging || !IsActive() || !view) return;
  Vector2 localCursor;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position,
                                                                eventData.pressEventCamera().Get(), localCursor))
    return;
  UpdateBounds();
  Vector2 position = m_contentStartPosition + (localCursor - m_pointerStartLocalCursor);
  // Where the drag would put the content, against the bounds.
  const Vector2 offset = CalculateOffset(position - m_content->AnchoredPosition());
  // This puts the content exactly at the edge; Elastic then gives back part of the pull. Pulled
  // 100 past the left edge of a view 100 wide, offset.x is -100, and subtracting about -35.5
  // leaves the content 35.5 past the edge.
  position += offset;
  if (m_movementType == MovementType::Elastic) {
    const Vector2 viewSize = m_viewBounds.Size();
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewSize.x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewSize.y);
  }
  SetContentAnchoredPosition(position);
}

// The velocity is kept: LateUpdate coasts or springs back from it once the drag flag is off.
void ScrollRect::OnEndDrag(PointerEventData&) { m_dragging = false; }

void ScrollRect::OnScroll(PointerEventData& eventData) {
  if (!IsActive()) return;
  UpdateBounds();
  Vector2 delta = eventData.scrollDelta;
  delta.y = -delta.y;  // wheel up scrolls the content down
  if (m_vertical && !m_horizontal) {
    // The stronger wheel axis wins: on a vertical-only view, a delta of (3, -1) becomes (0, 3).
    if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (m_horizontal && !m_vertical) {
    if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  if (eventData.IsScrolling()) m_scrolling = true;
  Vector2 position = m_content->AnchoredPosition() + delta * m_scrollSensitivity;
  // Only Clamped is corrected here. Elastic may pass the edge and is pulled back by LateUpdate.
  if (m_movementType == MovementType::Clamped) position += CalculateOffset(position - m_content->AnchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
  RectTransform* content = m_content.Get();
  if (!content) return;
  UpdateBounds();
  const float dt = static_cast<float>(Time::UnscaledDeltaTime());
  Vector2 offset = CalculateOffset(Vector2{});
  // A zero frame delta skips the motion, and during a drag the pointer alone places the content.
  if (dt > 0 && !m_dragging && (offset != Vector2{} || m_velocity != Vector2{})) {
    Vector2 position = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (m_movementType == MovementType::Elastic && offset[axis] != 0) {
        float speed = m_velocity[axis];
        // Wheel input since the last LateUpdate makes the spring three times slower, so it works
        // less against the scrolling.
        const float smoothTime = m_scrolling ? m_elasticity * 3.0f : m_elasticity;
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, smoothTime, dt);
        if (std::abs(speed) < 1) speed = 0;
        m_velocity[axis] = speed;
      } else if (m_inertia) {
        // The power makes the decay independent of frame rate: at rate 0.135, a velocity of 100
        // falls to 13.5 after one second, however many frames that takes.
        m_velocity[axis] *= std::pow(m_decelerationRate, dt);
        if (std::abs(m_velocity[axis]) < 1) m_velocity[axis] = 0;
        position[axis] += m_velocity[axis] * dt;
      } else {
        m_velocity[axis] = 0;
      }
    }
    if (m_movementType == MovementType::Clamped) {
      // The boxes still describe the content where it was before this step, so the offset is asked
      // for the planned travel.
      offset = CalculateOffset(position - content->AnchoredPosition());
      position += offset;
    }
    SetContentAnchoredPosition(position);
  }
  if (dt > 0 && m_dragging && m_inertia) {
    // Needs the position saved before this frame's UpdatePrevData below; after it the difference
    // would be zero. The blend softens jumps: at dt 0.02 the velocity goes a fifth of the way to
    // the new one.
    const Vector2 newVelocity = (content->AnchoredPosition() - m_prevPosition) / dt;
    m_velocity = Vector2::Lerp(m_velocity, newVelocity, dt * 10.0f);
  }
  if (!(m_viewBounds == m_prevViewBounds) || !(m_contentBounds == m_prevContentBounds) ||
      content->AnchoredPosition() != m_prevPosition) {
    // Saved before the listeners run, so a listener that moves the content is noticed in the next
    // LateUpdate instead of being lost.
    UpdatePrevData();
    m_onValueChanged.Invoke(NormalizedPosition());
  }
  m_scrolling = false;
}

Vector2 ScrollRect::NormalizedPosition() { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }

void ScrollRect::SetNormalizedPosition(Vector2 value) {
  SetNormalizedPositionOnAxis(value.x, 0);
  SetNormalizedPositionOnAxis(value.y, 1);
}

namespace {

float NormalizedOnAxis(float viewMin, float viewSize, float contentMin, float contentSize) {
  // Nothing is hidden here, and dividing by the difference would blow up. Otherwise, a view at
  // 0..100 over a content at -50..150 gives 50 / 100 = 0.5.
  if (contentSize - viewSize <= 0.0001f) return viewMin > contentMin + 0.001f ? 1.0f : 0.0f;
  return (viewMin - contentMin) / (contentSize - viewSize);
}

}  // namespace

float ScrollRect::HorizontalNormalizedPosition() {
  UpdateBounds();
  return NormalizedOnAxis(m_viewBounds.min.x, m_viewBounds.Size().x, m_contentBounds.min.x, m_contentBounds.Size().x);
}

float ScrollRect::VerticalNormalizedPosition() {
  UpdateBounds();
  return NormalizedOnAxis(m_viewBounds.min.y, m_viewBounds.Size().y, m_contentBounds.min.y, m_contentBounds.Size().y);
}

// Writes the position directly, so it also moves an axis whose scrolling is switched off, and
// values outside 0..1 are not clamped. With 100 units hidden and the view starting at 0, a value
// of 0.25 puts the content's near edge at -25. Changes of 0.01 or less are ignored and leave the
// velocity alone.
void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
  RectTransform* content = m_content.Get();
  if (!content || !std::isfinite(value)) return;
  UpdateBounds();
  const float hidden = m_contentBounds.Size()[axis] - m_viewBounds.Size()[axis];
  const float contentMin = m_viewBounds.min[axis] - value * hidden;
  const float change = contentMin - m_contentBounds.min[axis];
  if (std::abs(change) > 0.01f) {
    Vector2 position = content->AnchoredPosition();
    position[axis] += change;
    content->SetAnchoredPosition(position);
    m_velocity[axis] = 0;
    UpdateBounds();
  }
}

void ScrollRect::SetDecelerationRate(float rate) {
  if (std::isfinite(rate) && rate >= 0.0f && rate <= 1.0f) {
    m_decelerationRate = rate;
    return;
  }
  // NaN and infinity keep the current rate, as they have no nearest valid value; 1.5 becomes 1 and
  // -0.2 becomes 0.
  const float clamped = std::isfinite(rate) ? std::clamp(rate, 0.0f, 1.0f) : m_decelerationRate;
  Log::Warning("ScrollRect '" + (Owner() ? Owner()->Name() : std::string("?")) + "': deceleration rate " +
               std::to_string(rate) + " is outside 0..1; using " + std::to_string(clamped));
  m_decelerationRate = clamped;
}

}  // namespace engine
