// The recycling scroll list: pool sizes for several viewports and grids,
// the items' names and places after moves of the content, jumps (the three
// forms of UpdateTo and UpdateToPosition), animated scrolls and deletes,
// frame by frame through the slide, and bad input. Frames are 0.05 s, one
// step of an animated scroll each.
#include "widgets/scroll_rect_ex.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/layout/rect_transform.h"
#include "engine/layout/vertical_layout_group.h"
#include "widgets/widgets_fixture.h"

namespace {

using Direction = Framework::ScrollRectEx::Direction;
using engine::RectTransform;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;

struct Shape {
  Direction direction = Direction::Vertical;
  Vector2 view{300, 500};
  Vector2 item{100, 100};
  Vector2 spacing{10, 10};
  int n = 1;
  bool centerShow = false;  // with a vertical layout group on the content
};

class ScrollRectExTest : public widgets_test::WidgetTest {
 protected:
  // A list at the canvas's lower-left corner; the content is a child of the
  // list (no separate viewport), its first child the item template.
  Ref<Framework::ScrollRectEx> MakeList(const Shape& shape, bool withTemplate = true) {
    Ref<SceneObject> obj = SceneObject::Create("List", canvas.Get());
    obj->SetActive(false);
    Ref<RectTransform> rect = obj->AddComponent<RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta(shape.view);
    Ref<Framework::ScrollRectEx> list = obj->AddComponent<Framework::ScrollRectEx>();
    content = SceneObject::Create("Content", obj.Get())->AddComponent<RectTransform>();
    if (withTemplate)
      SceneObject::Create("Item", content->Owner())->AddComponent<RectTransform>()->SetSizeDelta(shape.item);
    list->SetContent(content);
    list->SetDirection(shape.direction);
    list->SetSpacing(shape.spacing);
    list->SetColumnOrRow(shape.n);
    list->SetCenterShow(shape.centerShow);
    if (shape.centerShow) content->Owner()->AddComponent<engine::VerticalLayoutGroup>();
    list->SetHorizontal(shape.direction == Direction::Horizontal);
    list->SetVertical(shape.direction == Direction::Vertical);
    obj->SetActive(true);
    list->SetOnItemUpdate([this](SceneObject& item, int index) {
      fills << index << " ";
      if (index == failAt) throw std::runtime_error("fill failed");
      EXPECT_EQ(item.Name(), std::to_string(index));
      EXPECT_TRUE(item.ActiveSelf());
    });
    return list;
  }

  // The pool in list order: "name@x,y" for active items, "(name)" for
  // inactive ones.
  std::string Pool(const Framework::ScrollRectEx& list) const {
    std::ostringstream out;
    for (const Ref<SceneObject>& item : list.items()) {
      const Vector2 at = item->GetTransform().AsRect()->AnchoredPosition();
      if (item->ActiveSelf())
        out << item->Name() << "@" << at.x + 0.0f << "," << at.y + 0.0f << " ";  // no "-0"
      else
        out << "(" << item->Name() << ") ";
    }
    return out.str();
  }
  // The first and last names of the pool and the active range.
  static std::string Span(const Framework::ScrollRectEx& list) {
    std::string first, lastActive;
    int inactive = 0;
    for (const Ref<SceneObject>& item : list.items()) {
      if (first.empty()) first = item->Name();
      if (item->ActiveSelf())
        lastActive = item->Name();
      else
        ++inactive;
    }
    return first + ".." + lastActive + (inactive ? " +" + std::to_string(inactive) + " off" : "");
  }
  std::string TakeFills() { return std::exchange(fills, std::ostringstream()).str(); }
  // Every item stands on the slot of the index it is named after.
  static void ExpectOnSlots(const Framework::ScrollRectEx& list) {
    int previous = list.items().empty() ? 0 : std::stoi(list.items().front()->Name()) - 1;
    for (const Ref<SceneObject>& item : list.items()) {
      const int index = std::stoi(item->Name());
      EXPECT_EQ(index, previous + 1) << "the pool keeps ascending indices";
      previous = index;
      const Vector2 at = item->GetTransform().AsRect()->AnchoredPosition();
      const Vector2 slot = list.GetPosition(index);
      EXPECT_NEAR(at.x, slot.x, 1e-3f) << item->Name();
      EXPECT_NEAR(at.y, slot.y, 1e-3f) << item->Name();
      EXPECT_EQ(item->ActiveSelf(), index < list.Count()) << item->Name();
    }
  }
  void MoveContent(Vector2 to) {
    content->SetAnchoredPosition(to);
    eng.RunFrame();
  }

