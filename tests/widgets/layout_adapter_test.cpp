// The background and backdrop adapters against UI roots of several shapes.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/layout/rect_transform.h"
#include "ui/ui_manager.h"
#include "widgets/ui_bg_adapt.h"
#include "widgets/ui_offset.h"
#include "widgets/widgets_fixture.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;

// Call Root before Part: without an explicit parent, Part hangs its object under `root`, which is
// null until then.
class AdapterTest : public ::testing::Test, protected widgets_test::AppFixture {
 protected:
  // A window manager whose UI root is `root` units large.
  void Root(Vector2 size) {
    Ref<SceneObject> obj = SceneObject::Create("UIRoot");
    obj->AddComponent<engine::RectTransform>()->SetSizeDelta(size);
    for (const char* layer : {"Background", "Default", "Popup", "Top"})
      SceneObject::Create(layer, obj.Get())->AddComponent<engine::RectTransform>();
    Framework::UI::UIManager::AttachTo(*obj);
    root = obj;
  }
  // An inactive object of `size` under the root, so fields can be set first.
  Ref<SceneObject> Part(const std::string& name, Vector2 size, SceneObject* parent = nullptr) {
    Ref<SceneObject> obj = SceneObject::Create(name, parent ? parent : root.Get());
    obj->SetActive(false);
    Ref<engine::RectTransform> rect = obj->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    // Anchors in the corner and an offset of (30, 40) differ from the centred values the
    // background test expects, so that test passes only if the adapter really wrote them.
    rect->SetAnchoredPosition({30, 40});
    rect->SetSizeDelta(size);
    return obj;
  }
  static Ref<engine::RectTransform> RectOf(SceneObject& obj) { return obj.GetComponent<engine::RectTransform>(); }

  // Ten frames a second: one RunFrame advances time by 0.1 s, and the backdrop's expected
  // positions are worked out from that step.
  engine::Engine eng{engine::EngineConfig{10.0}};
  Ref<SceneObject> root;
};

struct BgCase {
  const char* name;
  Vector2 root;
  bool sameScale, adaptX, adaptY;
  Vector2 size;
};

class BgAdapt : public AdapterTest, public ::testing::WithParamInterface<BgCase> {};

