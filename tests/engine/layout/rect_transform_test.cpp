/*
 * Pins down how a rect transform turns anchors, pivot, anchored position and size delta into a
 * local position, a rectangle and world corners, using layouts worked out by hand. Trees are built
 * in code, or read from a template, and then changed through setters, reparenting or a replaced
 * transform. Results are read back with no explicit layout call, except where the layout pass
 * itself is tested. The last test compares a tree that was read before a change with one that was
 * not, so that values kept between reads can't go stale unnoticed.
 */
#include "engine/layout/rect_transform.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/assets/template_reader.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/type_info.h"
#include "engine/support/probe.h"

using engine::Quaternion;
using engine::Rect;
using engine::RectTransform;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

using Corners = std::array<Vector3, 4>;

// Vectors and rects compared within a tolerance that fits the UI's sizes.
::testing::AssertionResult Near(const Vector3& a, const Vector3& b) {
  // The bound is on the distance between the points, not on single components, and a failure
  // prints both values.
  if ((a - b).Magnitude() < 1e-3f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " vs " << b;
}
::testing::AssertionResult Near(const Vector2& a, const Vector2& b) { return Near(Vector3(a), Vector3(b)); }
::testing::AssertionResult Near(const Rect& a, const Rect& b) {
  if (Near(a.Min(), b.Min()) && Near(a.Max(), b.Max())) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " vs " << b;
}

// Objects made here have default anchors and pivot, both centred, until a test sets them. A root
// made this way stands at the origin, so its children's local and world corners agree until it is
// moved, turned or scaled.
class RectTransforms : public probe::EngineTest {
 protected:
  // An object with a rect transform under `parent` (a root when null).
  static Ref<RectTransform> MakeRect(const std::string& name, RectTransform* parent = nullptr,
                                     Vector2 size = {100, 100}) {
    Ref<SceneObject> obj = Make(name, parent ? parent->Owner() : nullptr);
    Ref<RectTransform> rect = obj->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    return rect;
  }
  // Corners come in the order bottom-left, top-left, top-right, bottom-right, as seen in the
  // rectangle's own axes; a rotated rectangle keeps that order.
  static Corners World(const RectTransform& r) {
    Corners c;
    r.GetWorldCorners(c);
    return c;
  }
};

// One child placed in a 400 x 300 parent whose pivot is its centre, so the
// parent's rectangle runs from (-200, -150) to (200, 150).
struct LayoutCase {
  const char* what;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  // Where the pivot lands, measured from the parent's pivot. The rect below is measured from the
  // child's own pivot instead, so it doesn't change when the child moves.
  Vector2 localPosition;
  Rect rect;                   // GetRect()
  Vector2 worldMin, worldMax;  // bottom-left and top-right world corners
};

// Size is the anchor span times the parent's size, plus the size delta. The pivot lands on the
// point that lies between the anchors in the pivot's proportion, plus the anchored position. In
// the last case the width is 400 - 100 = 300 and the pivot's x is 1, so it measures from the right
// anchor: 200 + 5 = 205. The rectangle then runs from 205 - 300 = -95 to 205.
TEST_F(RectTransforms, LayoutFromAnchorsPivotPositionAndSize) {
  const LayoutCase cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {10, 20},
       {100, 50},
       {10, 20},
       {-50, -25, 100, 50},
       {-40, -5},
       {60, 45}},
      {"stretched, inset",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-20, -10},
       {0, 0},
       {-190, -145, 380, 290},
       {-190, -145},
       {190, 145}},
      {"stretched, off-centre",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {-10, -10},
       {-40, -60},
       {-10, -10},
       {-180, -120, 360, 240},
       {-190, -130},
       {170, 110}},
      {"top-left corner, pivot top-left",
       {0, 1},
       {0, 1},
       {0, 1},
       {15, -25},
       {80, 40},
       {-185, 125},
       {0, -40, 80, 40},
       {-185, 85},
       {-105, 125}},
      {"bottom-right corner, centred pivot",
       {1, 0},
       {1, 0},
       {0.5f, 0.5f},
       {-50, 30},
       {60, 20},
       {150, -120},
       {-30, -10, 60, 20},
       {120, -130},
       {180, -110}},
      {"stretched across, pivot right-bottom",
       {0, 0.5f},
       {1, 0.5f},
       {1, 0},
       {5, 5},
       {-100, 60},
       {205, 5},
       {-300, 0, 300, 60},
       {-95, 5},
       {205, 65}},
  };
  Ref<RectTransform> parent = MakeRect("Parent", nullptr, {400, 300});
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    Ref<RectTransform> r = MakeRect(c.what, parent.Get());
    r->SetAnchorMin(c.anchorMin);
    r->SetAnchorMax(c.anchorMax);
    r->SetPivot(c.pivot);
    r->SetAnchoredPosition(c.anchoredPosition);
    r->SetSizeDelta(c.sizeDelta);
    EXPECT_TRUE(Near(r->LocalPosition().ToVector2(), c.localPosition));
    EXPECT_TRUE(Near(r->GetRect(), c.rect));
    Corners w = World(*r);
    EXPECT_TRUE(Near(w[0], Vector3(c.worldMin)));
    EXPECT_TRUE(Near(w[1], Vector3(c.worldMin.x, c.worldMax.y, 0)));
    EXPECT_TRUE(Near(w[2], Vector3(c.worldMax)));
    EXPECT_TRUE(Near(w[3], Vector3(c.worldMax.x, c.worldMin.y, 0)));
    // The offsets are the corners relative to their anchors.
    const Vector2 parentMin(-200, -150), parentSize(400, 300);
    // For the inset case the lower offset is (10, 5): the anchor at (-200, -150) plus that gives
    // the corner (-190, -145).
    EXPECT_TRUE(Near(parentMin + Vector2::Scale(parentSize, c.anchorMin) + r->OffsetMin(), c.worldMin));
    EXPECT_TRUE(Near(parentMin + Vector2::Scale(parentSize, c.anchorMax) + r->OffsetMax(), c.worldMax));

    // Setting the local position back gives the same anchored position.
    r->SetLocalPosition(r->LocalPosition());
    EXPECT_TRUE(Near(r->AnchoredPosition(), c.anchoredPosition));
  }
}

