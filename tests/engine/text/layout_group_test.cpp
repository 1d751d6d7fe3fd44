// Layout groups, the layout sizes they read and the rebuilds that run them.
// Positions are read back from the rects: each child's left and top edge
// measured from its parent's upper-left corner (top downwards), and its size.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/layout/content_size_fitter.h"
#include "engine/layout/grid_layout_group.h"
#include "engine/layout/horizontal_layout_group.h"
#include "engine/layout/layout_element.h"
#include "engine/layout/layout_rebuilder.h"
#include "engine/layout/layout_utility.h"
#include "engine/layout/rect_transform.h"
#include "engine/layout/vertical_layout_group.h"
#include "engine/scene/scene_object.h"
#include "engine/support/probe.h"
#include "engine/text/text.h"

namespace {

using engine::RectTransform;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;

struct Placed {
  float left, top, width, height;
};

std::string Describe(const Placed& p) {
  return "(" + std::to_string(p.left) + ", " + std::to_string(p.top) + " " + std::to_string(p.width) + "x" +
         std::to_string(p.height) + ")";
}

Placed PlacedIn(const RectTransform& child, const RectTransform& parent) {
  const engine::Rect own = child.GetRect();
  const engine::Rect outer = parent.GetRect();
  const engine::Vector3 at = child.LocalPosition();
  const engine::Vector3 scale = child.LocalScale();
  return {at.x + own.x * scale.x - outer.x, outer.y + outer.height - (at.y + (own.y + own.height) * scale.y), own.width,
          own.height};
}

class Layouts : public probe::EngineTest {
 protected:
  Layouts() {
    m_parentObject = Make("Group");
    m_parent = m_parentObject->AddComponent<RectTransform>();
    m_parent->SetSizeDelta({300, 100});
  }

  Ref<RectTransform> AddChild(Vector2 size, SceneObject* parent = nullptr) {
    SceneObject* p = parent ? parent : m_parentObject.Get();
    Ref<SceneObject> obj = Make("Item" + std::to_string(p->Children().size()), p);
    Ref<RectTransform> rect = obj->AddComponent<RectTransform>();
    rect->SetSizeDelta(size);
    m_children.push_back(rect);
    return rect;
  }

  void Rebuild() { engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*m_parent); }

  void ExpectPlaced(const std::vector<Placed>& want) {
    ASSERT_EQ(m_children.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      const Placed got = PlacedIn(*m_children[i], *m_parent);
      const bool same = std::abs(got.left - want[i].left) < 1e-3f && std::abs(got.top - want[i].top) < 1e-3f &&
                        std::abs(got.width - want[i].width) < 1e-3f && std::abs(got.height - want[i].height) < 1e-3f;
      EXPECT_TRUE(same) << "child " << i << ": got " << Describe(got) << ", want " << Describe(want[i]);
    }
  }

  Ref<SceneObject> m_parentObject;
  Ref<RectTransform> m_parent;
  std::vector<Ref<RectTransform>> m_children;
};

// The settings a row or column case changes; the rest are the group's
// defaults.
struct LineCase {
  const char* name;
  bool vertical = false;
  engine::RectOffset padding;
  float spacing = 0;
  engine::TextAnchor alignment = engine::TextAnchor::UpperLeft;
  bool control = false;  // child control width and height
  bool expand = false;   // child force expand width and height
  bool reverse = false;
  std::vector<Placed> want;
};

