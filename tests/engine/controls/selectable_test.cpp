// Selectable states and Button clicks, from event records and from touches
// fed through Input.
#include "engine/controls/selectable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/controls/button.h"
#include "engine/pointer/execute_events.h"
#include "engine/pointer/input.h"
#include "engine/scene/time.h"
#include "engine/support/event_fixture.h"

using engine::Button;
using engine::Color;
using engine::EventTriggerType;
using engine::ExecuteEvents;
using engine::Input;
using engine::PointerEventData;
using engine::Ref;
using engine::SceneObject;
using engine::SelectionState;

namespace {

// Drives buttons in two ways: Send hands an event straight to an object, while the touch tests go
// through Input and Frame. The click counter is shared by all buttons that MakeButton creates.
class Selectables : public event_test::EventTest {
 protected:
  // A button at (100, 100) of 200x100 whose clicks are counted.
  Ref<Button> MakeButton(const std::string& name = "OK") {
    Ref<SceneObject> obj = Box(name, {100, 100}, {200, 100});
    Ref<Button> button = obj->AddComponent<Button>();
    button->OnClick().AddListener([this] { ++clicks; });
    return button;
  }
  // Executes a single event type on the target without any touch or Frame, so a test picks the
  // exact sequence of events itself.
  void Send(SceneObject& target, EventTriggerType type) {
    PointerEventData data(m_system.Get());
    data.position = {150, 150};
    ExecuteEvents::Execute(&target, data, type);
  }
  int clicks = 0;
};

TEST_F(Selectables, StatesFollowThePointerAndTintTheTargetGraphic) {
  Ref<Button> button = MakeButton();
  engine::ColorBlock colors;
  colors.m_highlightedColor = {1, 0, 0, 1};
  colors.m_pressedColor = {0, 1, 0, 1};
  colors.m_selectedColor = {0, 0, 1, 1};
  colors.m_disabledColor = {0.25f, 0.25f, 0.25f, 0.5f};
  colors.m_colorMultiplier = 2;  // clamped colours are the renderer's business: the tint is doubled
  // With no fade the tint is complete as soon as the state changes, so the steps below can check
  // it without running a frame.
  colors.m_fadeDuration = 0;
  button->SetColors(colors);
  SceneObject& obj = *button->Owner();
  const engine::CanvasRenderer& renderer = button->TargetGraphic()->CanvasRendererRef();

  struct Step {
    EventTriggerType event;
    SelectionState state;
    Color tint;
  };
  // The multiplier applies to alpha too, so {1, 0, 0, 1} is shown as {2, 0, 0, 2}. After PointerUp
  // the pointer is still over the button, yet the state is Selected: selection outranks
  // highlighting, and so PointerExit changes nothing.
  const Step steps[] = {
      {EventTriggerType::PointerEnter, SelectionState::Highlighted, {2, 0, 0, 2}},
      {EventTriggerType::PointerDown, SelectionState::Pressed, {0, 2, 0, 2}},  // and selects it
      {EventTriggerType::PointerUp, SelectionState::Selected, {0, 0, 2, 2}},
      {EventTriggerType::PointerExit, SelectionState::Selected, {0, 0, 2, 2}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(engine::EventTriggerTypeName(step.event));
    Send(obj, step.event);
    EXPECT_EQ(button->CurrentSelectionState(), step.state);
    EXPECT_EQ(renderer.GetColor(), step.tint);
  }
  EXPECT_EQ(m_system->CurrentSelectedGameObject().Get(), &obj);

  button->SetInteractable(false);  // deselects
  EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Disabled);
  // The disabled colour doubled: 0.25 becomes 0.5 and the alpha of 0.5 becomes 1.
  EXPECT_EQ(renderer.GetColor(), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
  EXPECT_FALSE(m_system->CurrentSelectedGameObject());

  button->SetInteractable(true);
  button->SetEnabled(false);  // disabling shows Normal at once
  EXPECT_EQ(renderer.GetColor(), Color::White());
  EXPECT_EQ(button->TargetGraphic()->Color(), Color::White()) << "the graphic's own colour stays";
}

TEST_F(Selectables, ATintFadesOverTheFadeDurationInUnscaledTime) {
  Ref<Button> button = MakeButton();
  engine::ColorBlock colors;
  colors.m_pressedColor = {0, 0, 0, 1};
  colors.m_fadeDuration = 0.5f;
  button->SetColors(colors);
  engine::Time::SetTimeScale(0);  // fades ignore the time scale
  Send(*button->Owner(), EventTriggerType::PointerDown);
  const engine::CanvasRenderer& renderer = button->TargetGraphic()->CanvasRendererRef();
  Frame();
  const float partway = renderer.GetColor().r;
  // The pressed colour has a red of 0, so a value strictly between 0 and 1 shows that the fade has
  // begun but neither jumped to its end nor stood still with the stopped time scale.
  EXPECT_GT(partway, 0.0f);
  EXPECT_LT(partway, 1.0f);
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_EQ(renderer.GetColor(), (Color{0, 0, 0, 1}));
  // The time scale is static state that outlives the button, so it is set back rather than left at
  // 0 for code that runs later.
  engine::Time::SetTimeScale(1);
}

TEST_F(Selectables, ButtonClicksOnlyWhileItCanBeUsed) {
  struct Case {
    const char* name;
    std::function<void(Button&)> setup;
    // Clicks expected from one activation; the loop activates the button twice, by pointer and by
    // submit.
    int clicks;
  };
  const Case cases[] = {
      {"usable", [](Button&) {}, 1},
      {"not interactable", [](Button& b) { b.SetInteractable(false); }, 0},
      {"disabled", [](Button& b) { b.SetEnabled(false); }, 0},
      {"inactive", [](Button& b) { b.Owner()->SetActive(false); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<Button> button = MakeButton(c.name);
    c.setup(*button);
    // The counter belongs to the fixture, so it has to restart for each row's button.
    clicks = 0;
    // Calling the handler directly skips the hit test and event dispatch, so the button itself has
    // to refuse when it can't be used. The temporary event data lives until the end of the
    // statement, which covers the call.
    button->OnPointerClick(*engine::MakeRef<PointerEventData>(m_system.Get()));
    EXPECT_EQ(clicks, c.clicks);
    button->OnSubmit(*engine::MakeRef<engine::BaseEventData>(m_system.Get()));
    // The counter is not reset between the two calls, so a usable button has reached 2 here and
    // the others are still at 0.
    EXPECT_EQ(clicks, 2 * c.clicks);
    // Every row puts its button in the same place, so the old one is removed before the next is
    // made.
    engine::Object::DestroyImmediate(button->Owner());
  }
}

TEST_F(Selectables, ReplayedTouchesClickAButtonWhereTheyLift) {
  Ref<Button> button = MakeButton();
  Ref<engine::PointerEventData> seen;
  // Fetches the pointer data from inside the click, so that the position can be compared with
  // where touch 0 lifted.
  button->OnClick().AddListener([&] { seen = m_module->GetPointerData(0); });

  // Tap inside: one click, at the touch's position.
  Input::PressTouch(0, {120, 110});
  // Press and release each get a frame of their own; the Pressed state is observable only between
  // them.
  Frame();
  EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Pressed);
  Input::ReleaseTouch(0);
  Frame();
  EXPECT_EQ(clicks, 1);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->position, engine::Vector2(120, 110));
  EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Selected);

  // Pressed inside, lifted outside: no click; a press elsewhere deselects.
  Input::PressTouch(0, {150, 150});
  Frame();
  // The button covers x 100 to 300 and y 100 to 200, so the finger is well outside when it lifts.
  Input::MoveTouch(0, {500, 500});
  Frame();
  Input::ReleaseTouch(0);
  Frame();
  // Still the one click from the first tap.
  EXPECT_EQ(clicks, 1);
  Input::PressTouch(1, {600, 50});
  Frame();
  Input::ReleaseTouch(1);
  Frame();
  EXPECT_EQ(button->CurrentSelectionState(), SelectionState::Normal);

  // A button that is not interactable ignores a tap.
  button->SetInteractable(false);
  Input::PressTouch(0, {150, 150});
  Frame();
  Input::ReleaseTouch(0);
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(Selectables, MovesNavigateToTheNearestSelectableInThatDirection) {
  Ref<Button> left = MakeButton("Left");
  // All three buttons share the same y range, with Left ending at x 300, Right starting at 400 and
  // Far at 700. Right is therefore nearest to Left, and nothing lies above.
  Ref<SceneObject> rightObj = Box("Right", {400, 100}, {100, 100});
  Ref<Button> right = rightObj->AddComponent<Button>();
  Ref<SceneObject> farObj = Box("Far", {700, 100}, {50, 100});
  farObj->AddComponent<Button>();
  EXPECT_EQ(left->FindSelectableOnRight().Get(), right.Get());
  EXPECT_EQ(right->FindSelectableOnLeft().Get(), left.Get());
  EXPECT_FALSE(left->FindSelectableOnUp());

  m_system->SetSelectedGameObject(left->Owner());
  // The move starts from the selected object, which is why Left is selected first.
  m_module->SendMoveEvent({1, 0});
  EXPECT_EQ(m_system->CurrentSelectedGameObject().Get(), rightObj.Get());

  right->SetInteractable(false);  // skipped
  // With Right out of the running, the search goes on to Far instead of coming back empty.
  EXPECT_EQ(left->FindSelectableOnRight()->Owner(), farObj.Get());
}

}  // namespace
