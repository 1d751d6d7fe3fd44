// The touch effects: click and drag effects from the asset pool, placed at
// the finger, sorted above the canvas and given back after their time on
// the simulated clock, also when the component goes with a scene change.
#include "input/mouse_click.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/asset_manager.h"
#include "content/asset_pool.h"
#include "core/app.h"
#include "core/manifest_mapping_config.h"
#include "engine/assets/bundle_writer.h"
#include "engine/platform/application.h"
#include "engine/render/sprite_renderer.h"
#include "input_fixture.h"
#include "support/temp_dir.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using Framework::Pool::AssetPool;

const char* const kClick = "res/fx/click.prefab";
const char* const kDrag = "res/fx/drag.prefab";

class MouseClickTest : public input_test::InputTest {
 protected:
  MouseClickTest() {
    std::filesystem::create_directories(m_dir / "content" / "res");
    engine::Application::Configure({(m_dir / "content").string(), (m_dir / "data").string()});
    engine::Device::SetScreenSize(1000, 2000);  // configuring set the default size
    App::Init(engine::MakeRef<AppInfo>());
    // Each effect has a renderer on its root and one on a child.
    const char* const effect = R"({"name": "%s", "components": [{"type": "Engine.SpriteRenderer"}],
        "children": [{"name": "Glow", "components": [{"type": "Engine.SpriteRenderer"}]}]})";
    engine::BundleWriter writer("res/fx.ombrix");
    writer.Add("assets/res/fx/click.prefab", Bytes(Format(effect, "Click")));
    writer.Add("assets/res/fx/drag.prefab", Bytes(Format(effect, "Drag")));
    const std::vector<std::uint8_t> bundle = writer.Finish();
    std::ofstream(m_dir / "content" / "res" / "fx.ombrix", std::ios::binary)
        .write(reinterpret_cast<const char*>(bundle.data()), static_cast<std::streamsize>(bundle.size()));
    App::SetManifestMapping(Framework::IO::ManifestMappingConfig::Parse(
        R"({"data": {"res/fx/click.prefab": "res/fx.ombrix", "res/fx/drag.prefab": "res/fx.ombrix"}})"));

    // The effects' object over the whole root, drawn by its own canvas at 100.
    m_object = SceneObject::Create("MouseClick", m_canvas.Get());
    m_object->SetActive(false);
    Ref<engine::RectTransform> rect = m_object->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin(Vector2::Zero());
    rect->SetAnchorMax(Vector2::One());
    rect->SetSizeDelta(Vector2::Zero());
    Ref<engine::Canvas> canvas = m_object->AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(100);
    m_click = m_object->AddComponent<MouseClick>();
    m_click->SetCanvasRoot(m_canvas->GetComponent<engine::RectTransform>());
    m_click->SetClickName(kClick);
    m_click->SetDragName(kDrag);
    m_object->SetActive(true);
    // Made after the effects' component, so a load it asks for in a frame
    // completes later in that frame.
    Framework::OmbrixAsset::AssetManager::instance();
    Frames(1);  // the processor is made at the end of the first frame
  }
  ~MouseClickTest() override {
    App::Reset();
    engine::Application::Reset();
  }

  static std::string Format(const char* pattern, const char* name) {
    char text[512];
    std::snprintf(text, sizeof text, pattern, name);
    return text;
  }
  static std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

  // The instances of a pool name now idle in the pool.
  static std::size_t Idle(const char* name) {
    Ref<AssetPool::AB> record = AssetPool::instance()->Find(name);
    return record ? record->pool().size() : 0;
  }
  // The effects shown under the component's object, as "Name@x,y".
  std::string Shown() const {
    std::string out;
    for (const Ref<SceneObject>& child : m_object->Children()) {
      if (!child->ActiveSelf()) continue;
      const engine::Vector3 p = child->GetTransform().LocalPosition();
      out += " " + child->Name() + "@" + input_test::Pos({p.x, p.y});
    }
    return out;
  }
  void RunUntil(double seconds) {
    while (engine::Time::TimeSinceStart() < seconds - 1e-9) Frames(1);
  }

  testing_support::TempDir m_dir;
  Ref<SceneObject> m_object;
  Ref<MouseClick> m_click;
};