TEST_F(RectTransforms, SettingOneOffsetKeepsTheOtherCorner) {
  Ref<RectTransform> parent = MakeRect("Parent", nullptr, {400, 300});
  // An offset setter has to change both size delta and anchored position, in a split that depends
  // on the pivot, hence several pivots. With the centred one the offsets start at (-33, -33) and
  // (47, 27). Moving the lower one to (-12, 4) makes the size delta (59, 23) and the anchored
  // position (17.5, 15.5), which leaves the upper one at (47, 27).
  for (Vector2 pivot : {Vector2(0.5f, 0.5f), Vector2(0, 1), Vector2(0.25f, 0.8f)}) {
    SCOPED_TRACE(pivot.ToString());
    Ref<RectTransform> r = MakeRect("Child", parent.Get(), {80, 60});
    r->SetPivot(pivot);
    r->SetAnchorMin({0.2f, 0.1f});
    r->SetAnchorMax({0.6f, 0.9f});
    r->SetAnchoredPosition({7, -3});
    const Corners before = World(*r);

    r->SetOffsetMin({-12, 4});
    Corners after = World(*r);
    EXPECT_TRUE(Near(after[2], before[2]));  // top-right stays
    // bottom-left = lower-left anchor (-200 + 80, -150 + 30) + offset
    EXPECT_TRUE(Near(after[0], Vector3(-132, -116, 0)));
    EXPECT_TRUE(Near(r->OffsetMin(), Vector2(-12, 4)));

    r->SetOffsetMax({5, 6});
    Corners last = World(*r);
    EXPECT_TRUE(Near(last[0], after[0]));             // bottom-left stays
    EXPECT_TRUE(Near(last[2], Vector3(45, 126, 0)));  // upper-right anchor (40, 120) + offset
  }
}