  Ref<RectTransform> content;
  std::ostringstream fills;
  int failAt = -1;
};

TEST_F(ScrollRectExTest, PoolSizesFollowTheViewportNeverTheData) {
  struct Row {
    const char* name;
    Shape shape;
    int groups;
    Vector2 groupSize;
    float firstX, firstY;  // item 0's place in a list of 1000
  } const rows[] = {
      {"column of 500 / 110", {Direction::Vertical, {300, 500}, {100, 100}, {10, 10}, 1}, 9, {100, 100}, 100, 0},
      {"grid of 3 in 300", {Direction::Vertical, {300, 500}, {80, 100}, {10, 10}, 3}, 9, {260, 100}, 20, 0},
      {"tall view, no spacing", {Direction::Vertical, {300, 1000}, {300, 50}, {0, 0}, 1}, 24, {300, 50}, 0, 0},
      {"row of 800 / 150", {Direction::Horizontal, {800, 300}, {150, 100}, {0, 0}, 1}, 10, {150, 100}, 0, -100},
      {"two-row grid", {Direction::Horizontal, {800, 300}, {150, 100}, {20, 20}, 2}, 9, {150, 220}, 0, -40},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Ref<Framework::ScrollRectEx> list = MakeList(row.shape);
    for (int count : {0, 5, 1000, 100000}) {
      list->Init(count);
      EXPECT_EQ(list->GroupCnt(), row.groups);
      EXPECT_EQ(list->items().size(), static_cast<std::size_t>(row.groups * row.shape.n));
      EXPECT_EQ(content->Owner()->ChildCount(), list->items().size());
    }
    EXPECT_EQ(list->groupSize(), row.groupSize);
    EXPECT_FLOAT_EQ(list->GetPosition(0).x, row.firstX);
    EXPECT_FLOAT_EQ(list->GetPosition(0).y, row.firstY);
    ExpectOnSlots(*list);
    engine::Object::DestroyImmediate(list->Owner());
  }
}

TEST_F(ScrollRectExTest, InitFillsTheDataAndSizesTheContent) {
  Ref<Framework::ScrollRectEx> list = MakeList({});
  list->Init(5);
  EXPECT_EQ(Pool(*list), "0@100,0 1@100,-110 2@100,-220 3@100,-330 4@100,-440 (5) (6) (7) (8) ");
  EXPECT_EQ(TakeFills(), "0 1 2 3 4 ");
  EXPECT_FLOAT_EQ(content->Size().y, 5 * 100 + 4 * 10);
  list->Init(0);
  EXPECT_FLOAT_EQ(content->Size().y, 0);  // not minus one spacing
  EXPECT_EQ(TakeFills(), "");

  // A grid of three: rows of three, centred across the content.
  Ref<Framework::ScrollRectEx> grid = MakeList({Direction::Vertical, {300, 500}, {80, 100}, {10, 10}, 3});
  grid->Init(4);
  EXPECT_EQ(Span(*grid), "0..3 +23 off");
  EXPECT_EQ(Pool(*grid).substr(0, 40), "0@20,0 1@110,0 2@200,0 3@20,-110 (4) (5)");
  EXPECT_FLOAT_EQ(content->Size().y, 2 * 100 + 10);
}

// The content moved as a drag or inertia moves it; the list recycles in the
// value change of the next frame, also across more groups than one frame's
// move would usually need, and across more than the whole pool.
TEST_F(ScrollRectExTest, MovesOfTheContentRecycleTheItems) {
  Ref<Framework::ScrollRectEx> list = MakeList({});
  list->Init(100);
  TakeFills();
  struct Row {
    float y;
    const char* span;
    const char* filled;
  } const rows[] = {
      {0, "0..8", ""},
      {250, "0..8", ""},
      {400, "1..9", "9 "},
      {620, "3..11", "10 11 "},       // two groups in one frame
      {2600, "21..29", ""},           // past the whole pool: laid out afresh
      {2100, "18..26", "20 19 18 "},  // back by three groups
      {10490, "93..99 +2 off", ""},   // the end
      {20, "0..8", "0 1 2 3 4 5 6 7 8 "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.y);
    MoveContent({0, row.y});
    EXPECT_EQ(Span(*list), row.span);
    ExpectOnSlots(*list);
    const std::string filled = TakeFills();
    if (row.y != 2600 && row.y != 10490) {
      EXPECT_EQ(filled, row.filled);
    }
  }
  // Backwards at index 0 and forwards at the last index recycle nothing.
  EXPECT_TRUE(list->OnScrollChanged({0, -50}, true));  // clamped at the start
  EXPECT_EQ(Span(*list), "0..8");
  EXPECT_EQ(TakeFills(), "");
  list->UpdateTo(100, 99);
  TakeFills();
  for (int i = 0; i < 3; ++i) list->OnScrollChanged({0, 0}, false);
  EXPECT_EQ(TakeFills(), "");
}

TEST_F(ScrollRectExTest, OnScrollChangedMovesAtMostOneGroupAndClampsVerticalEnds) {
  Ref<Framework::ScrollRectEx> list = MakeList({});
  list->Init(20);  // content 2190, end at 1690
  EXPECT_FALSE(list->OnScrollChanged({0, 600}, true));
  EXPECT_EQ(Span(*list), "1..9");  // one group, though more are due
  EXPECT_TRUE(list->OnScrollChanged({0, 5000}, true));
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 1690);
  EXPECT_TRUE(list->OnScrollChanged({0, -5000}, true));
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);

  // A list shorter than its viewport: any y but a negative one becomes the
  // (negative) end, so the content's end meets the viewport's.
  list->Init(3);
  EXPECT_TRUE(list->OnScrollChanged({0, 10}, true));
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 320 - 500);

  // Horizontal lists move without a clamp.
  Ref<Framework::ScrollRectEx> row = MakeList({Direction::Horizontal, {800, 300}, {150, 100}, {0, 0}, 1});
  row->Init(20);
  EXPECT_FALSE(row->OnScrollChanged({-5000, 0}, true));
  EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -5000);
}