TEST_F(Layouts, RowsAndColumnsTable) {
  using A = engine::TextAnchor;
  const engine::RectOffset pad{10, 20, 5, 5};
  const float third = 250.0f / 3.0f;
  const std::vector<LineCase> cases = {
      {"row, sizes kept, upper left",
       false,
       pad,
       10,
       A::UpperLeft,
       false,
       false,
       false,
       {{10, 5, 50, 40}, {70, 5, 50, 40}, {130, 5, 50, 40}}},
      // 170 wide in 300 less 30 of padding: 100 spare, half on the left.
      {"row, middle center",
       false,
       pad,
       10,
       A::MiddleCenter,
       false,
       false,
       false,
       {{60, 30, 50, 40}, {120, 30, 50, 40}, {180, 30, 50, 40}}},
      {"row, lower right",
       false,
       pad,
       10,
       A::LowerRight,
       false,
       false,
       false,
       {{110, 55, 50, 40}, {170, 55, 50, 40}, {230, 55, 50, 40}}},
      // Controlled and expanded: the 250 left after padding and spacing go
      // to the three equally; across, each fills the room inside the padding.
      {"row, control and expand",
       false,
       pad,
       10,
       A::UpperLeft,
       true,
       true,
       false,
       {{10, 5, third, 90}, {20 + third, 5, third, 90}, {30 + 2 * third, 5, third, 90}}},
      // Expanded but not controlled: each child sits in its share of the room
      // (centred by the alignment), keeping its own size.
      {"row, expand only, upper center",
       false,
       {},
       0,
       A::UpperCenter,
       false,
       true,
       false,
       {{25, 0, 50, 40}, {125, 0, 50, 40}, {225, 0, 50, 40}}},
      {"row, reversed",
       false,
       pad,
       10,
       A::UpperLeft,
       false,
       false,
       true,
       {{130, 5, 50, 40}, {70, 5, 50, 40}, {10, 5, 50, 40}}},
      {"column, upper left",
       true,
       pad,
       10,
       A::UpperLeft,
       false,
       false,
       false,
       {{10, 5, 50, 40}, {10, 55, 50, 40}, {10, 105, 50, 40}}},
      // 140 tall in a rect of 100 less 10 of padding: without room to spare
      // the column starts at the top padding and overflows at the bottom.
      {"column, middle right, overflowing",
       true,
       pad,
       10,
       A::MiddleRight,
       false,
       false,
       false,
       {{230, 5, 50, 40}, {230, 55, 50, 40}, {230, 105, 50, 40}}},
  };
  for (int i = 0; i < 3; ++i) AddChild({50, 40});
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<engine::HorizontalOrVerticalLayoutGroup> group;
    if (c.vertical)
      group = m_parentObject->AddComponent<engine::VerticalLayoutGroup>();
    else
      group = m_parentObject->AddComponent<engine::HorizontalLayoutGroup>();
    group->SetPadding(c.padding);
    group->SetSpacing(c.spacing);
    group->SetChildAlignment(c.alignment);
    group->SetChildControlWidth(c.control);
    group->SetChildControlHeight(c.control);
    group->SetChildForceExpandWidth(c.expand);
    group->SetChildForceExpandHeight(c.expand);
    group->SetReverseArrangement(c.reverse);
    for (const Ref<RectTransform>& child : m_children) child->SetSizeDelta({50, 40});
    Rebuild();
    ExpectPlaced(c.want);
    engine::Object::DestroyImmediate(group.Get());
  }
}

TEST_F(Layouts, ControlledSizesGoFromMinToPreferredThenToTheFlexible) {
  auto group = m_parentObject->AddComponent<engine::HorizontalLayoutGroup>();
  group->SetChildForceExpandWidth(false);
  const float sizes[3][3] = {{20, 50, -1}, {20, 100, -1}, {-1, 50, 1}};  // min, preferred, flexible
  for (const auto& s : sizes) {
    auto element = AddChild({0, 0})->GameObject()->AddComponent<engine::LayoutElement>();
    element->SetMinWidth(s[0]);
    element->SetPreferredWidth(s[1]);
    element->SetFlexibleWidth(s[2]);
  }
  struct {
    float width;
    std::vector<float> lefts, widths;
  } const rows[] = {
      {300, {0, 50, 150}, {50, 100, 150}},  // 100 beyond the preferred 200 to the flexible one
      {200, {0, 50, 150}, {50, 100, 50}},   // exactly the preferred sizes
      {120, {0, 35, 95}, {35, 60, 25}},     // halfway from the min 40 to the preferred 200
      {30, {0, 20, 40}, {20, 20, 0}},       // below the min: the min sizes, overflowing
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.width);
    m_parent->SetSizeDelta({row.width, 100});
    Rebuild();
    for (std::size_t i = 0; i < 3; ++i) {
      const Placed p = PlacedIn(*m_children[i], *m_parent);
      EXPECT_NEAR(p.left, row.lefts[i], 1e-3f) << i;
      EXPECT_NEAR(p.width, row.widths[i], 1e-3f) << i;
      EXPECT_NEAR(p.height, 100, 1e-3f) << i;  // controlled and expanded across
    }
  }
  EXPECT_FLOAT_EQ(group->MinWidth(), 40);
  EXPECT_FLOAT_EQ(group->PreferredWidth(), 200);
  EXPECT_FLOAT_EQ(group->FlexibleWidth(), 1);
}

