// The hollow mask of guided steps and the empty graphic: what they draw
// and which object each replayed tap reaches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/canvas/canvas.h"
#include "engine/support/event_fixture.h"
#include "widgets/empty_graphic.h"
#include "widgets/ui_hollow_component.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using event_test::Events;
using Framework::UI::UIHollowComponent;

// A screen of 800x600 with a button of 200x100 at (300, 200) and another
// element at (50, 50), under a full-screen mask whose pivot is its centre
// (so its local space runs from (-400, -300) to (400, 300)). Clicks are
// noted as "<object>:PointerClick".
class HollowMask : public event_test::EventTest {
 protected:
  // The mask is created after the other two and under the same root, so it lies over both. Without
  // a hole it would take each tap meant for them.
  HollowMask() {
    button = Box("Button", {300, 200}, {200, 100});
    other = Box("Other", {50, 50}, {100, 100});
    Ref<SceneObject> maskObject = Box("Mask", m_root.Get(), {400, 300}, {800, 600}, false);
    // The position (400, 300) is where the pivot goes, so a centred pivot makes the 800x600 mask
    // span the whole screen and puts its local origin at the screen's centre.
    RectOf(*maskObject)->SetPivot({0.5f, 0.5f});
    mask = maskObject->AddComponent<UIHollowComponent>();
    mask->SetColor(engine::Color(0, 0, 0, 0.6f));
    // The mask listens too, so a blocked tap shows up as "Mask:PointerClick" instead of as an
    // empty list.
    for (SceneObject* obj : {button.Get(), other.Get(), maskObject.Get()})
      Listen(*obj, {engine::EventTriggerType::PointerClick});
    Frame();
  }
  // The cast is unchecked: pass an object whose transform is a RectTransform, as the boxes here
  // have.
  static Ref<engine::RectTransform> RectOf(SceneObject& obj) {
    return Ref<engine::RectTransform>(static_cast<engine::RectTransform*>(&obj.GetTransform()));
  }
  // The mask's vertices as "(x,y)" and its triangles, after a canvas update.
  std::string Mesh() {
    // Vertices are rebuilt during a canvas update. Without forcing one, the renderer would still
    // hold the mesh from before the last change of target.
    engine::Canvas::ForceUpdateCanvases();
    std::string text;
    for (const engine::UIVertex& v : mask->CanvasRendererRef().Vertices())
      text += "(" + Num(v.position.x) + "," + Num(v.position.y) + ")";
    text += " |";
    for (int i : mask->CanvasRendererRef().Indices()) text += " " + std::to_string(i);
    return text;
  }
  // Truncates toward zero, so a fraction vanishes: 0.9 and -0.9 both print as 0. Expected meshes
  // therefore need whole coordinates.
  static std::string Num(float f) { return std::to_string(static_cast<int>(f)); }

  engine::LogCapture log;
  Ref<SceneObject> button;
  Ref<SceneObject> other;
  Ref<UIHollowComponent> mask;
};

// Clockwise from the bottom left, as two triangles that share the diagonal from vertex 0 to vertex
// 2.
const std::string kFullQuad = "(-400,-300)(-400,300)(400,300)(400,-300) | 0 1 2 2 3 0";
// Vertices 0 to 3 are the outer corners and 4 to 7 the hole's, both clockwise from the top left.
// Two triangles fill each side: 4 0 1 and 4 1 5 the top, then right, bottom and left. No triangle
// joins three hole corners, so the hole stays undrawn.
const std::string kFrameIndices = " | 4 0 1 4 1 5 5 1 2 5 2 6 6 2 3 6 3 7 7 3 0 7 0 4";

TEST_F(HollowMask, TheHoleIsMeasuredFromTheTargetAndDrawnAsAFrame) {
  EXPECT_EQ(Mesh(), kFullQuad) << "no target: an unbroken quad";

  mask->SetTarget(RectOf(*button));
  // The button covers (300, 200) to (500, 300) on the screen. Less the mask's centre (400, 300),
  // that is (-100, -100) to (100, 0) in the mask's local space.
  EXPECT_TRUE(mask->targetMin() == Vector3(-100, -100, 0));
  EXPECT_TRUE(mask->targetMax() == Vector3(100, 0, 0));
  EXPECT_EQ(Mesh(), "(-400,300)(400,300)(400,-300)(-400,-300)(-100,0)(100,0)(100,-100)(-100,-100)" + kFrameIndices);
  // Every vertex in the mask's colour, with zero UVs.
  for (const engine::UIVertex& v : mask->CanvasRendererRef().Vertices()) {
    EXPECT_EQ(v.color, engine::Color32(engine::Color(0, 0, 0, 0.6f)));
    EXPECT_TRUE(v.uv0.Equals({}));
  }

  // Corners given directly; zero corners are the full quad again.
  mask->SetTarget(Vector3(-10, -20, 0), Vector3(30, 40, 0));
  EXPECT_EQ(Mesh(), "(-400,300)(400,300)(400,-300)(-400,-300)(-10,40)(30,40)(30,-20)(-10,-20)" + kFrameIndices);
  mask->SetTarget(Vector3::Zero(), Vector3::Zero());
  EXPECT_EQ(Mesh(), kFullQuad);
}