TEST_F(ScrollRectExTest, JumpsByIndexAndByLocation) {
  struct Row {
    const char* name;
    Shape shape;
    int count;
    std::function<void(Framework::ScrollRectEx&)> jump;
    Vector2 content;
    const char* span;
  };
  const Shape column{};
  const Shape row{Direction::Horizontal, {800, 300}, {150, 100}, {0, 0}, 1};
  const Shape grid{Direction::Vertical, {300, 500}, {80, 100}, {10, 10}, 3};
  const Row rows[] = {
      {"UpdateTo(count, position, index)",
       column,
       100,
       [](auto& l) {
         l.UpdateTo(100, Vector2{0, 0}, 50);
       },
       {0, 5500},
       "48..56"},
      {"UpdateTo(count, index)", column, 100, [](auto& l) { l.UpdateTo(100, 50); }, {0, 5500}, "48..56"},
      {"shifted by a position",
       column,
       100,
       [](auto& l) {
         l.UpdateTo(100, Vector2{0, 30}, 50);
       },
       {0, 5530},
       "48..56"},
      {"UpdateTo(count) keeps the place",
       column,
       100,
       [](auto& l) {
         l.UpdateTo(100, 50);
         l.UpdateTo(80);
       },
       {0, 5500},
       "48..56"},
      {"UpdateTo(count) at the start", column, 100, [](auto& l) { l.UpdateTo(100); }, {0, 0}, "0..8"},
      {"clamped at the end", column, 100, [](auto& l) { l.UpdateTo(100, 99); }, {0, 10490}, "93..99 +2 off"},
      {"a short list ends at the viewport's end",
       column,
       3,
       [](auto& l) { l.UpdateTo(3, 0); },
       {0, -180},
       "0..2 +6 off"},
      {"a grid jumps by rows", grid, 100, [](auto& l) { l.UpdateTo(100, 30); }, {0, 1100}, "24..50"},
      {"horizontal", row, 100, [](auto& l) { l.UpdateTo(100, 50); }, {-7500, 0}, "48..57"},
      {"horizontal end", row, 100, [](auto& l) { l.UpdateTo(100, 99); }, {-(15000 - 800), 0}, "92..99 +2 off"},
      {"UpdateToPosition vertical",
       column,
       100,
       [](auto& l) {
         l.Init(100);
         l.UpdateToPosition(100, l.GetLocation(50));
       },
       {0, 5500},
       "49..57"},
      {"UpdateToPosition clamps the index",
       column,
       100,
       [](auto& l) {
         l.Init(100);
         l.UpdateToPosition(100, l.GetLocation(500));
       },
       {0, 10490},
       "94..99 +3 off"},
      {"UpdateToPosition horizontal",
       row,
       100,
       [](auto& l) {
         l.Init(100);
         l.UpdateToPosition(100, l.GetLocation(50));
       },
       {-7500, 0},
       "50..59"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Ref<Framework::ScrollRectEx> list = MakeList(r.shape);
    r.jump(*list);
    EXPECT_EQ(list->Count(), r.name == std::string("UpdateTo(count) keeps the place") ? 80 : r.count);
    EXPECT_NEAR(content->AnchoredPosition().x, r.content.x, 1e-3f);
    EXPECT_NEAR(content->AnchoredPosition().y, r.content.y, 1e-3f);
    EXPECT_EQ(Span(*list), r.span);
    ExpectOnSlots(*list);
    engine::Object::DestroyImmediate(list->Owner());
  }
}

TEST_F(ScrollRectExTest, AnimatedScrollsStepEveryFiftyMilliseconds) {
  Ref<Framework::ScrollRectEx> list = MakeList({});
  list->Init(20);  // end at 1690
  list->Scroll(0, 300, 0.5f);
  std::vector<float> ys{content->AnchoredPosition().y};
  EXPECT_FALSE(list->Vertical()) << "no dragging while it scrolls";
  for (int i = 0; i < 11; ++i) {
    eng.RunFrame();
    ys.push_back(content->AnchoredPosition().y);
  }
  EXPECT_EQ(ys, (std::vector<float>{30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 300, 300}));
  EXPECT_TRUE(list->Vertical());
  EXPECT_EQ(Span(*list), "0..8");  // 300 still shows item 0's row within the spares

  // Stopping early at the end clamp.
  list->Scroll(0, 2000, 0.2f);  // 4 steps of 500
  for (int i = 0; i < 5; ++i) eng.RunFrame();
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 1690);
  EXPECT_TRUE(list->Vertical());
  ExpectOnSlots(*list);
  EXPECT_EQ(Span(*list), "13..19 +2 off");

  // To an item location; with no time for a step the list jumps there.
  list->ScrollToPosition(list->GetLocation(5), 0.1f);
  eng.RunFrame();
  eng.RunFrame();
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 550);
  list->ScrollToPosition(list->GetLocation(0), 0);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);
  EXPECT_EQ(Span(*list), "0..8");
  ExpectOnSlots(*list);

  // Hiding the list mid-scroll stops the routine; shown again it drags and
  // recycles as before.
  list->Scroll(0, 900, 0.5f);
  list->Owner()->SetActive(false);
  list->Owner()->SetActive(true);
  EXPECT_TRUE(list->Vertical());
  MoveContent({0, 1200});
  ExpectOnSlots(*list);
  EXPECT_EQ(Span(*list), "8..16");
}