TEST_F(Layouts, IgnoredInactiveAndScaledChildren) {
  auto group = m_parentObject->AddComponent<engine::HorizontalLayoutGroup>();
  group->SetChildControlWidth(false);
  group->SetChildControlHeight(false);
  group->SetChildForceExpandWidth(false);
  group->SetChildForceExpandHeight(false);
  group->SetChildScaleWidth(true);
  group->SetSpacing(10);
  Ref<RectTransform> a = AddChild({50, 40});
  Ref<RectTransform> ignored = AddChild({50, 40});
  ignored->GameObject()->AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
  ignored->SetAnchoredPosition({7, 7});
  Ref<RectTransform> inactive = AddChild({50, 40});
  inactive->GameObject()->SetActive(false);
  Ref<RectTransform> scaled = AddChild({50, 40});
  scaled->SetLocalScale({2, 1, 1});
  Ref<RectTransform> last = AddChild({50, 40});
  Rebuild();
  EXPECT_EQ(group->RectChildren().size(), 3u);
  EXPECT_NEAR(PlacedIn(*a, *m_parent).left, 0, 1e-3f);
  EXPECT_NEAR(PlacedIn(*scaled, *m_parent).left, 60, 1e-3f);
  EXPECT_NEAR(PlacedIn(*last, *m_parent).left, 170, 1e-3f);  // after the scaled child's 100
  EXPECT_EQ(ignored->AnchoredPosition(), Vector2(7, 7));
  EXPECT_FLOAT_EQ(group->PreferredWidth(), 220);
}

struct GridCase {
  const char* name;
  engine::GridLayoutGroup::Constraint constraint = engine::GridLayoutGroup::Constraint::Flexible;
  engine::GridLayoutGroup::Corner corner = engine::GridLayoutGroup::Corner::UpperLeft;
  engine::GridLayoutGroup::Axis axis = engine::GridLayoutGroup::Axis::Horizontal;
  engine::TextAnchor alignment = engine::TextAnchor::UpperLeft;
  std::vector<std::pair<float, float>> want;  // left, top of each cell
};

TEST_F(Layouts, GridTable) {
  using G = engine::GridLayoutGroup;
  using A = engine::TextAnchor;
  const std::vector<GridCase> cases = {
      // Three 80-wide cells with 10 between fit in 300.
      {"flexible",
       G::Constraint::Flexible,
       G::Corner::UpperLeft,
       G::Axis::Horizontal,
       A::UpperLeft,
       {{0, 0}, {90, 0}, {180, 0}, {0, 90}, {90, 90}}},
      {"two columns",
       G::Constraint::FixedColumnCount,
       G::Corner::UpperLeft,
       G::Axis::Horizontal,
       A::UpperLeft,
       {{0, 0}, {90, 0}, {0, 90}, {90, 90}, {0, 180}}},
      {"two rows, columns first",
       G::Constraint::FixedRowCount,
       G::Corner::UpperLeft,
       G::Axis::Vertical,
       A::UpperLeft,
       {{0, 0}, {0, 90}, {90, 0}, {90, 90}, {180, 0}}},
      {"from the lower right",
       G::Constraint::Flexible,
       G::Corner::LowerRight,
       G::Axis::Horizontal,
       A::UpperLeft,
       {{180, 90}, {90, 90}, {0, 90}, {180, 0}, {90, 0}}},
      // The used block of 170 x 260 centred in 300 x 300.
      {"two columns, centred",
       G::Constraint::FixedColumnCount,
       G::Corner::UpperLeft,
       G::Axis::Horizontal,
       A::MiddleCenter,
       {{65, 20}, {155, 20}, {65, 110}, {155, 110}, {65, 200}}},
  };
  m_parent->SetSizeDelta({300, 300});
  for (int i = 0; i < 5; ++i) AddChild({10, 10});
  auto grid = m_parentObject->AddComponent<engine::GridLayoutGroup>();
  grid->SetCellSize({80, 80});
  grid->SetSpacing({10, 10});
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.name);
    grid->SetConstraint(c.constraint);
    grid->SetConstraintCount(2);
    grid->SetStartCorner(c.corner);
    grid->SetStartAxis(c.axis);
    grid->SetChildAlignment(c.alignment);
    Rebuild();
    std::vector<Placed> want;
    for (const auto& [left, top] : c.want) want.push_back({left, top, 80, 80});
    ExpectPlaced(want);
  }
  grid->SetConstraintCount(0);
  EXPECT_EQ(grid->ConstraintCount(), 1);
}