TEST_F(RectTransforms, SizeAndEdgeSetters) {
  Ref<RectTransform> parent = MakeRect("Parent", nullptr, {400, 300});
  Ref<RectTransform> r = MakeRect("Child", parent.Get());
  r->SetAnchorMin({0.25f, 0});
  r->SetAnchorMax({0.75f, 1});
  // The setter takes the final size and works back to the delta. The anchors span 200 x 300 here,
  // so 150 becomes -50 and 100 becomes -200.
  r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
  r->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 100);
  EXPECT_TRUE(Near(r->Size(), Vector2(150, 100)));
  EXPECT_TRUE(Near(r->SizeDelta(), Vector2(-50, -200)));

  struct EdgeCase {
    RectTransform::Edge edge;
    float inset, size;
    Vector2 worldMin, worldMax;
  };
  // Pivot (0.25, 0.75) so the anchored position depends on it.
  const EdgeCase cases[] = {
      {RectTransform::Edge::Left, 10, 30, {-190, -150}, {-160, 150}},
      {RectTransform::Edge::Right, 10, 30, {160, -150}, {190, 150}},
      {RectTransform::Edge::Top, 20, 40, {-200, 90}, {200, 130}},
      {RectTransform::Edge::Bottom, 20, 40, {-200, -130}, {200, -90}},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.edge));
    Ref<RectTransform> e = MakeRect("Edge", parent.Get());
    e->SetAnchorMin({0, 0});
    e->SetAnchorMax({1, 1});
    e->SetSizeDelta({0, 0});
    e->SetPivot({0.25f, 0.75f});
    // The inset is measured inwards from the named edge and the size continues in the same
    // direction: Right with 10 and 30 runs from 200 - 10 = 190 back to 160. The other axis keeps
    // its full stretch, which the expected corners check as well.
    e->SetInsetAndSizeFromParentEdge(c.edge, c.inset, c.size);
    Corners w = World(*e);
    EXPECT_TRUE(Near(w[0], Vector3(c.worldMin)));
    EXPECT_TRUE(Near(w[2], Vector3(c.worldMax)));
  }
}

TEST_F(RectTransforms, ChildrenFollowTheirParentsAtOnceThroughThreeLevels) {
  Ref<RectTransform> root = MakeRect("Root", nullptr, {1000, 800});
  Ref<RectTransform> mid = MakeRect("Mid", root.Get());
  mid->SetAnchorMin({0, 0});
  mid->SetAnchorMax({1, 1});
  // Insets of 100 on all sides leave the middle one 800 x 600 about the root's centre, so its
  // top-right corner is (400, 300) and the leaf's is (390, 290).
  mid->SetOffsetMin({100, 100});
  mid->SetOffsetMax({-100, -100});
  // Pinned to the middle one's top-right corner, 10 units inside.
  Ref<RectTransform> leaf = MakeRect("Leaf", mid.Get(), {50, 50});
  leaf->SetAnchorMin({1, 1});
  leaf->SetAnchorMax({1, 1});
  leaf->SetPivot({1, 1});
  leaf->SetAnchoredPosition({-10, -10});
  // Stretched over the middle one.
  Ref<RectTransform> fill = MakeRect("Fill", mid.Get());
  fill->SetAnchorMin({0, 0});
  fill->SetAnchorMax({1, 1});
  fill->SetSizeDelta({0, 0});

  EXPECT_TRUE(Near(World(*leaf)[2], Vector3(390, 290, 0)));
  const auto midVersion = mid->DimensionsVersion();
  const auto leafVersion = leaf->DimensionsVersion();
  const auto fillVersion = fill->DimensionsVersion();
  EXPECT_EQ(mid->DimensionsVersion(), midVersion);  // nothing changed

  // The middle one shrinks to 400 x 200 with its corner at (200, 100), and the leaf follows to
  // (190, 90). These reads come straight after the change, with no layout pass in between.
  root->SetSizeDelta({600, 400});
  EXPECT_TRUE(Near(World(*leaf)[2], Vector3(190, 90, 0)));
  EXPECT_TRUE(Near(leaf->LocalPosition().ToVector2(), Vector2(190, 90)));
  EXPECT_TRUE(Near(leaf->AnchoredPosition(), Vector2(-10, -10)));
  EXPECT_TRUE(Near(fill->GetRect(), Rect(-200, -100, 400, 200)));
  // The version tells of a changed rectangle, not of movement. Stretched rectangles resize with
  // the root and so go up, while the leaf, whose two anchors coincide, moves but keeps its
  // version.
  EXPECT_GT(mid->DimensionsVersion(), midVersion);
  EXPECT_GT(fill->DimensionsVersion(), fillVersion);
  EXPECT_EQ(leaf->DimensionsVersion(), leafVersion);  // fixed size

  // Moving the root moves the world corners, not the local layout.
  root->SetLocalPosition({1000, 0, 5});
  EXPECT_TRUE(Near(World(*leaf)[2], Vector3(1190, 90, 5)));
  EXPECT_TRUE(Near(leaf->LocalPosition().ToVector2(), Vector2(190, 90)));

  // The pivot changes the dimensions version; the layout pass notices
  // changes under the root.
  leaf->SetPivot({0.5f, 0.5f});
  const auto afterPivot = leaf->DimensionsVersion();
  EXPECT_GT(afterPivot, leafVersion);
  mid->SetAnchorMax({0.5f, 1});
  // Nothing under the root is read between the anchor change and this pass. The check after it
  // asks for a total rise of more than one since the first reading, so the earlier resize alone
  // isn't enough.
  RectTransform::UpdateLayout(*root->Owner());
  EXPECT_GT(fill->DimensionsVersion(), fillVersion + 1);
}

