// Slider values: clamping, whole numbers, fill and handle anchors, and the
// value under a pointer.
#include "engine/controls/slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/base/log.h"
#include "engine/canvas/image.h"
#include "engine/pointer/axis_event_data.h"
#include "engine/pointer/input.h"
#include "engine/support/event_fixture.h"

using engine::Input;
using engine::RectTransform;
using engine::Ref;
using engine::SceneObject;
using engine::Slider;
using engine::SliderDirection;
using engine::Vector2;

namespace {

// A slider at (100, 100) of 400x100 with a fill area and a handle area that
// cover it, each holding its rect.
class Sliders : public event_test::EventTest {
 protected:
  Sliders() {
    Ref<SceneObject> obj = Box("Slider", {100, 100}, {400, 100});
    Ref<SceneObject> fillArea = Box("Fill Area", obj.Get(), {0, 0}, {400, 100}, false);
    Ref<SceneObject> handleArea = Box("Handle Area", obj.Get(), {0, 0}, {400, 100}, false);
    fill = Box("Fill", fillArea.Get(), {0, 0}, {0, 0})->GetComponent<RectTransform>();
    handle = Box("Handle", handleArea.Get(), {0, 0}, {20, 0})->GetComponent<RectTransform>();
    slider = obj->AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    slider->OnValueChanged().AddListener([this](float v) { values.push_back(v); });
  }
  Ref<Slider> slider;
  Ref<RectTransform> fill, handle;
  std::vector<float> values;
};

TEST_F(Sliders, ValuesAreClampedRoundedAndShownByFillAndHandle) {
  slider->SetMaxValue(10);
  struct Case {
    float set;
    bool whole;
    float value, normalized;
  };
  const Case cases[] = {
      {2.5f, false, 2.5f, 0.25f}, {-3, false, 0, 0},
      {12, false, 10, 1},         {2.5f, true, 2, 0.2f},  // halves round to even
      {3.5f, true, 4, 0.4f},      {std::numeric_limits<float>::infinity(), false, 10, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    slider->SetWholeNumbers(c.whole);
    slider->SetValueWithoutNotify(5.0f);
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->Value(), c.value);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), c.normalized);
    EXPECT_EQ(fill->AnchorMax(), Vector2(c.normalized, 1));
    EXPECT_EQ(handle->AnchorMin(), Vector2(c.normalized, 0));
  }
  slider->SetWholeNumbers(false);

  // Reversed and vertical directions anchor from the far end / on y.
  slider->SetValue(2);
  slider->SetDirection(SliderDirection::RightToLeft);
  EXPECT_EQ(fill->AnchorMin(), Vector2(0.8f, 0));
  EXPECT_EQ(fill->AnchorMax(), Vector2(1, 1));
  slider->SetDirection(SliderDirection::BottomToTop);
  EXPECT_EQ(handle->AnchorMin(), Vector2(0, 0.2f));

  // A filled image shows the value by its fill amount instead.
  Ref<engine::Image> image = fill->Owner()->AddComponent<engine::Image>();
  image->SetType(engine::ImageType::Filled);
  slider->SetValue(7);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.7f);

  // Not a number: refused, said so, nothing sent.
  values.clear();
  engine::LogCapture log;
  slider->SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(slider->Value(), 7);
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "Slider 'Slider'"));
  EXPECT_TRUE(values.empty());

  // A shrinking range re-clamps and tells.
  slider->SetMaxValue(5);
  EXPECT_EQ(values, std::vector<float>{5});
}

TEST_F(Sliders, APressAndADragSetTheValueUnderTheFinger) {
  struct Case {
    SliderDirection direction;
    Vector2 press;
    float normalized;
  };
  const Case cases[] = {
      {SliderDirection::LeftToRight, {200, 150}, 0.25f},
      {SliderDirection::RightToLeft, {200, 150}, 0.75f},
      {SliderDirection::TopToBottom, {300, 175}, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    slider->SetDirection(c.direction);
    slider->SetValueWithoutNotify(0.5f);
    Input::PressTouch(0, c.press);
    Frame();
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), c.normalized);
    Input::ReleaseTouch(0);
    Frame();
  }

  // The drag follows the finger (no drag threshold for sliders).
  slider->SetDirection(SliderDirection::LeftToRight);
  slider->SetValueWithoutNotify(0.0f);
  values.clear();
  Input::PressTouch(0, {140, 150});
  Frame();
  Input::MoveTouch(0, {142, 150});
  Frame();
  Input::MoveTouch(0, {400, 150});
  Frame();
  Input::ReleaseTouch(0);
  Frame();
  EXPECT_EQ(values, (std::vector<float>{0.1f, 0.105f, 0.75f}));

  // Pressing the handle keeps the finger's offset from its centre: no jump.
  // The handle now sits at 0.75 (x 400); press 5 px right of its centre.
  values.clear();
  Input::PressTouch(0, {405, 150});
  Frame();
  EXPECT_TRUE(values.empty());
  Input::MoveTouch(0, {445, 150});
  Frame();
  Input::ReleaseTouch(0);
  Frame();
  EXPECT_EQ(values, std::vector<float>{0.85f});

  slider->SetInteractable(false);
  Input::PressTouch(0, {150, 150});
  Frame();
  Input::ReleaseTouch(0);
  Frame();
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.85f);
}

TEST_F(Sliders, MovesAlongItsAxisStepTheValue) {
  slider->SetMaxValue(10);
  slider->SetValue(5);
  engine::AxisEventData move(m_system.Get());
  move.moveDir = engine::MoveDirection::Right;
  slider->OnMove(move);
  EXPECT_FLOAT_EQ(slider->Value(), 6);
  slider->SetWholeNumbers(true);
  move.moveDir = engine::MoveDirection::Left;
  slider->OnMove(move);
  slider->OnMove(move);
  EXPECT_FLOAT_EQ(slider->Value(), 4);
}

}  // namespace