TEST_F(Layouts, ContentSizeFitterTakesTheGroupsSizes) {
  m_parent->SetPivot({0.5f, 1.0f});
  const Vector2 top = m_parent->AnchoredPosition();
  auto group = m_parentObject->AddComponent<engine::VerticalLayoutGroup>();
  group->SetPadding({0, 0, 5, 5});
  group->SetSpacing(10);
  group->SetChildControlHeight(false);
  for (int i = 0; i < 3; ++i) AddChild({50, 40});
  auto fitter = m_parentObject->AddComponent<engine::ContentSizeFitter>();
  fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  Rebuild();
  EXPECT_EQ(m_parent->Size(), Vector2(300, 150));  // width unconstrained
  EXPECT_EQ(m_parent->AnchoredPosition(), top);    // grown down from the top pivot

  auto grid = Make("Grid");
  auto gridRect = grid->AddComponent<RectTransform>();
  auto cells = grid->AddComponent<engine::GridLayoutGroup>();
  cells->SetCellSize({80, 80});
  cells->SetSpacing({10, 10});
  cells->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
  for (int i = 0; i < 5; ++i) AddChild({1, 1}, grid.Get());
  auto gridFitter = grid->AddComponent<engine::ContentSizeFitter>();
  gridFitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  gridFitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::MinSize);
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*gridRect);
  EXPECT_EQ(gridRect->Size(), Vector2(170, 260));
}

TEST_F(Layouts, LayoutUtilityTakesTheHighestPriorityOpinion) {
  Ref<RectTransform> rect = AddChild({10, 10});
  auto first = rect->GameObject()->AddComponent<engine::LayoutElement>();
  auto second = rect->GameObject()->AddComponent<engine::LayoutElement>();
  struct {
    const char* name;
    int priority;
    float preferred;
    float want;
  } const rows[] = {
      {"same priority: the larger", 1, 70, 70},
      {"higher priority wins even when smaller", 2, 30, 30},
      {"no opinion leaves the lower priority's", 2, -1, 50},
  };
  first->SetPreferredWidth(50);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    second->SetLayoutPriority(row.priority);
    second->SetPreferredWidth(row.preferred);
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredWidth(*rect), row.want);
  }
  first->SetMinWidth(80);  // the preferred size is never below the min
  EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredWidth(*rect), 80);
  first->SetEnabled(false);
  second->SetEnabled(false);
  EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredWidth(*rect), 0);
  EXPECT_FLOAT_EQ(engine::LayoutUtility::GetFlexibleHeight(*rect), 0);
}

