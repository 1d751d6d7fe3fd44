// The click catcher: which objects hear a replayed tap, in which order, for
// its target lists, stacked catchers and handlers on parents.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/controls/button.h"
#include "engine/support/event_fixture.h"
#include "ui/reference_component.h"
#include "widgets/ui_penetrate_event.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using event_test::Events;
using Framework::UI::UIPenetrateEvent;

// Buttons "Like" at (100, 100) and "Share" at (400, 100), 200x100 each, and
// a panel at (100, 300) whose button sits on the panel while its icon takes
// the taps; catchers over the whole screen are made by each case.
class PenetrateEvent : public event_test::EventTest {
 public:  // for the tables of cases
  PenetrateEvent() {
    like = MakeButton("Like", {100, 100});
    share = MakeButton("Share", {400, 100});
    Ref<SceneObject> panel = Box("Panel", m_root.Get(), {100, 300}, {200, 100}, false);
    Note(*panel->AddComponent<engine::Button>(), "Panel");
    Box("Icon", panel.Get(), {0, 0}, {200, 100});
  }
  // The name serves both as the object's name and as the prefix of its records, so a button made
  // as "Like" is heard as "Like:click".
  Ref<SceneObject> MakeButton(const std::string& name, Vector2 at) {
    Ref<SceneObject> obj = Box(name, at, {200, 100});
    Note(*obj->AddComponent<engine::Button>(), name);
    return obj;
  }
  // The listener copies the name because the parameter may refer to a temporary, as with the
  // literal "Panel", which is gone when the click comes. It also holds the fixture, so a click
  // writes into the event list of the test that is running.
  void Note(engine::Button& button, const std::string& name) {
    button.OnClick().AddListener([this, name] { m_events.push_back(name + ":click"); });
  }
  // Catchers made in one test stay in the scene, one above the other, until they are destroyed.
  // The distinct suffix ":onClick" keeps a catcher's record apart from a button's ":click".
  Ref<UIPenetrateEvent> Catcher(const std::string& name, std::vector<Ref<engine::RectTransform>> targets = {}) {
    Ref<UIPenetrateEvent> catcher =
        Box(name, m_root.Get(), {0, 0}, {800, 600}, false)->AddComponent<UIPenetrateEvent>();
    catcher->SetColor(engine::Color(1, 1, 1, 0));
    catcher->SetTarget(std::move(targets));
    catcher->onClick().AddListener([this, name] { m_events.push_back(name + ":onClick"); });
    return catcher;
  }
  // A null object gives a null reference, which the target lists may hold. The cast is unchecked,
  // so the object passed in must have a RectTransform as its transform.
  static Ref<engine::RectTransform> RectOf(const Ref<SceneObject>& obj) {
    return obj ? Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(&obj->GetTransform()))
               : Ref<engine::RectTransform>();
  }

  Ref<SceneObject> like;
  Ref<SceneObject> share;
};

TEST_F(PenetrateEvent, TapsReachTheObjectBelowAndTheExemptedTargetsDirectly) {
  struct Case {
    const char* name;
    // A function instead of a ready list, because the targets are objects of the running fixture;
    // the loop passes *this, and for that the members it reads are public.
    std::function<std::vector<Ref<engine::RectTransform>>(PenetrateEvent&)> targets;
    Vector2 at;
    Events heard;
  };
  const auto none = [](PenetrateEvent&) { return std::vector<Ref<engine::RectTransform>>{}; };
  // The missing entry stands first on purpose: the lookup has to pass over it and still find Share
  // behind it.
  const auto exemptShare = [](PenetrateEvent& t) { return std::vector{Ref<engine::RectTransform>(), RectOf(t.share)}; };
  // A list with only missing entries is not the same as an empty one. With the empty list a tap at
  // (150, 150) gives "Like:click" and "Catcher:onClick"; with this one the catcher stays out and
  // Like alone is heard.
  const auto onlyMissing = [](PenetrateEvent&) { return std::vector{Ref<engine::RectTransform>()}; };
  const std::vector<Case> cases = {
      {"no targets, over a button: the button first, then the catcher",
       none,
       {150, 150},
       {"Like:click", "Catcher:onClick"}},
      {"no targets, over nothing", none, {700, 500}, {"Catcher:onClick"}},
      {"a handler on the parent of the object below is not searched", none, {150, 350}, {"Catcher:onClick"}},
      {"an exempted target gets its click directly", exemptShare, {450, 150}, {"Share:click"}},
      {"beside the exempted target", exemptShare, {150, 150}, {"Like:click", "Catcher:onClick"}},
      {"only missing targets: the catcher takes nothing", onlyMissing, {150, 150}, {"Like:click"}},
      {"only missing targets, over nothing", onlyMissing, {700, 500}, {}},
  };
  for (const Case& c : cases) {
    Ref<UIPenetrateEvent> catcher = Catcher("Catcher", c.targets(*this));
    EXPECT_EQ(TapAndTake(c.at), c.heard) << c.name;
    // Without this the next case would run with two catchers on top of each other and hear an
    // extra onClick.
    engine::Object::DestroyImmediate(catcher->Owner());
  }
}

// A catcher passes the click on before it reports its own. The tap meets Upper, made last, which
// hands it to Lower, which hands it to Like; the records are then written on the way back up.
TEST_F(PenetrateEvent, StackedCatchersHandTheClickDownTheStack) {
  Catcher("Lower");
  Catcher("Upper");
  EXPECT_EQ(TapAndTake({150, 150}), (Events{"Like:click", "Lower:onClick", "Upper:onClick"}));
}

TEST_F(PenetrateEvent, AScriptsClickGoesToWhatIsUnderItsPosition) {
  Ref<UIPenetrateEvent> catcher = Catcher("Catcher");
  Ref<engine::PointerEventData> data = engine::MakeRef<engine::PointerEventData>(m_system.Get());
  // Only the position is filled in, and no tap runs through the event system. Share must therefore
  // be found from (450, 150) alone, inside its span of 400 to 600 by 100 to 200.
  data->position = {450, 150};
  catcher->OnPointerClick(*data);
  EXPECT_EQ(Take(), (Events{"Share:click", "Catcher:onClick"}));
}

TEST_F(PenetrateEvent, ExportsUnderItsReferenceSuffix) {
  // The leading "@" does not appear in the exported name: "@guide" becomes "guide" plus the suffix
  // "PenEvent".
  Ref<UIPenetrateEvent> catcher = Catcher("@guide");
  EXPECT_EQ(Framework::UI::ReferenceComponent::GetName(*catcher), "guidePenEvent");
}

}  // namespace