// The slide, frame by frame: the items behind the deleted one move a tenth
// of a step per frame, the deleted item reappears at the end of the pool.
TEST_F(ScrollRectExTest, DeletesSlideTheItemsBehindOverTenFrames) {
  const Shape column{};
  const Shape row{Direction::Horizontal, {800, 300}, {150, 100}, {0, 0}, 1};
  struct Row {
    const char* name;
    Shape shape;
    Vector2 start;  // the content's place before the delete
    int index;
    const char* names;  // pool names right after the delete
    Vector2 stepBack;   // from an item's new slot to where it starts sliding
    Vector2 contentPerFrame;
    float length;  // of the content afterwards
  } const rows[] = {
      {"start", column, {0, 0}, 0, "0 1 2 3 4 5 6 7 8", {0, -110}, {0, 0}, 19 * 110 - 10},
      {"middle", column, {0, 0}, 3, "0 1 2 3 4 5 6 7 8", {0, -110}, {0, 0}, 19 * 110 - 10},
      {"last placed", column, {0, 0}, 8, "0 1 2 3 4 5 6 7 8", {0, -110}, {0, 0}, 19 * 110 - 10},
      // At the end the last group disappears: the content follows the end.
      {"end", column, {0, 1690}, 19, "13 14 15 16 17 18 19 20 21", {0, -110}, {0, -11}, 19 * 110 - 10},
      {"horizontal middle", row, {0, 0}, 4, "0 1 2 3 4 5 6 7 8 9", {150, 0}, {0, 0}, 19 * 150},
      {"horizontal end", row, {-2200, 0}, 19, "12 13 14 15 16 17 18 19 20 21", {150, 0}, {15, 0}, 19 * 150},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Ref<Framework::ScrollRectEx> list = MakeList(r.shape);
    list->Init(20);
    if (r.start != Vector2{}) MoveContent(r.start);
    TakeFills();
    list->Delete(r.index);
    EXPECT_EQ(list->Count(), 19);
    std::string names;
    for (const auto& item : list->items()) names += (names.empty() ? "" : " ") + item->Name();
    EXPECT_EQ(names, r.names);
    EXPECT_FALSE(list->Vertical() || list->Horizontal()) << "no dragging during the slide";
    const Vector2 content0 = content->AnchoredPosition();
    for (int frame = 1; frame <= Framework::ScrollRectEx::FRAME; ++frame) {
      eng.RunFrame();
      SCOPED_TRACE(frame);
      const float done = static_cast<float>(frame) / static_cast<float>(Framework::ScrollRectEx::FRAME);
      for (std::size_t i = 0; i < list->items().size(); ++i) {
        const auto& item = list->items()[i];
        if (!item->ActiveSelf()) continue;
        const int index = std::stoi(item->Name());
        const Vector2 slot = list->GetPosition(index);
        const Vector2 at = item->GetTransform().AsRect()->AnchoredPosition();
        // Items that took a lower index come from the next slot; the deleted
        // item, now the last of the pool, stands on its slot at once.
        const bool slides = index >= r.index && i + 1 < list->items().size();
        const Vector2 expected = slides ? slot + r.stepBack * (1.0f - done) : slot;
        EXPECT_NEAR(at.x, expected.x, 1e-3f) << item->Name();
        EXPECT_NEAR(at.y, expected.y, 1e-3f) << item->Name();
      }
      const Vector2 moved = content0 + r.contentPerFrame * static_cast<float>(frame);
      EXPECT_NEAR(content->AnchoredPosition().x, moved.x, 1e-3f);
      EXPECT_NEAR(content->AnchoredPosition().y, moved.y, 1e-3f);
    }
    EXPECT_TRUE(list->Vertical() || list->Horizontal());
    EXPECT_FALSE(list->deleting());
    const Vector2 size = content->Size();
    EXPECT_FLOAT_EQ(r.shape.direction == Direction::Vertical ? size.y : size.x, r.length);
    ExpectOnSlots(*list);
    engine::Object::DestroyImmediate(list->Owner());
  }
}