TEST_P(BgAdapt, FitsTheBackgroundToTheRootOnce) {
  const BgCase& k = GetParam();
  Root(k.root);
  Ref<SceneObject> bg = Part("Bg", {1280, 720});
  bg->AddComponent<Framework::UI::UIBgAdapt>()->SetMode(k.sameScale, k.adaptX, k.adaptY);
  // No frame runs between this and the checks, so the fit has to be finished when activation
  // returns.
  bg->SetActive(true);
  Ref<engine::RectTransform> rect = RectOf(*bg);
  EXPECT_NEAR(rect->Size().x, k.size.x, 0.01f);
  EXPECT_NEAR(rect->Size().y, k.size.y, 0.01f);
  EXPECT_EQ(rect->AnchorMin(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(rect->AnchoredPosition(), Vector2(0, 0));
}

// With sameScale the larger of the two ratios scales both axes, and 2 units are added to each.
// WideCovers: 1600 / 1280 = 1.25 beats 720 / 720 = 1, giving 1600 x 900 and then 1602 x 902.
// TallCovers: 1920 / 720 = 2.667 beats 1080 / 1280. Without sameScale, adaptX and adaptY each put
// the root's length on their own axis, and an axis whose flag is off keeps its 1280 or 720.
INSTANTIATE_TEST_SUITE_P(
    Cases, BgAdapt,
    ::testing::Values(BgCase{"WideCovers", {1600, 720}, true, false, false, {1602, 902}},
                      BgCase{"WideTakesTheWidth", {1600, 720}, false, true, false, {1600, 720}},
                      BgCase{"TallCovers", {1080, 1920}, true, false, false, {1280 * 1920 / 720.0f + 2, 1922}},
                      BgCase{"TallStretches", {1080, 1920}, false, true, true, {1080, 1920}},
                      BgCase{"SquareCovers", {1000, 1000}, true, false, false, {1280 * 1000 / 720.0f + 2, 1002}},
                      BgCase{"SquareKeepsItsSize", {1000, 1000}, false, false, false, {1280, 720}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdapterTest, TheBackdropCoversTheDiagonalAndWrapsTilesWithoutAGap) {
  Root({1280, 720});
  Ref<SceneObject> row = Part("Row", {0, 0});
  std::vector<Ref<engine::RectTransform>> tiles;
  for (const char* name : {"A", "B", "C"}) tiles.push_back(RectOf(*Part(name, {512, 512}, row.Get())));
  // The tiles are switched on while their row is still inactive, so nothing runs before the offset
  // component has its list, tile size and speed.
  for (const auto& t : tiles) t->Owner()->SetActive(true);
  Ref<UIOffset> offset = row->AddComponent<UIOffset>();
  offset->SetList(tiles);
  offset->SetTiledSize({512, 512});
  offset->SetOffsetSpeed({1000, 10});
  row->SetActive(true);
  eng.RunFrame();  // Start, then the first step of 0.1 s
  // The diagonal of 1280 x 720 (1468.6) needs 3 tile steps on each axis.
  EXPECT_EQ(offset->texSize(), Vector2(1536, 1536));
  EXPECT_EQ(tiles[2]->Size(), Vector2(1536, 1536));
  // The list was reversed: C at the origin, then B and A to its left.
  EXPECT_FLOAT_EQ(tiles[2]->AnchoredPosition().x, 100);
  // One step is 1000 x 0.1 = 100 units, and neighbouring tiles stand one full width of 1536 apart.
  EXPECT_FLOAT_EQ(tiles[1]->AnchoredPosition().x, 100 - 1536);
  EXPECT_FLOAT_EQ(tiles[0]->AnchoredPosition().x, 100 - 3072);
  // After 2.4 s the front tile has passed 1.5 x 1536 and went behind A.
  for (int i = 0; i < 23; ++i) eng.RunFrame();
  EXPECT_EQ(offset->list().front().Get(), tiles[1].Get());
  EXPECT_EQ(offset->list().back().Get(), tiles[2].Get());
  EXPECT_NEAR(tiles[2]->AnchoredPosition().x, tiles[0]->AnchoredPosition().x - 1536, 1e-2);
  // 10 units a second for 2.4 s.
  EXPECT_NEAR(tiles[2]->AnchoredPosition().y, 24, 1e-3) << "y moves without wrapping";
  // The row always covers [-1.5, 1.5] tile widths around the origin.
  for (int i = 0; i < 100; ++i) {
    // The 100 frames move the row by 10000 units, which takes it through six more wraps.
    eng.RunFrame();
    float lo = 1e9f, hi = -1e9f;
    for (const auto& t : tiles) lo = std::min(lo, t->AnchoredPosition().x), hi = std::max(hi, t->AnchoredPosition().x);
    ASSERT_LE(lo, -1536 * 0.5f) << "frame " << i;
    ASSERT_GE(hi, 0) << "frame " << i;
    // Three tiles span two steps, 2 x 1536 = 3072. A wrap that placed a tile relative to anything
    // but its neighbour would change this distance by the overshoot and open a gap or an overlap.
    ASSERT_NEAR(hi - lo, 3072, 1e-2) << "frame " << i;
  }
}

TEST_F(AdapterTest, WithoutTilesTheBackdropStaysStill) {
  Root({1280, 720});
  // Capturing starts before the row is activated, so a warning given on activation is caught as
  // well as one from the first frame.
  engine::LogCapture log;
  Ref<SceneObject> row = Part("Row", {0, 0});
  // The speed is not zero, so standing still is due to the missing tile list alone.
  row->AddComponent<UIOffset>()->SetOffsetSpeed({100, 0});
  row->SetActive(true);
  eng.RunFrame();
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "the backdrop stays still"));
}

}  // namespace
