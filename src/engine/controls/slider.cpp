/*
 * Maps a value in a range to the anchors of a fill and a handle, and maps drags and moves back to
 * a value. Set clamps, stores, redraws and then notifies, while UpdateVisuals turns the normalised
 * value into anchors. UpdateDrag goes the reverse way, from a screen point to a fraction of the
 * rect that contains the handle or the fill. Moves along the slider's axis change the value when
 * the finders name no neighbour, and otherwise reach the base class.
 */
#include "engine/controls/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform_utility.h"
#include "engine/layout/rect_transform.h"
#include "engine/pointer/axis_event_data.h"
#include "engine/pointer/pointer_event_data.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

namespace engine {

const EnumInfo& EnumInfoOf(SliderDirection) {
  static const EnumInfo g_info{"Engine.Slider.Direction",
                               {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}}};
  return g_info;
}

OMBRIX_DEFINE_TYPE(Slider, "Engine.Slider") {
  t.Property(
      "m_fillRect", [](const Slider& s) { return s.m_fillRect; },
      [](Slider& s, Ref<RectTransform> r) { s.SetFillRect(r); });
  t.Property(
      "m_handleRect", [](const Slider& s) { return s.m_handleRect; },
      [](Slider& s, Ref<RectTransform> r) { s.SetHandleRect(r); });
  t.Property("m_direction", &Slider::Direction, &Slider::SetDirection);
  t.Property("m_minValue", &Slider::MinValue, &Slider::SetMinValue);
  t.Property("m_maxValue", &Slider::MaxValue, &Slider::SetMaxValue);
  t.Property("m_wholeNumbers", &Slider::WholeNumbers, &Slider::SetWholeNumbers);
  t.Property(
      "m_value", [](const Slider& s) { return s.m_value; }, [](Slider& s, float v) { s.SetValueWithoutNotify(v); });
}