TEST_F(ScrollRectExTest, InterruptedAndUnplacedDeletesLeaveEveryItemOnItsSlot) {
  Ref<Framework::ScrollRectEx> list = MakeList({});
  list->Init(20);
  // Not placed: only the count goes down.
  const std::string pool = Pool(*list);
  list->Delete(15);
  EXPECT_EQ(list->Count(), 19);
  EXPECT_EQ(Pool(*list), pool);
  EXPECT_FALSE(list->deleting());

  // A second delete within ten frames completes the first at once.
  list->Delete(2);
  eng.RunFrame();
  eng.RunFrame();
  list->Delete(2);
  // The first slide is done: the items behind start exactly one slot away.
  for (const auto& item : list->items()) {
    const int index = std::stoi(item->Name());
    if (!item->ActiveSelf() || item == list->items().back()) continue;
    const float slot = list->GetPosition(index).y;
    EXPECT_FLOAT_EQ(item->GetTransform().AsRect()->AnchoredPosition().y, index >= 2 ? slot - 110 : slot);
  }
  for (int i = 0; i < 10; ++i) eng.RunFrame();
  ExpectOnSlots(*list);
  EXPECT_EQ(list->Count(), 17);

  // A delete interrupted by a jump, and by hiding the list.
  list->Delete(4);
  eng.RunFrame();
  list->UpdateTo(16);
  ExpectOnSlots(*list);
  EXPECT_TRUE(list->Vertical());
  list->Delete(1);
  list->Owner()->SetActive(false);
  EXPECT_FALSE(list->deleting());
  list->Owner()->SetActive(true);
  ExpectOnSlots(*list);
  EXPECT_TRUE(list->Vertical());
}