TEST_F(RectTransforms, WorldCornersGoThroughRotationAndScale) {
  Ref<RectTransform> root = MakeRect("Root", nullptr, {200, 100});
  root->SetLocalPosition({10, 20, 0});
  root->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  root->SetLocalScale({2, 2, 1});
  Ref<RectTransform> child = MakeRect("Child", root.Get(), {20, 10});
  child->SetAnchorMin({1, 1});
  child->SetAnchorMax({1, 1});
  child->SetPivot({0, 0});
  // Local corners are (100, 50) .. (120, 60) in the root; rotated a quarter
  // turn anticlockwise (x -> y, y -> -x), doubled, moved by (10, 20).
  Corners w = World(*child);
  // Corner by corner: (100, 50) turns into (-50, 100), doubles to (-100, 200) and moves to (-90,
  // 220). The order of corners turns along, so the child's top-left is to the left of its
  // bottom-left in the world.
  EXPECT_TRUE(Near(w[0], Vector3(-90, 220, 0)));
  EXPECT_TRUE(Near(w[1], Vector3(-110, 220, 0)));
  EXPECT_TRUE(Near(w[2], Vector3(-110, 260, 0)));
  EXPECT_TRUE(Near(w[3], Vector3(-90, 260, 0)));
}

TEST_F(RectTransforms, ReparentingKeepsTheWorldPlaceOrTheLayout) {
  Ref<RectTransform> left = MakeRect("Left", nullptr, {400, 400});
  left->SetLocalPosition({-1000, 0, 0});
  Ref<RectTransform> right = MakeRect("Right", nullptr, {200, 100});
  right->SetLocalPosition({1000, 0, 0});
  // With this pivot the rectangle runs from (0, 0) to (200, 100) in local space, while the pivot
  // itself stays at world (1000, 0).
  right->SetPivot({0, 0});

  // The item sits at local (170, 170), that is 30 units inside Left's top-right corner (200, 200),
  // and so at world (-830, 170).
  auto makeItem = [&] {
    Ref<RectTransform> item = MakeRect("Item", left.Get(), {40, 40});
    item->SetAnchorMin({1, 1});
    item->SetAnchorMax({1, 1});
    item->SetAnchoredPosition({-30, -30});
    return item;
  };

  Ref<RectTransform> stays = makeItem();
  const Vector3 world = stays->Position();
  // Keeping the world place means working out a new anchored position: local (-1830, 170) under
  // Right, less the anchor corner (200, 100), gives (-2030, 70). The anchors and the size delta
  // stay.
  stays->SetParent(right.Get(), true);
  EXPECT_TRUE(Near(stays->Position(), world));
  // Right's top-right corner is at local (200, 100).
  EXPECT_TRUE(Near(stays->AnchoredPosition(), (Vector2(-1000 + 170, 170) - Vector2(1000, 0)) - Vector2(200, 100)));
  EXPECT_TRUE(Near(stays->SizeDelta(), Vector2(40, 40)));

  Ref<RectTransform> relaid = makeItem();
  // Here the layout values stay and the place changes: the corner (200, 100) plus (-30, -30) is
  // local (170, 70).
  relaid->SetParent(right.Get(), false);
  EXPECT_TRUE(Near(relaid->AnchoredPosition(), Vector2(-30, -30)));
  EXPECT_TRUE(Near(relaid->LocalPosition().ToVector2(), Vector2(170, 70)));
  EXPECT_TRUE(Near(relaid->Position(), Vector3(1170, 70, 0)));

  // Out to the scene root: no parent rectangle, the anchored position is
  // the local position.
  relaid->SetParent(nullptr, true);
  EXPECT_TRUE(Near(relaid->Position(), Vector3(1170, 70, 0)));
  EXPECT_TRUE(Near(relaid->AnchoredPosition(), Vector2(1170, 70)));
  EXPECT_TRUE(Near(relaid->Size(), Vector2(40, 40)));
}