namespace {

// The rect transform of the rect's parent, when the rect is not the
// slider's own (which cannot move inside itself).
const RectTransform* ContainerOf(const Ref<RectTransform>& rect, const Transform& own) {
  // Null tells callers not to drive the rect: it is unset, is the slider's own, has no parent, or
  // its parent has no rect to measure anchors against.
  const RectTransform* r = rect.Get();
  if (!r || r == &own) return nullptr;
  const Ref<Transform> parent = r->Parent();
  const Transform* p = parent.Get();
  return p ? p->AsRect() : nullptr;
}

// Callers pass Slider::Axis cast to int, so Horizontal has to stay 0 and Vertical non-zero.
float& AxisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

Slider::Slider() = default;
Slider::~Slider() = default;

Ref<RectTransform> Slider::FillRect() const { return m_fillRect ? m_fillRect : Ref<RectTransform>(); }
void Slider::SetFillRect(const Ref<RectTransform>& rect) {
  m_fillRect = rect;
  UpdateVisuals();
}
Ref<RectTransform> Slider::HandleRect() const { return m_handleRect ? m_handleRect : Ref<RectTransform>(); }
void Slider::SetHandleRect(const Ref<RectTransform>& rect) {
  m_handleRect = rect;
  UpdateVisuals();
}

void Slider::SetDirection(SliderDirection direction) {
  if (m_direction == direction) return;
  m_direction = direction;
  UpdateVisuals();
}

void Slider::SetMinValue(float value) {
  if (m_minValue == value) return;
  m_minValue = value;
  // Clamping may change the value, and listeners hear of it when it does. UpdateVisuals still has
  // to follow, as Set returns early for an unchanged value whose fraction has moved: with 5 in 0
  // to 10, a minimum of 4 takes the fraction from 0.5 to 1/6.
  Set(m_value, true);
  UpdateVisuals();
}
void Slider::SetMaxValue(float value) {
  if (m_maxValue == value) return;
  m_maxValue = value;
  Set(m_value, true);
  UpdateVisuals();
}
void Slider::SetWholeNumbers(bool whole) {
  if (m_wholeNumbers == whole) return;
  m_wholeNumbers = whole;
  Set(m_value, true);
  UpdateVisuals();
}

float Slider::Value() const { return m_wholeNumbers ? std::nearbyint(m_value) : m_value; }

float Slider::NormalizedValue() const {
  // Guards the division against an empty range. The tolerance grows with the bounds: 1000000 to
  // 1000000.5 differs by 0.5, under the tolerance of 1, and counts as empty.
  if (std::fabs(m_maxValue - m_minValue) <= 1e-6f * std::max({1.0f, std::fabs(m_minValue), std::fabs(m_maxValue)}))
    return 0.0f;
  return Clamp01((Value() - m_minValue) / (m_maxValue - m_minValue));
}

void Slider::SetNormalizedValue(float value) { SetValue(m_minValue + (m_maxValue - m_minValue) * Clamp01(value)); }

Slider::Axis Slider::GetAxis() const noexcept {
  return m_direction == SliderDirection::LeftToRight || m_direction == SliderDirection::RightToLeft ? Axis::Horizontal
                                                                                                    : Axis::Vertical;
}
bool Slider::ReverseValue() const noexcept {
  return m_direction == SliderDirection::RightToLeft || m_direction == SliderDirection::TopToBottom;
}
float Slider::StepSize() const { return m_wholeNumbers ? 1.0f : (m_maxValue - m_minValue) * 0.1f; }

float Slider::ClampValue(float value) const {
  // As a clamp that tests the minimum first, so that an inverted range
  // gives the minimum.
  float v = value < m_minValue ? m_minValue : (value > m_maxValue ? m_maxValue : value);
  if (m_wholeNumbers) v = std::nearbyint(v);
  return v;
}

void Slider::Set(float value, bool sendCallback) {
  // NaN fails every ordering test, so ClampValue would pass it through, and as it never equals
  // itself it would be stored and announced at each call.
  if (std::isnan(value)) {
    Log::Warning(DebugName() + ": a slider value that is not a number (NaN) is ignored");
    return;
  }
  const float clamped = ClampValue(value);
  // Ends the recursion when a listener sets the same value again. Below, field and visuals are
  // current before listeners run, so they read the new value.
  if (m_value == clamped) return;
  m_value = clamped;
  UpdateVisuals();
  if (sendCallback) m_onValueChanged.Invoke(clamped);
}

void Slider::UpdateVisuals() {
  if (!Owner()) return;
  const int axis = static_cast<int>(GetAxis());
  const float n = NormalizedValue();
  const Transform& own = GetTransform();
  if (ContainerOf(m_fillRect, own)) {
    RectTransform& fill = *m_fillRect;
    Vector2 anchorMin{0.0f, 0.0f};
    Vector2 anchorMax{1.0f, 1.0f};
    Ref<engine::Image> image = fill.GetComponent<engine::Image>();
    // A Filled image keeps full anchors and is trimmed by its fill amount. Otherwise the anchors
    // do it: at n = 0.3 the fill covers 0 to 0.3, or 0.7 to 1 when reversed, and stays fully
    // stretched on the other axis.
    if (image && image->GetType() == ImageType::Filled) {
      image->SetFillAmount(n);
    } else if (ReverseValue()) {
      AxisOf(anchorMin, axis) = 1.0f - n;
    } else {
      AxisOf(anchorMax, axis) = n;
    }
    fill.SetAnchorMin(anchorMin);
    fill.SetAnchorMax(anchorMax);
  }
  if (ContainerOf(m_handleRect, own)) {
    Vector2 anchorMin{0.0f, 0.0f};
    Vector2 anchorMax{1.0f, 1.0f};
    // Both anchors meet in one point, so the handle is placed along the axis, not stretched: n =
    // 0.25 puts it at 0.25, or at 0.75 when reversed.
    AxisOf(anchorMin, axis) = AxisOf(anchorMax, axis) = ReverseValue() ? 1.0f - n : n;
    m_handleRect->SetAnchorMin(anchorMin);
    m_handleRect->SetAnchorMax(anchorMax);
  }
}

const RectTransform* Slider::ClickRect() const {
  if (!Owner()) return nullptr;
  const Transform& own = GetTransform();
  // The handle's container comes first, so a drag is measured along the same rect the handle's
  // anchors use.
  if (const RectTransform* handle = ContainerOf(m_handleRect, own)) return handle;
  return ContainerOf(m_fillRect, own);
}

bool Slider::MayDrag() const { return IsActiveAndEnabled() && IsInteractable(); }

void Slider::UpdateDrag(const PointerEventData& eventData, const Camera* camera) {
  const RectTransform* clickRect = ClickRect();
  const int axis = static_cast<int>(GetAxis());
  if (!clickRect) return;
  const Rect rect = clickRect->GetRect();
  const float length = AxisOf(rect.Size(), axis);
  // Written as a negation so that a NaN length leaves too, before the division.
  if (!(length > 0.0f)) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*clickRect, eventData.position, camera, local)) return;
  // Makes the point count from the rect's corner; taking off the grab offset then keeps the handle
  // under the pointer as it was grabbed. With a length of 200, a point at 55 and an offset of 5,
  // the fraction is 0.25, which in 0 to 10 gives 2.5, or 7.5 reversed.
  local = local - rect.Position();
  const float fraction = Clamp01(AxisOf(local - m_offset, axis) / length);
  SetNormalizedValue(ReverseValue() ? 1.0f - fraction : fraction);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  if (!MayDrag()) return;
  Selectable::OnPointerDown(eventData);
  // Cleared first, otherwise the offset of an earlier grab would shift a press beside the handle.
  m_offset = {};
  const Ref<Camera> enterCamera = eventData.enterEventCamera();
  const Ref<Camera> pressCamera = eventData.pressEventCamera();
  const RectTransform* handle = m_handleRect.Get();
  // A press on the handle only remembers where it was grabbed and leaves the value alone; a press
  // elsewhere moves the value there at once.
  if (handle && ContainerOf(m_handleRect, GetTransform()) &&
      RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position, enterCamera.Get())) {
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.position, pressCamera.Get(), local))
      m_offset = local;
  } else {
    UpdateDrag(eventData, pressCamera.Get());
  }
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (!MayDrag()) return;
  UpdateDrag(eventData, eventData.pressEventCamera().Get());
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

