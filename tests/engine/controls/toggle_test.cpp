// Toggles alone and in groups: clicks, value events, the graphic's alpha.
#include "engine/controls/toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/controls/toggle_group.h"
#include "engine/pointer/input.h"
#include "engine/support/event_fixture.h"

using engine::Input;
using engine::Ref;
using engine::SceneObject;
using engine::Toggle;
using engine::ToggleGroup;

namespace {

// Builds toggles, with or without a group, and logs the value changes of all of them in one list,
// which lets the group tests check the order of changes across toggles.
class Toggles : public event_test::EventTest {
 protected:
  // A toggle at x of 100x100 with a checkmark graphic; its value changes
  // are noted as "<name>:on" / "<name>:off".
  Ref<Toggle> MakeToggle(const std::string& name, float x, ToggleGroup* group = nullptr) {
    Ref<SceneObject> obj = Box(name, {x, 0}, {100, 100});
    Ref<SceneObject> check = Box(name + "Check", obj.Get(), {0, 0}, {50, 50});
    // The checkmark lies on top of the toggle's own box; as it is no raycast target, taps are left
    // to the toggle.
    check->GetComponent<engine::Graphic>()->SetRaycastTarget(false);
    Ref<Toggle> toggle = obj->AddComponent<Toggle>();
    toggle->SetGraphic(check->GetComponent<engine::Graphic>());
    if (group) toggle->SetGroup(Ref<ToggleGroup>(group));
    // Added after the graphic and group are set, so the log holds only later changes. The name is
    // captured by copy because the parameter is gone by the time the listener runs.
    toggle->OnValueChanged().AddListener([this, name](bool on) { changes.push_back(name + (on ? ":on" : ":off")); });
    return toggle;
  }
  // Runs a frame after the press and another after the release, so that each is processed on its
  // own.
  void Tap(engine::Vector2 at) {
    Input::PressTouch(0, at);
    Frame();
    Input::ReleaseTouch(0);
    Frame();
  }
  static float Alpha(const Toggle& t) { return t.Graphic()->CanvasRendererRef().GetAlpha(); }
  // Returns the log and empties it, so each check sees only what happened since the last one.
  std::vector<std::string> Changes() { return std::exchange(changes, {}); }
  std::vector<std::string> changes;
};

TEST_F(Toggles, ATapSwitchesAndTheCheckmarkFades) {
  Ref<Toggle> toggle = MakeToggle("Sound", 0);
  EXPECT_EQ(Alpha(*toggle), 0.0f);
  Tap({50, 50});
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_EQ(Changes(), std::vector<std::string>{"Sound:on"});
  for (int i = 0; i < 10; ++i) Frame();  // 0.1 s of fade
  EXPECT_EQ(Alpha(*toggle), 1.0f);

  toggle->SetIsOnWithoutNotify(false);
  EXPECT_TRUE(Changes().empty());
  toggle->SetToggleTransition(engine::ToggleTransition::None);
  toggle->SetIsOn(true);
  // No Frame has run since the switch, so the full alpha must have been set at once.
  EXPECT_EQ(Alpha(*toggle), 1.0f) << "no fade without a transition";
  EXPECT_EQ(Changes(), std::vector<std::string>{"Sound:on"});

  toggle->SetInteractable(false);
  Tap({50, 50});
  // The toggle was on before the tap, so a tap that got through would have turned it off.
  EXPECT_TRUE(toggle->IsOn());
}

TEST_F(Toggles, AGroupKeepsOneOnUnlessItAllowsSwitchingOff) {
  Ref<ToggleGroup> group = m_root->AddComponent<ToggleGroup>();
  Ref<Toggle> a = MakeToggle("A", 0, group.Get());
  Ref<Toggle> b = MakeToggle("B", 200, group.Get());
  Frame();  // the group starts: the first toggle is switched on
  EXPECT_TRUE(a->IsOn());
  EXPECT_FALSE(b->IsOn());
  EXPECT_EQ(Changes(), std::vector<std::string>{"A:on"});

  Tap({250, 50});
  // One tap gives two events, and the toggle that loses its place reports before the new one does.
  EXPECT_EQ(Changes(), (std::vector<std::string>{"A:off", "B:on"}));
  Tap({250, 50});  // the last one on stays on, and nothing changed
  EXPECT_TRUE(b->IsOn());
  EXPECT_TRUE(Changes().empty());
  EXPECT_EQ(group->GetFirstActiveToggle().Get(), b.Get());

  group->SetAllowSwitchOff(true);
  Tap({250, 50});
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_EQ(Changes(), std::vector<std::string>{"B:off"});

  // Leaving the group: switching on no longer switches the other off.
  a->SetIsOn(true);
  b->SetGroup(nullptr);
  b->SetIsOn(true);
  // Both toggles are on now, but B has left, so the group counts only A.
  EXPECT_EQ(group->ActiveToggles().size(), 1u);
  EXPECT_TRUE(a->IsOn());

  engine::LogCapture log;
  // B is on but no longer a member. The call must log an error and leave A on, where a member's
  // notice would switch A off.
  group->NotifyToggleOn(*b);
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "is not part of ToggleGroup"));
  EXPECT_TRUE(a->IsOn());
}

TEST_F(Toggles, DestroyingAToggleOrItsGroupLeavesNoLink) {
  Ref<ToggleGroup> group = m_root->AddComponent<ToggleGroup>();
  Ref<Toggle> a = MakeToggle("A", 0, group.Get());
  Ref<Toggle> b = MakeToggle("B", 200, group.Get());
  engine::Object::DestroyImmediate(a->Owner());
  EXPECT_EQ(group->Toggles().size(), 1u);
  // Raw() reaches the toggle after its destruction. Its listener captured the fixture, so the list
  // must have been emptied.
  EXPECT_EQ(a.Raw()->OnValueChanged().ListenerCount(), 0u) << "listeners go with the toggle";
  engine::Object::DestroyImmediate(group.Get());
  b->SetIsOn(true);
  // B is the only one left on; a group that doesn't allow switching off would have held it there.
  b->SetIsOn(false);  // no group keeps it on any more
  EXPECT_FALSE(b->IsOn());
}

}  // namespace