TEST_F(ScrollRectExTest, BadInputIsNamedAndBreaksNothing) {
  // No template: one warning, however often it is used.
  Ref<Framework::ScrollRectEx> empty = MakeList({}, false);
  empty->Init(10);
  empty->UpdateTo(10, 3);
  empty->Scroll(0, 100, 0);
  EXPECT_EQ(log.Count(engine::LogSeverity::Warning, "ScrollRectEx 'List' has no item template"), 1u);
  EXPECT_EQ(empty->Count(), 10);
  EXPECT_TRUE(empty->items().empty());
  engine::Object::DestroyImmediate(empty->Owner());
  // Items too small for the viewport would make a pool without end.
  Ref<Framework::ScrollRectEx> tiny = MakeList({Direction::Vertical, {300, 500}, {100, 0.001f}, {0, 0}, 1});
  tiny->Init(10);
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "the pool would pass 10000 items"));
  EXPECT_TRUE(tiny->items().empty());
  engine::Object::DestroyImmediate(tiny->Owner());

  Ref<Framework::ScrollRectEx> list = MakeList({});
  list->Init(20);
  const std::string pool = Pool(*list);
  struct Row {
    const char* name;
    std::function<void()> call;
    engine::LogSeverity severity;
    const char* message;
    int count;
  } const rows[] = {
      {"negative Init", [&] { list->Init(-3); }, engine::LogSeverity::Error,
       "ScrollRectEx 'List': Init(-3): the count is negative", 20},
      {"negative UpdateTo", [&] { list->UpdateTo(-1, 2); }, engine::LogSeverity::Error,
       "ScrollRectEx 'List': UpdateTo(-1): the count is negative", 20},
      {"negative UpdateToPosition", [&] { list->UpdateToPosition(-1, Vector2{}); }, engine::LogSeverity::Error,
       "ScrollRectEx 'List': UpdateToPosition(-1)", 20},
      {"delete outside", [&] { list->Delete(20); }, engine::LogSeverity::Warning,
       "ScrollRectEx 'List': Delete(20): the index is outside the data (20 items)", 20},
      {"delete below", [&] { list->Delete(-1); }, engine::LogSeverity::Warning, "Delete(-1): the index is outside", 20},
      {"update one outside", [&] { list->UpdateOne(25); }, engine::LogSeverity::Warning,
       "UpdateOne(25): the index is outside the data", 20},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.call();
    EXPECT_EQ(log.Count(row.severity, row.message), 1u);
    EXPECT_EQ(list->Count(), row.count);
    EXPECT_EQ(Pool(*list), pool);
  }
  // An index past the data shows the end; the list goes on working.
  list->UpdateTo(20, 40);
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "UpdateTo(20, ..., 40): the index is outside the data"));
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 1690);
  list->Init(20);
  EXPECT_EQ(Pool(*list), pool);
  list->SetColumnOrRow(0);
  EXPECT_EQ(list->columnOrRow(), 1);
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "m_columnOrRow 0 is below 1"));

  // A failing item callback reaches the caller; the list still recycles.
  failAt = 3;
  EXPECT_THROW(list->Init(20), std::runtime_error);
  failAt = -1;
  MoveContent({0, 400});
  EXPECT_EQ(Span(*list), "1..9");

  // A destroyed item counts as absent: nothing uses it, nothing breaks.
  engine::Object::DestroyImmediate(list->items()[4].Get());
  list->Init(20);
  MoveContent({0, 900});
  list->Delete(2);
  for (int i = 0; i < 12; ++i) eng.RunFrame();
  EXPECT_FALSE(list->deleting());
  EXPECT_TRUE(list->Vertical());
  // So does a destroyed content.
  engine::Object::DestroyImmediate(content->Owner());
  list->UpdateTo(20, 5);
  list->Scroll(0, 100, 0.2f);
  for (int i = 0; i < 5; ++i) eng.RunFrame();
  EXPECT_EQ(list->GetNowLocation(), Vector2(0, 0));
  EXPECT_EQ(log.Count(engine::LogSeverity::Warning, "ScrollRectEx 'List' has lost its content"), 1u);
}