TEST_F(MouseClickTest, TapShowsAClickEffectAboveTheCanvasAndGivesItBackTwoSecondsLater) {
  EXPECT_EQ(MouseClick::instance().Get(), m_click.Get());
  EXPECT_EQ(m_object->Name(), "MouseClick");  // kept: captures look it up by name
  Replay(R"({"frame": 1, "touches": [{"id": 0, "phase": "Began", "x": 300, "y": 300}]}
{"frame": 2, "touches": [{"id": 0, "phase": "Ended"}]})",
         2);
  // The root fills the 1000x2000 screen around its centre.
  ASSERT_EQ(Shown(), " res/fx/click.prefab@(-200,-700)");
  const Ref<SceneObject> effect = m_object->Child(0);
  const double shownAt = engine::Time::TimeSinceStart();
  EXPECT_EQ(effect->Layer(), 5);
  EXPECT_EQ(effect->Child(0)->Layer(), 5);
  EXPECT_EQ(effect->GetComponent<engine::SpriteRenderer>()->SortingOrder(), 100);
  EXPECT_EQ(effect->Child(0)->GetComponent<engine::SpriteRenderer>()->SortingOrder(), 100);

  RunUntil(shownAt + 1.75);
  EXPECT_EQ(Idle(kClick), 0u);
  Frames(1);
  EXPECT_EQ(Idle(kClick), 1u);
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(m_click->pendingReturns(), 0u);

  // The next tap reuses the instance.
  Replay(R"({"frame": 1, "touches": [{"id": 0, "phase": "Began", "x": 500, "y": 1000}]}
{"frame": 2, "touches": [{"id": 0, "phase": "Ended"}]})",
         2);
  EXPECT_EQ(Shown(), " res/fx/click.prefab@(0,0)");
  EXPECT_EQ(m_object->Child(0).Get(), effect.Get());
}

struct EffectCase {
  const char* name;
  bool openDrag;
  const char* replay;
  // The effects shown while the finger is still down (after frame 3), then
  // just after it lifted (after frame 5).
  const char* whileDown;
  const char* afterLift;
};

const EffectCase kEffectCases[] = {
    {"ElevenPixelsIsATap", true,
     R"({"frame": 1, "touches": [{"id": 0, "phase": "Began", "x": 300, "y": 300}]}
{"frame": 2, "touches": [{"id": 0, "phase": "Moved", "x": 311, "y": 300}]}
{"frame": 4, "touches": [{"id": 0, "phase": "Ended"}]})",
     "", " res/fx/click.prefab@(-189,-700)"},
    {"DragEffectFollowsTheFingerAndHidesOnLift", true,
     R"({"frame": 1, "touches": [{"id": 0, "phase": "Began", "x": 300, "y": 300}]}
{"frame": 2, "touches": [{"id": 0, "phase": "Moved", "x": 312, "y": 300}]}
{"frame": 3, "touches": [{"id": 0, "phase": "Moved", "x": 330, "y": 340}]}
{"frame": 4, "touches": [{"id": 0, "phase": "Ended"}]})",
     " res/fx/drag.prefab@(-170,-660)", ""},
    {"DragOffMakesEveryLiftAClick", false,
     R"({"frame": 1, "touches": [{"id": 0, "phase": "Began", "x": 300, "y": 300}]}
{"frame": 2, "touches": [{"id": 0, "phase": "Moved", "x": 400, "y": 300}]}
{"frame": 4, "touches": [{"id": 0, "phase": "Ended"}]})",
     "", " res/fx/click.prefab@(-100,-700)"},
    {"TouchesOutsideTheRootShowNothing", true,
     R"({"frame": 1, "touches": [{"id": 0, "phase": "Began", "x": 1200, "y": 300}]}
{"frame": 2, "touches": [{"id": 0, "phase": "Moved", "x": 1300, "y": -50}]}
{"frame": 3, "touches": [{"id": 1, "phase": "Began", "x": 400, "y": 400}]}
{"frame": 4, "touches": [{"id": 0, "phase": "Ended"}, {"id": 1, "phase": "Ended"}]}
{"frame": 5, "touches": [{"id": 2, "phase": "Began", "x": 1000, "y": 1000}]}
{"frame": 6, "touches": [{"id": 2, "phase": "Ended"}]})",
     "", ""},
};