// The frame lays out what changed: new children, resized rects, a group
// switched on; a group switched off leaves its children where they are.
TEST_F(Layouts, FramesRebuildChangesAndADisabledGroupLeavesChildrenAlone) {
  auto group = m_parentObject->AddComponent<engine::VerticalLayoutGroup>();
  group->SetChildControlHeight(false);
  group->SetChildControlWidth(false);
  group->SetChildForceExpandHeight(false);
  group->SetChildForceExpandWidth(false);
  Ref<RectTransform> a = AddChild({50, 40});
  m_engine.RunFrame();
  EXPECT_NEAR(PlacedIn(*a, *m_parent).top, 0, 1e-3f);

  Ref<RectTransform> b = AddChild({50, 40});
  m_engine.RunFrame();
  EXPECT_NEAR(PlacedIn(*b, *m_parent).top, 40, 1e-3f);

  a->SetSizeDelta({50, 60});
  m_engine.RunFrame();
  EXPECT_NEAR(PlacedIn(*b, *m_parent).top, 60, 1e-3f);

  group->SetChildAlignment(engine::TextAnchor::UpperCenter);
  m_engine.RunFrame();
  EXPECT_NEAR(PlacedIn(*b, *m_parent).left, 125, 1e-3f);

  group->SetEnabled(false);
  b->SetAnchoredPosition({3, -200});
  a->SetSizeDelta({50, 10});
  Ref<RectTransform> c = AddChild({50, 40});
  c->SetAnchoredPosition({4, 4});
  m_engine.RunFrame();
  EXPECT_EQ(b->AnchoredPosition(), Vector2(3, -200));
  EXPECT_EQ(c->AnchoredPosition(), Vector2(4, 4));

  group->SetEnabled(true);
  m_engine.RunFrame();
  EXPECT_NEAR(PlacedIn(*b, *m_parent).top, 10, 1e-3f);
  EXPECT_NEAR(PlacedIn(*c, *m_parent).top, 50, 1e-3f);
}

// Whatever changes a group's inputs reaches it by itself at the next frame:
// the rects and objects tell the layout, nobody marks it. The column sits at
// the bottom of a rect that stretches with its holder, so its children's
// tops move with every input (NaN: a child no longer laid out there).
TEST_F(Layouts, FramesNoticeEveryChangeOfAGroupsInputs) {
  using Items = std::vector<Ref<RectTransform>>;
  struct InputCase {
    const char* name;
    std::function<void(const Items& items, RectTransform& holder, SceneObject& plain)> change;
    std::vector<float> tops;  // of the items a, b, c
  };
  const float gone = std::numeric_limits<float>::quiet_NaN();
  const std::vector<InputCase> cases = {
      {"Unchanged", [](const Items&, RectTransform&, SceneObject&) {}, {80, 120, 160}},
      {"ResizedThroughItsOffsets",
       [](const Items& items, RectTransform&, SceneObject&) {
         items[0]->SetOffsetMin(items[0]->OffsetMin() - Vector2(0, 20));
       },
       {60, 120, 160}},
      {"PivotChanged",
       [](const Items& items, RectTransform&, SceneObject&) {
         items[1]->SetPivot({0, 0});
       },
       {80, 120, 160}},
      {"Deactivated",
       [](const Items& items, RectTransform&, SceneObject&) { items[1]->GameObject()->SetActive(false); },
       {120, gone, 160}},
      {"MovedToTheFront",
       [](const Items& items, RectTransform&, SceneObject&) { items[2]->GameObject()->SetAsFirstSibling(); },
       {120, 160, 80}},
      {"MovedAway",
       [](const Items& items, RectTransform& holder, SceneObject&) {
         items[1]->GameObject()->SetParent(holder.GameObject().Get());
       },
       {120, gone, 160}},
      {"Destroyed",
       [](const Items& items, RectTransform&, SceneObject&) {
         engine::Object::DestroyImmediate(items[1]->GameObject().Get());
       },
       {120, gone, 160}},
      {"StretchedWithItsHolder",
       [](const Items&, RectTransform& holder, SceneObject&) {
         holder.SetSizeDelta({300, 300});
       },
       {180, 220, 260}},
      // With the 100 x 100 of a new rect transform the column is too long
      // for its rect and starts at the top.
      {"PlainChildGivenARect",
       [](const Items&, RectTransform&, SceneObject& plain) { plain.AddComponent<RectTransform>(); },
       {0, 40, 80}},
  };
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<SceneObject> holderObject = Make("Holder");
    Ref<RectTransform> holder = holderObject->AddComponent<RectTransform>();
    holder->SetSizeDelta({300, 200});
    Ref<SceneObject> columnObject = Make("Column", holderObject.Get());
    Ref<RectTransform> column = columnObject->AddComponent<RectTransform>();
    column->SetAnchorMin({0, 0});
    column->SetAnchorMax({1, 1});
    column->SetSizeDelta({0, 0});
    auto group = columnObject->AddComponent<engine::VerticalLayoutGroup>();
    group->SetChildAlignment(engine::TextAnchor::LowerLeft);
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    Items items;
    for (const char* name : {"a", "b", "c"}) {
      items.push_back(Make(name, columnObject.Get())->AddComponent<RectTransform>());
      items.back()->SetSizeDelta({50, 40});
    }
    Ref<SceneObject> plain = Make("plain", columnObject.Get());
    m_engine.RunFrame();
    c.change(items, *holder, *plain);
    m_engine.RunFrame();
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (std::isnan(c.tops[i])) continue;
      EXPECT_NEAR(PlacedIn(*items[i], *column).top, c.tops[i], 1e-3f) << "item " << i;
    }
    engine::Object::DestroyImmediate(holderObject.Get());
  }
}