TEST_F(ScrollRectExTest, UpdateAllAndUpdateOneRefillWithoutMoving) {
  Ref<Framework::ScrollRectEx> list = MakeList({});
  list->Init(6);
  TakeFills();
  const std::string pool = Pool(*list);
  list->UpdateAll();
  EXPECT_EQ(TakeFills(), "0 1 2 3 4 5 ");
  list->UpdateOne(4);
  EXPECT_EQ(TakeFills(), "4 ");
  list->UpdateTo(20, 12);  // item 4 is no longer shown
  TakeFills();
  list->UpdateOne(4);
  EXPECT_EQ(TakeFills(), "");
  list->Init(6);
  EXPECT_EQ(Pool(*list), pool);

  // The static layout: every child where its index puts it.
  list->Location();
  EXPECT_EQ(list->Count(), 9);
  EXPECT_FLOAT_EQ(content->Size().y, 9 * 110 - 10);

  // A list shorter than its viewport with m_centerShow: the content takes
  // the viewport's size and its layout group arranges the items.
  Ref<Framework::ScrollRectEx> centred = MakeList({Direction::Vertical, {300, 500}, {100, 100}, {10, 10}, 1, true});
  auto group = content->Owner()->GetComponent<engine::VerticalLayoutGroup>();
  centred->Init(2);
  EXPECT_TRUE(group->Enabled());
  EXPECT_FLOAT_EQ(content->Size().y, 500);
  centred->Init(20);
  EXPECT_FALSE(group->Enabled());
  EXPECT_FLOAT_EQ(content->Size().y, 20 * 110 - 10);
}

}  // namespace