TEST_F(RectTransforms, ReplacingThePlainTransformKeepsTheLocalPlacement) {
  // The parent's rectangle runs from (0, 0) to (400, 300), so the anchor
  // reference point of a centred child is (200, 150).
  Ref<RectTransform> parent = MakeRect("Parent", nullptr, {400, 300});
  parent->SetPivot({0, 0});
  Ref<SceneObject> obj = Make("Child", parent->Owner());
  obj->GetTransform().SetLocalPosition({12, 34, 5});
  obj->GetTransform().SetLocalScale({2, 2, 2});
  // Adding a rect transform takes the place of the plain one, so a reference got from GetTransform
  // before this no longer names the object's transform. The local placement carries over, and the
  // anchored position is derived from it: 12 - 200 = -188 and 34 - 150 = -116.
  Ref<RectTransform> r = obj->AddComponent<RectTransform>();
  EXPECT_EQ(&obj->GetTransform(), r.Get());
  EXPECT_TRUE(Near(r->LocalPosition(), Vector3(12, 34, 5)));
  EXPECT_TRUE(Near(r->AnchoredPosition(), Vector2(-188, -116)));
  EXPECT_TRUE(Near(r->LocalScale(), Vector3(2, 2, 2)));
}

// A template writes the fields in any order; loaded and instantiated it
// lays out as the same tree built by code.
TEST_F(RectTransforms, TemplateAndInstantiateMatchTheTreeBuiltByCode) {
  // The title lists its local position first and its anchors last, so a result worked out as
  // fields arrive would use anchors that aren't read yet. From that local position only the z of 3
  // counts; x and y follow from the anchored position, which gives (320 + 12, 480 - 8) = (332,
  // 472).
  const char* json = R"({
    "name": "Window",
    "transform": {"type": "Engine.RectTransform", "m_sizeDelta": [640, 480], "m_pivot": [0, 0]},
    "children": [{
      "name": "Title",
      "transform": {"type": "Engine.RectTransform",
                    "m_localPosition": [0, 0, 3],
                    "m_anchoredPosition": [12, -8], "m_sizeDelta": [-24, 40],
                    "m_pivot": [0.5, 1], "m_anchorMax": [1, 1], "m_anchorMin": [0, 1]},
      "children": [{
        "name": "Icon",
        "transform": {"type": "Engine.RectTransform", "m_anchoredPosition": [4, 0],
                      "m_anchorMin": [0, 0.5], "m_anchorMax": [0, 0.5], "m_pivot": [0, 0.5],
                      "m_sizeDelta": [32, 32]}
      }]
    }]
  })";
  Ref<SceneObject> tpl = engine::ReadTemplate(json, "window.prefab", nullptr);

  Ref<RectTransform> window = MakeRect("Window", nullptr, {640, 480});
  window->SetPivot({0, 0});
  Ref<RectTransform> title = MakeRect("Title", window.Get());
  title->SetAnchorMin({0, 1});
  title->SetAnchorMax({1, 1});
  title->SetPivot({0.5f, 1});
  title->SetAnchoredPosition3D({12, -8, 3});
  title->SetSizeDelta({-24, 40});
  Ref<RectTransform> icon = MakeRect("Icon", title.Get(), {32, 32});
  icon->SetAnchorMin({0, 0.5f});
  icon->SetAnchorMax({0, 0.5f});
  icon->SetPivot({0, 0.5f});
  icon->SetAnchoredPosition({4, 0});

  Ref<RectTransform> host = MakeRect("Host", nullptr, {1000, 1000});
  host->SetPivot({0, 0});
  // The first copy is a root and the second has a parent rectangle, so the layout must hold with
  // and without one.
  Ref<SceneObject> copies[] = {engine::Instantiate(*tpl), engine::Instantiate(*tpl, host->Owner())};
  for (const Ref<SceneObject>& copy : copies) {
    SCOPED_TRACE(copy->Parent() ? "under a parent" : "at the root");
    // A null here means the copy has a plain transform; the assert stops the test before the
    // pointer is used.
    auto* copyIcon = dynamic_cast<RectTransform*>(&copy->FindChild("Title/Icon")->GetTransform());
    ASSERT_NE(copyIcon, nullptr);
    const Vector3 offset = copy->GetTransform().Position();
    // Measured from the window's pivot the icon runs from (28, 436) to (60, 468). Subtracting the
    // copy's own position lets both copies be compared with the tree at the origin.
    Corners got = World(*copyIcon), want = World(*icon);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(got[i] - offset, want[i]));
    EXPECT_TRUE(Near(copyIcon->Parent()->LocalPosition(), title->LocalPosition()));
  }
  // Under the host's rectangle (0, 0) .. (1000, 1000) the window's pivot
  // sits at the host's centre.
  EXPECT_TRUE(Near(copies[1]->GetTransform().Position(), Vector3(500, 500, 0)));
}

}  // namespace

