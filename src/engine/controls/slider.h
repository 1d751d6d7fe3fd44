// A slider: a value between minValue and maxValue (whole numbers only with
// wholeNumbers) shown by a fill rect and a handle rect along its direction.
//
// Visuals: the fill rect's anchors span 0..normalizedValue along the axis
// (from the far end for RightToLeft and TopToBottom), or, when the fill rect
// has a Filled image, its fill amount is the normalized value; the handle
// rect's anchors sit at normalizedValue along the axis.
// Pointer: a press on the handle keeps the offset of the finger from the
// handle's centre; a press elsewhere puts the value where it was pressed.
// Dragging moves the value with the finger: the pointer position is taken
// into the handle's (else the fill's) parent rect through
// RectTransformUtility with the press camera, and its fraction along the
// rect is the normalized value. Only while active, enabled and interactable.
// Move events left/right (horizontal) or up/down (vertical) change the value
// by one step (1 with wholeNumbers, else a tenth of the range).
#pragma once

#include "engine/controls/selectable.h"
#include "engine/math/vector2.h"
#include "engine/scene/ui_event.h"

namespace engine {

class Camera;
class Image;
class RectTransform;

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
const EnumInfo& EnumInfoOf(SliderDirection);

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  OMBRIX_COMPONENT(Slider, Selectable)
  Slider();
  ~Slider() override;

  Ref<RectTransform> FillRect() const;
  void SetFillRect(const Ref<RectTransform>& rect);
  Ref<RectTransform> HandleRect() const;
  void SetHandleRect(const Ref<RectTransform>& rect);
  SliderDirection Direction() const noexcept { return m_direction; }
  void SetDirection(SliderDirection direction);

  float MinValue() const noexcept { return m_minValue; }
  // Re-clamps the value (raising onValueChanged when that changes it).
  void SetMinValue(float value);
  float MaxValue() const noexcept { return m_maxValue; }
  void SetMaxValue(float value);
  bool WholeNumbers() const noexcept { return m_wholeNumbers; }
  void SetWholeNumbers(bool whole);

  // Rounded with wholeNumbers.
  float Value() const;
  // Clamped to the range (rounded with wholeNumbers); raises onValueChanged
  // when the value changes.
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  // The value as a fraction 0..1 of the range (0 for an empty range).
  float NormalizedValue() const;
  void SetNormalizedValue(float value);

  UIEvent<float>& OnValueChanged() noexcept { return m_onValueChanged; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnMove(AxisEventData& eventData) override;

  Ref<Selectable> FindSelectableOnLeft() const override;
  Ref<Selectable> FindSelectableOnRight() const override;
  Ref<Selectable> FindSelectableOnUp() const override;
  Ref<Selectable> FindSelectableOnDown() const override;

 protected:
  void OnEnable() override;
  void OnDestroy() override;

  // Places the fill and the handle for the current value.
  virtual void UpdateVisuals();

 private:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  Axis GetAxis() const noexcept;
  bool ReverseValue() const noexcept;
  float StepSize() const;
  float ClampValue(float value) const;
  void Set(float value, bool sendCallback);
  bool MayDrag() const;
  // The value under the pointer, seen through `camera`.
  void UpdateDrag(const PointerEventData& eventData, const Camera* camera);
  // The parent rect the pointer is measured in: the handle's, else the fill's.
  const RectTransform* ClickRect() const;

  Ref<RectTransform> m_fillRect;
  Ref<RectTransform> m_handleRect;
  SliderDirection m_direction = SliderDirection::LeftToRight;
  float m_minValue = 0.0f;
  float m_maxValue = 1.0f;
  bool m_wholeNumbers = false;
  float m_value = 0.0f;
  // Where on the handle the finger went down (handle-local).
  Vector2 m_offset;
  UIEvent<float> m_onValueChanged;
};

}  // namespace engine