TEST_F(HollowMask, OnlyTapsInsideTheTargetReachIt) {
  mask->SetTarget(RectOf(*button));
  struct Case {
    const char* where;
    Vector2 at;
    const char* reaches;
  };
  // The edges belong to the hole: x = 300 and the corner (500, 300) still reach the button, while
  // 299 and 301 are one unit outside. The last point lies on Other, which covers 50 to 150 on both
  // axes, yet the mask keeps the tap because Other is not the target.
  const std::vector<Case> cases = {
      {"the hole's middle", {400, 250}, "Button:PointerClick"},
      {"its left edge", {300, 250}, "Button:PointerClick"},
      {"its top-right corner", {500, 300}, "Button:PointerClick"},
      {"just left of it", {299, 250}, "Mask:PointerClick"},
      {"just above it", {400, 301}, "Mask:PointerClick"},
      {"over the other element", {100, 100}, "Mask:PointerClick"},
  };
  for (const Case& c : cases) EXPECT_EQ(TapAndTake(c.at), Events{c.reaches}) << c.where;
}

TEST_F(HollowMask, TheSameCornersAgainLeaveTheGraphicClean) {
  mask->SetTarget(RectOf(*button));
  // Setting the target dirtied the mesh. This update clears the flag, so the checks below see just
  // what the later calls do.
  engine::Canvas::ForceUpdateCanvases();
  ASSERT_FALSE(mask->IsVerticesDirty());
  mask->SetTarget(Vector3(-100, -100, 0), Vector3(100, 0, 0));
  // Corners given directly do not drop the target: the button is measured again and yields the
  // same corners. Had the target been lost, the mask would fall back to the full quad and be
  // dirty.
  mask->UpdateTarget();
  EXPECT_FALSE(mask->IsVerticesDirty());
  EXPECT_FALSE(mask->IsMaterialDirty());
  // One changed coordinate, the top edge from 0 to 1, is enough for a rebuild.
  mask->SetTarget(Vector3(-100, -100, 0), Vector3(100, 1, 0));
  EXPECT_TRUE(mask->IsVerticesDirty());
}

TEST_F(HollowMask, AMovedTargetIsOpenWhereItIsButDrawnWhereItWasMeasured) {
  mask->SetTarget(RectOf(*button));
  const std::string measured = Mesh();
  // The button now covers (100, 400) to (300, 500). Drawing uses the stored corners, while the tap
  // test asks the target's present rectangle, so the two disagree until UpdateTarget.
  RectOf(*button)->SetAnchoredPosition({100, 400});
  EXPECT_EQ(Mesh(), measured) << "the mask does not follow its target";
  EXPECT_EQ(TapAndTake({400, 250}), Events{"Mask:PointerClick"}) << "where the target was";
  EXPECT_EQ(TapAndTake({200, 450}), Events{"Button:PointerClick"}) << "where the target is";
  mask->UpdateTarget();
  // (100, 400) less the mask's centre (400, 300).
  EXPECT_TRUE(mask->targetMin() == Vector3(-300, 100, 0));
  EXPECT_NE(Mesh(), measured);
}

TEST_F(HollowMask, AMaskWithoutATargetWarnsOnceAndStopsEveryTap) {
  mask->SetTarget(RectOf(*button));
  engine::Object::DestroyImmediate(button.Get());
  // Tapped before UpdateTarget, so the tap test has to cope with the destroyed target by itself.
  EXPECT_EQ(TapAndTake({400, 250}), Events{"Mask:PointerClick"}) << "a destroyed target counts as absent";
  mask->UpdateTarget();
  EXPECT_EQ(Mesh(), kFullQuad);
  EXPECT_EQ(log.Count(engine::LogSeverity::Warning, "UIHollowComponent 'Mask': no target"), 1u);

  // The mask works on with a new target.
  mask->SetTarget(RectOf(*other));
  EXPECT_EQ(TapAndTake({100, 100}), Events{"Other:PointerClick"});
  EXPECT_EQ(log.Count(engine::LogSeverity::Warning, ""), 1u);
}

TEST_F(HollowMask, AnEmptyGraphicDrawsNothingButTakesTheTaps) {
  Ref<SceneObject> blocker = Box("Blocker", m_root.Get(), {0, 0}, {200, 200}, false);
  Ref<Framework::EmptyGraphic> empty = blocker->AddComponent<Framework::EmptyGraphic>();
  Listen(*blocker, {engine::EventTriggerType::PointerClick});
  // The mask covers the whole screen and would otherwise take the second tap, which lies outside
  // the blocker's 200x200 area.
  mask->SetEnabled(false);
  engine::Canvas::ForceUpdateCanvases();
  EXPECT_TRUE(empty->CanvasRendererRef().Vertices().empty());
  EXPECT_EQ(TapAndTake({100, 100}), Events{"Blocker:PointerClick"}) << "Other, below it, gets nothing";
  EXPECT_EQ(TapAndTake({400, 250}), Events{"Button:PointerClick"}) << "beside it";
}

}  // namespace