// The value changes only for a move along the slider's axis whose finder returns none; other moves
// go to the base class. Since the step is negated in reversed directions, a right move on
// RightToLeft lowers the value.
void Slider::OnMove(AxisEventData& eventData) {
  if (!IsActiveAndEnabled() || !IsInteractable()) {
    Selectable::OnMove(eventData);
    return;
  }
  const bool horizontal = GetAxis() == Axis::Horizontal;
  const float step = StepSize();
  const float up = ReverseValue() ? -step : step;  // towards the far end
  switch (eventData.moveDir) {
    case MoveDirection::Left:
      if (horizontal && !FindSelectableOnLeft()) return SetValue(Value() - up);
      break;
    case MoveDirection::Right:
      if (horizontal && !FindSelectableOnRight()) return SetValue(Value() + up);
      break;
    case MoveDirection::Up:
      if (!horizontal && !FindSelectableOnUp()) return SetValue(Value() + up);
      break;
    case MoveDirection::Down:
      if (!horizontal && !FindSelectableOnDown()) return SetValue(Value() - up);
      break;
    case MoveDirection::None:
      break;
  }
  Selectable::OnMove(eventData);
}

// Automatic navigation along the slider's own axis changes the value instead.
Ref<Selectable> Slider::FindSelectableOnLeft() const {
  // Only Automatic is cut off; an Explicit neighbour on the axis, or one found in Horizontal mode,
  // still wins over changing the value.
  if (GetNavigation().m_mode == NavigationMode::Automatic && GetAxis() == Axis::Horizontal) return {};
  return Selectable::FindSelectableOnLeft();
}
Ref<Selectable> Slider::FindSelectableOnRight() const {
  if (GetNavigation().m_mode == NavigationMode::Automatic && GetAxis() == Axis::Horizontal) return {};
  return Selectable::FindSelectableOnRight();
}
Ref<Selectable> Slider::FindSelectableOnUp() const {
  if (GetNavigation().m_mode == NavigationMode::Automatic && GetAxis() == Axis::Vertical) return {};
  return Selectable::FindSelectableOnUp();
}
Ref<Selectable> Slider::FindSelectableOnDown() const {
  if (GetNavigation().m_mode == NavigationMode::Automatic && GetAxis() == Axis::Vertical) return {};
  return Selectable::FindSelectableOnDown();
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brings the stored value into range without telling listeners; UpdateVisuals is called as well
  // because Set skips it for an unchanged value.
  Set(m_value, false);
  UpdateVisuals();
}

void Slider::OnDestroy() {
  m_onValueChanged.RemoveAllListeners();
  Selectable::OnDestroy();
}

}  // namespace engine