// World values are kept between reads; every change above a leaf, made
// after the leaf's values were read, must show in its next read exactly as
// in a tree built with the change from the start.
struct Chain {
  // The build step sets either grand or plainGrand and leaves the other null, so a change may use
  // only the one that its case asks for.
  Ref<RectTransform> root, grand, mid, leaf;
  Ref<SceneObject> plainGrand;  // the grandparent's object when it has a plain transform
  Ref<RectTransform> other;     // a second root to move things under
};

// Four different reads of the leaf, so that a stale value behind one of them isn't hidden by the
// others being fresh.
struct Placement {
  Corners world;
  Quaternion rotation;
  Vector3 inverse;
  Vector2 size;
};

TEST_F(RectTransforms, KeptWorldValuesFollowEveryChangeAbove) {
  struct ChangeCase {
    const char* what;
    bool plainGrand;
    // Runs on both trees, so it must do the same to each and depend on nothing but the chain it is
    // given.
    std::function<void(Chain&)> change;
  };
  const std::vector<ChangeCase> cases = {
      {"grandparent anchors", false,
       [](Chain& c) {
         c.grand->SetAnchorMax({0.75f, 1});
       }},
      {"grandparent pivot", false,
       [](Chain& c) {
         c.grand->SetPivot({0, 1});
       }},
      {"grandparent size delta", false,
       [](Chain& c) {
         // This reaches the leaf through two levels: the grandparent becomes 950 x 820, and the
         // middle one 0.5 * 950 - 20 = 455 by 820 - 20 = 800.
         c.grand->SetSizeDelta({-50, 20});
       }},
      {"grandparent offsets", false,
       [](Chain& c) {
         // The upper offset was (-20, -70), so the right edge moves 50 left and the top 60 up,
         // while the bottom-left corner stays.
         c.grand->SetOffsetMax({-70, -10});
       }},
      {"root size", false,
       [](Chain& c) {
         c.root->SetSizeDelta({300, 900});
       }},
      {"grandparent rotation and scale", false,
       [](Chain& c) {
         c.grand->SetLocalEulerAngles({0, 0, 30});
         c.grand->SetLocalScale({2, 0.5f, 1});
       }},
      {"grandparent world position", false,
       [](Chain& c) {
         c.grand->SetPosition({5, 6, 7});
       }},
      {"grandparent anchors as a serialized field", false,
       [](Chain& c) {
         // Writing through the field's own setter skips SetAnchorMax, yet the values kept below
         // must be renewed just the same.
         c.grand->Type()
             .FindField("m_anchorMax")
             ->set(static_cast<engine::Component*>(c.grand.Get()), engine::ValueTraits<Vector2>::ToValue({0.5f, 0.5f}));
       }},
      {"middle moved keeping its layout", false, [](Chain& c) { c.mid->SetParent(c.other.Get(), false); }},
      {"middle moved keeping its world place", false, [](Chain& c) { c.mid->SetParent(c.other.Get(), true); }},
      {"middle moved to the scene root", false, [](Chain& c) { c.mid->SetParent(nullptr, false); }},
      {"grandparent's plain transform replaced", true,
       [](Chain& c) {
         // The middle one had no parent rectangle until now. Under the new 80 x 60 one it becomes
         // 0.5 * 80 - 20 = 20 by 60 - 20 = 40.
         c.plainGrand->AddComponent<RectTransform>()->SetSizeDelta({80, 60});
       }},
  };

  auto build = [](bool plainGrand) {
    Chain c;
    c.root = MakeRect("Root", nullptr, {1000, 800});
    c.other = MakeRect("Other", nullptr, {200, 200});
    c.other->SetLocalPosition({-300, 40, 0});
    c.other->SetLocalEulerAngles({0, 0, -45});
    Ref<SceneObject> grandObject = Make("Grand", c.root->Owner());
    if (plainGrand) {
      c.plainGrand = grandObject;
      // The same local position as the rect variant gets below, where the centred pivot between
      // stretched anchors lies at the root's centre.
      grandObject->GetTransform().SetLocalPosition({30, -20, 0});
    } else {
      c.grand = grandObject->AddComponent<RectTransform>();
      c.grand->SetAnchorMin({0, 0});
      c.grand->SetAnchorMax({1, 1});
      c.grand->SetSizeDelta({-100, -100});
      c.grand->SetAnchoredPosition({30, -20});
    }
    // Made as a root and moved afterwards, because MakeRect takes a rect transform as parent and
    // the grandparent may have a plain one. Passing false keeps the layout values.
    c.mid = MakeRect("Mid", nullptr, {0, 0});
    c.mid->SetParent(&grandObject->GetTransform(), false);
    c.mid->SetAnchorMin({0.5f, 0});
    c.mid->SetAnchorMax({1, 1});
    c.mid->SetSizeDelta({-20, -20});
    c.leaf = MakeRect("Leaf", c.mid.Get(), {40, 30});
    c.leaf->SetAnchorMin({1, 1});
    c.leaf->SetAnchorMax({1, 1});
    c.leaf->SetPivot({1, 1});
    c.leaf->SetAnchoredPosition({-5, -5});
    return c;
  };
  auto read = [](const Chain& c) {
    Placement p;
    c.leaf->GetWorldCorners(p.world);
    p.rotation = c.leaf->Rotation();
    p.inverse = c.leaf->InverseTransformPoint({100, 100, 0});
    p.size = c.leaf->Size();
    return p;
  };

  for (const ChangeCase& k : cases) {
    SCOPED_TRACE(k.what);
    // This tree is changed before its leaf is read, so its values serve as the expected ones.
    Chain fresh = build(k.plainGrand);
    k.change(fresh);
    const Placement expected = read(fresh);

    Chain kept = build(k.plainGrand);
    // This read is what gives the leaf values to keep. Without it both trees would go through the
    // same steps and a missed update could not show.
    const Placement before = read(kept);
    k.change(kept);
    const Placement after = read(kept);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(Near(after.world[i], expected.world[i])) << "corner " << i;
    EXPECT_TRUE(Near(after.inverse, expected.inverse));
    EXPECT_TRUE(Near(after.size, expected.size));
    EXPECT_NEAR(Quaternion::Angle(after.rotation, expected.rotation), 0.0f, 1e-3f);
    // The change moved the leaf, so a stale value would have been caught.
    EXPECT_FALSE(Near(before.world[0], after.world[0]) && Near(before.world[2], after.world[2]) &&
                 Near(before.inverse, after.inverse));
  }
}