// A nested group is laid out inside its parent group's pass: the outer
// column gives the inner row its width, and the row fills it.
TEST_F(Layouts, NestedGroupsAreLaidOutFromTheOutermostGroup) {
  auto column = m_parentObject->AddComponent<engine::VerticalLayoutGroup>();
  column->SetChildForceExpandHeight(false);
  Ref<RectTransform> rowRect = AddChild({0, 0});
  auto row = rowRect->GameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  row->SetChildForceExpandHeight(false);
  std::vector<Ref<RectTransform>> cells;
  for (int i = 0; i < 2; ++i) {
    Ref<RectTransform> cell = AddChild({0, 0}, rowRect->GameObject().Get());
    cell->GameObject()->AddComponent<engine::LayoutElement>()->SetPreferredHeight(30);
    cells.push_back(cell);
  }
  // Marking a cell rebuilds from the outer column.
  engine::LayoutRebuilder::MarkLayoutForRebuild(*cells[0]);
  m_engine.RunFrame();
  EXPECT_EQ(rowRect->Size(), Vector2(300, 30));
  EXPECT_NEAR(PlacedIn(*cells[1], *rowRect).left, 150, 1e-3f);
  EXPECT_NEAR(PlacedIn(*cells[1], *rowRect).width, 150, 1e-3f);

  // A changed element lays its layout out again at the next frame.
  cells[0]->GameObject()->GetComponent<engine::LayoutElement>()->SetPreferredHeight(50);
  m_engine.RunFrame();
  EXPECT_EQ(rowRect->Size(), Vector2(300, 50));
}

// A text is a layout element: a row sized by its children's preferred
// widths gives a longer text more room.
TEST_F(Layouts, TextsGiveTheirPreferredSizes) {
  auto row = m_parentObject->AddComponent<engine::HorizontalLayoutGroup>();
  row->SetChildForceExpandWidth(false);
  auto fitter = m_parentObject->AddComponent<engine::ContentSizeFitter>();
  fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  auto shortText = AddChild({0, 0})->GameObject()->AddComponent<engine::Text>();
  auto longText = AddChild({0, 0})->GameObject()->AddComponent<engine::Text>();
  shortText->SetText("Hi");
  longText->SetText("Hello there, world");
  Rebuild();
  const float shortWidth = m_children[0]->Size().x;
  const float longWidth = m_children[1]->Size().x;
  EXPECT_GT(shortWidth, 0);
  EXPECT_GT(longWidth, 2 * shortWidth);
  EXPECT_FLOAT_EQ(shortWidth, shortText->PreferredWidth());
  EXPECT_FLOAT_EQ(m_parent->Size().x, shortWidth + longWidth);
}

}  // namespace