class EffectCases : public MouseClickTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(EffectCases, ShowTheEffectsOfTheGesture) {
  m_click->SetOpenDrag(GetParam().openDrag);
  Replay(GetParam().replay, 3);
  EXPECT_EQ(Shown(), GetParam().whileDown);
  Frames(3);
  EXPECT_EQ(Shown(), GetParam().afterLift);
  EXPECT_FALSE(m_click->dragging());
  Frames(10);  // 2.5 s: everything is back
  EXPECT_EQ(m_object->ChildCount(), 0u);
  EXPECT_EQ(m_click->pendingReturns(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Gestures, EffectCases, ::testing::ValuesIn(kEffectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MouseClickTest, DragEffectsArrivingLateOrOutlivedAreGivenBack) {
  // The drag ends before its effect has loaded: it goes back unseen.
  m_click->SingleTouchBegin({300, 300});
  m_click->SingleMoving({340, 300});
  m_click->SingleTouchEnd({340, 300});
  Frames(2);
  EXPECT_EQ(m_object->ChildCount(), 0u);
  EXPECT_EQ(Idle(kDrag), 1u);

  // A drag effect still shown when a finger goes down again is retired:
  // hidden at once, back after two seconds.
  m_click->SingleTouchBegin({300, 300});
  m_click->SingleMoving({340, 300});
  ASSERT_TRUE(m_click->dragEffect());
  EXPECT_EQ(m_click->dragEffect()->GetComponent<engine::SpriteRenderer>()->SortingOrder(), 101);
  m_click->SingleTouchBegin({600, 600});
  EXPECT_FALSE(m_click->dragEffect());
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(m_click->pendingReturns(), 1u);
  Frames(9);
  EXPECT_EQ(Idle(kDrag), 1u);
  EXPECT_EQ(m_click->pendingReturns(), 0u);
}

TEST_F(MouseClickTest, HidingTheObjectDelaysTheReturnsAndASceneChangeGivesEverythingBack) {
  Replay(R"({"frame": 1, "touches": [{"id": 0, "phase": "Began", "x": 300, "y": 300}]}
{"frame": 2, "touches": [{"id": 0, "phase": "Ended"}]})",
         2);
  ASSERT_EQ(m_object->ChildCount(), 1u);
  // A capture hides the object for a while: the effect is kept, not lost.
  m_object->SetActive(false);
  Frames(12);
  EXPECT_EQ(Idle(kClick), 0u);
  m_object->SetActive(true);
  Frames(1);
  EXPECT_EQ(Idle(kClick), 1u);

  // The component goes with the scene while an effect is shown and the
  // first drag effect is still loading.
  Replay(R"({"frame": 1, "touches": [{"id": 0, "phase": "Began", "x": 300, "y": 300}]}
{"frame": 2, "touches": [{"id": 0, "phase": "Ended"}]})",
         2);
  ASSERT_EQ(m_object->ChildCount(), 1u);
  const Ref<SceneObject> click = m_object->Child(0);
  m_click->SingleTouchBegin({300, 300});
  m_click->SingleMoving({340, 300});
  m_engine.GetScene().Change();
  EXPECT_FALSE(MouseClick::hasInstance());
  EXPECT_TRUE(click.IsAlive());
  EXPECT_EQ(Idle(kClick), 1u);
  Frames(2);
  EXPECT_EQ(Idle(kDrag), 1u);
}

}  // namespace
