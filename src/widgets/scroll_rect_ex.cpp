/*
 * Shows a long list with a small pool of items that are moved, renamed and refilled as the content
 * scrolls. The pool is kept in data order, and an item's name is its data index, which recycling,
 * refreshing and deleting read back. InitOnce measures the template and builds the pool; Init and
 * the update calls then size the content and place the pool, and value changes lead through Settle
 * to RecycleOneGroup. Timed scrolls and delete slides run as routines that hold off this settling
 * and the drag switches, and catch up when they end.
 */
#include "widgets/scroll_rect_ex.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/base/log.h"
#include "engine/layout/layout_group.h"
#include "engine/layout/rect_transform.h"
#include "engine/scene/instantiate.h"

namespace Framework {

using engine::RectTransform;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;

const engine::EnumInfo& EnumInfoOf(ScrollRectEx::Direction) {
  static const engine::EnumInfo g_info{"Framework.ScrollRectEx.Direction", {{"Horizontal", 0}, {"Vertical", 1}}};
  return g_info;
}

OMBRIX_DEFINE_TYPE(ScrollRectEx, "Framework.ScrollRectEx") {
  t.Field("m_direction", &ScrollRectEx::m_direction);
  t.Field("m_spacing", &ScrollRectEx::m_spacing);
  // Goes through the setter, so a loaded value below 1 is raised to 1 before anything divides by
  // it.
  t.Property("m_columnOrRow", &ScrollRectEx::columnOrRow, &ScrollRectEx::SetColumnOrRow);
  t.Field("m_centerShow", &ScrollRectEx::m_centerShow);
}

// Holds the value change off while the list repositions itself, and turns
// it on again however the operation ends (an item callback may raise).
class ScrollRectEx::Repositioning {
 public:
  explicit Repositioning(ScrollRectEx& list) : m_list(list) { m_list.m_onValueChangedEnable = false; }
  // Sets the flag to true instead of restoring its former value, so two of these must not be
  // nested: the inner one would end the hold early.
  ~Repositioning() { m_list.m_onValueChangedEnable = true; }
  Repositioning(const Repositioning&) = delete;
  Repositioning& operator=(const Repositioning&) = delete;

 private:
  ScrollRectEx& m_list;
};

ScrollRectEx::ScrollRectEx() = default;
ScrollRectEx::~ScrollRectEx() = default;

std::string ScrollRectEx::Describe() const {
  return "ScrollRectEx '" + (Owner() ? Owner()->Name() : std::string("?")) + "'";
}

void ScrollRectEx::SetColumnOrRow(int n) {
  if (n < 1) {
    engine::Log::Warning(Describe() + ": m_columnOrRow " + std::to_string(n) + " is below 1; using 1");
    n = 1;
  }
  m_columnOrRow = n;
}

// True means the caller must return without touching the list; zero is a valid count.
bool ScrollRectEx::NegativeCount(const char* operation, int count) const {
  if (count >= 0) return false;
  engine::Log::Error(Describe() + ": " + operation + "(" + std::to_string(count) +
                     "): the count is negative; the list is left as it was");
  return true;
}

// --- lifecycle ---

void ScrollRectEx::Awake() {
  // The drag switches as set up are remembered here, because scrolls and deletes turn them off and
  // RestoreDragSwitches puts these values back.
  m_horizontal = Horizontal();
  m_vertical = Vertical();
  if (RectTransform* content = ContentRect(); content && content->Owner()->ChildCount() > 0)
    content->Owner()->Child(0)->SetActive(false);
  // SetContentSize later compares this viewport size with the list's length to decide whether the
  // items are centred.
  if (m_centerShow)
    if (const RectTransform* view = ViewRect()) m_contentRect = view->Size();
}

void ScrollRectEx::OnEnable() {
  ScrollRect::OnEnable();
  RestoreDragSwitches();
}

void ScrollRectEx::OnDisable() {
  ScrollRect::OnDisable();
  // A slide cut short would leave items between two places, so its remaining frames are applied at
  // once.
  DeleteGoOn();
}

void ScrollRectEx::OnDestroy() {
  // Dropped before the base class tears down, so no item callback runs from here on.
  m_onItemUpdate = nullptr;
  ScrollRect::OnDestroy();
}

void ScrollRectEx::RestoreDragSwitches() {
  SetHorizontal(m_horizontal);
  SetVertical(m_vertical);
}

// --- geometry ---

RectTransform* ScrollRectEx::ContentRect() const { return Content().Get(); }

float ScrollRectEx::ViewLength() const {
  const RectTransform* view = ViewRect();
  if (!view) return 0;
  const Vector2 size = view->Size();
  return m_direction == Direction::Vertical ? size.y : size.x;
}

float ScrollRectEx::ContentLength() const {
  const RectTransform* content = ContentRect();
  return content ? Axis(content->Size()) : 0;
}

float ScrollRectEx::Axis(Vector2 v) const { return m_direction == Direction::Vertical ? v.y : v.x; }

// The distance from one group (a row or a column) to the next. MeasureTemplate refuses a template
// for which this is not above zero, since scroll positions are divided by it.
float ScrollRectEx::Step() const { return Axis(m_itemSize) + Axis(m_spacing); }

// How far the list is scrolled, growing towards its end in both directions. Vertical content moves
// up (positive y) and horizontal content moves left (negative x), hence the changed sign.
float ScrollRectEx::Distance() const {
  const RectTransform* content = ContentRect();
  if (!content) return 0;
  const Vector2 at = content->AnchoredPosition();
  return m_direction == Direction::Vertical ? at.y : -at.x;
}

// The top left corner of an item inside the content, with the group centred across the scroll
// axis. With 3 columns, items 80 wide, spacing 10 and content 300 wide, the group is 260 wide and
// the margin 20; index 4 is row 1, column 1, so x = 20 + 90 = 110 and y is minus one step.
Vector2 ScrollRectEx::GetPosition(int index) const {
  const int n = m_columnOrRow;
  const int a = index / n;
  const int b = index % n;
  const RectTransform* content = ContentRect();
  const Vector2 contentSize = content ? content->Size() : Vector2{};
  if (m_direction == Direction::Vertical)
    return {(contentSize.x - m_groupSize.x) * 0.5f + static_cast<float>(b) * (m_itemSize.x + m_spacing.x),
            -static_cast<float>(a) * Step()};
  return {static_cast<float>(a) * Step(),
          -(contentSize.y - m_groupSize.y) * 0.5f - static_cast<float>(b) * (m_itemSize.y + m_spacing.y)};
}

// An index outside the data is moved to the nearest item; on an empty list the result is the place
// of index 0.
Vector2 ScrollRectEx::GetLocation(int index) const { return GetPosition(std::max(0, std::min(index, m_count - 1))); }

Vector2 ScrollRectEx::GetNowLocation() const {
  const RectTransform* content = ContentRect();
  return content ? content->AnchoredPosition() : Vector2{};
}

// Fixes the content to the start edge and stretches it across the other axis, which also scrolls
// the list back to its start. The zero offsets leave no length along the scroll axis;
// SetContentSize gives it one.
void ScrollRectEx::SetContentAnchor() {
  RectTransform* content = ContentRect();
  if (!content) return;
  if (m_direction == Direction::Vertical) {
    content->SetPivot({0.5f, 1});
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
  } else {
    content->SetPivot({0, 0.5f});
    content->SetAnchorMin({0, 0});
    content->SetAnchorMax({0, 1});
  }
  content->SetAnchoredPosition({0, 0});
  content->SetOffsetMin({0, 0});
  content->SetOffsetMax({0, 0});
}

void ScrollRectEx::SetContentSize() {
  RectTransform* content = ContentRect();
  if (!content) return;
  const int n = m_columnOrRow;
  // A partly filled last group counts as a whole one: 7 items in 3 columns give 2 + 1 = 3 groups,
  // which with items of 100 and spacing 10 are 3 * 100 + 2 * 10 = 320 long.
  const int groups = m_count / n + (m_count % n != 0 ? 1 : 0);
  // An empty list is no length at all (the formula would give minus one
  // spacing).
  const float length =
      groups > 0 ? static_cast<float>(groups) * Axis(m_itemSize) + static_cast<float>(groups - 1) * Axis(m_spacing)
                 : 0.0f;
  const auto axis =
      m_direction == Direction::Vertical ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal;
  if (m_centerShow) {
    if (Ref<engine::LayoutGroup> group = content->Owner()->GetComponent<engine::LayoutGroup>()) {
      // The layout group arranges the items only while they are shorter than the viewport, and the
      // content then takes the viewport's length. For a longer list it is switched off, as it
      // would compete with the positions set by Show.
      const bool arrange = Axis(m_contentRect) > length;
      group->SetEnabled(arrange);
      if (arrange) {
        content->SetSizeWithCurrentAnchors(axis, Axis(m_contentRect));
        return;
      }
    }
  }
  content->SetSizeWithCurrentAnchors(axis, length);
}

// --- the pool ---

bool ScrollRectEx::MeasureTemplate() {
  RectTransform* content = ContentRect();
  const char* missing = nullptr;
  RectTransform* item = nullptr;
  if (!content)
    missing = "has no content";
  else if (content->Owner()->ChildCount() == 0)
    missing = "has no item template (the content's first child)";
  else if (!(item = content->Owner()->Child(0)->GetTransform().AsRect()))
    missing = "has an item template without a rect transform";
  if (!missing) {
    m_itemSize = item->Size();
    // Written as negated comparisons so that a NaN size is refused as well.
    if (!(Step() > 0) || !(ViewLength() >= 0))
      missing = "has an item template whose size and spacing give no step along the scroll axis";
  }
  if (missing) {
    WarnShowsNothing(missing);
    return false;
  }
  const int n = m_columnOrRow;
  const float s = Step();
  const float view = ViewLength();
  // Enough groups to fill the viewport, plus COUNT spare ones for each end. A viewport of 400 with
  // items of 100 and spacing 10 gives 410 / 110 = 3.7, rounded up to 4, plus 2 * COUNT.
  const float groups = std::ceil((view + Axis(m_spacing)) / s) + 2 * COUNT;
  // Checked while still a float, because converting a huge or NaN value to int is undefined.
  if (!(groups * static_cast<float>(n) <= static_cast<float>(kMaxPoolItems))) {
    WarnShowsNothing("has items so small for its viewport that the pool would pass 10000 items");
    return false;
  }
  m_groupCount = static_cast<int>(groups);
  // The extent of a full group across the scroll axis: 3 items of 80 with spacing 10 take 3 * 80 +
  // 2 * 10 = 260. GetPosition centres by it.
  const float across =
      std::ceil(static_cast<float>(n) * (m_direction == Direction::Vertical ? m_itemSize.x : m_itemSize.y) +
                static_cast<float>(n - 1) * (m_direction == Direction::Vertical ? m_spacing.x : m_spacing.y));
  m_groupSize = m_direction == Direction::Vertical ? Vector2{across, m_itemSize.y} : Vector2{m_itemSize.x, across};
  return true;
}

void ScrollRectEx::WarnShowsNothing(const char* why) {
  // Logged once per list; after that the flag silences every further reason too.
  if (!m_warnedNoTemplate) engine::Log::Warning(Describe() + " " + why + "; the list shows nothing");
  m_warnedNoTemplate = true;
}

// Measures and builds on the first call that finds a usable template, and on later calls only
// checks that the content still exists. A failed measurement leaves m_initComplete unset, so the
// next call tries again.
bool ScrollRectEx::InitOnce() {
  if (m_initComplete) {
    if (ContentRect()) return true;
    WarnShowsNothing("has lost its content (destroyed)");
    return false;
  }
  // A retry after a failed measurement comes through here again, so the earlier listener is
  // removed to keep just one.
  OnValueChanged().RemoveListener(m_valueChangedListener);
  m_valueChangedListener = OnValueChanged().AddListener([this](Vector2) { HandleValueChanged(); });
  if (!MeasureTemplate()) return false;
  m_initComplete = true;
  SetContentAnchor();
  BuildPool();
  return true;
}

// The template itself becomes the first pool item and the others are copies of it, so its rect is
// prepared before copying.
void ScrollRectEx::BuildPool() {
  RectTransform* content = ContentRect();
  SceneObject& contentObject = *content->Owner();
  Ref<SceneObject> item = contentObject.Child(0);
  RectTransform& rect = *item->GetTransform().AsRect();
  // With pivot and anchors at the top left, the anchored position is the corner that GetPosition
  // returns. The size is set after the anchors, since it depends on them.
  rect.SetPivot({0, 1});
  rect.SetAnchorMin({0, 1});
  rect.SetAnchorMax({0, 1});
  rect.SetSizeDelta(m_itemSize);
  const int size = m_groupCount * m_columnOrRow;
  m_items.clear();
  m_items.reserve(static_cast<std::size_t>(size));
  m_items.push_back(item);
  while (static_cast<int>(m_items.size()) < size) m_items.push_back(engine::Instantiate(*item, &contentObject));
  // A delete slides at most the pool's items and the content itself.
  m_deleteDict.reserve(m_items.size() + 1);
}

bool ScrollRectEx::IndexOf(const SceneObject& item, int& index) const {
  const std::string& name = item.Name();
  // The whole name must be a number: "12" is accepted, while "12a" stops before its end and is
  // refused with a warning.
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
  if (error == std::errc() && end == name.data() + name.size()) return true;
  engine::Log::Warning(Describe() + ": the item '" + name + "' is not named after a data index");
  return false;
}

void ScrollRectEx::Fill(SceneObject& item, int index) {
  if (m_onItemUpdate) m_onItemUpdate(item, index);
}

// Gives a pool item the place, name and content of a data index. An index outside the data still
// sets place and name but hides the item, so the pool's names stay consecutive past the list's
// end.
void ScrollRectEx::Show(SceneObject& item, int index) {
  if (RectTransform* rect = item.GetTransform().AsRect()) rect->SetAnchoredPosition(GetPosition(index));
  // Room for any 32-bit int, whose longest form has 11 characters, so the conversion cannot run
  // out of space.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
  if (item.Name() != std::string_view(digits, static_cast<std::size_t>(end - digits)))
    item.SetName(std::string(digits, end));
  if (index >= 0 && index < m_count) {
    item.SetActive(true);
    Fill(item, index);
  } else {
    item.SetActive(false);
  }
}

// The first index must start a group (a multiple of m_columnOrRow), because recycling moves whole
// groups.
void ScrollRectEx::PlacePool(int first) {
  for (std::size_t i = 0; i < m_items.size(); ++i)
    if (SceneObject* item = m_items[i].Get()) Show(*item, first + static_cast<int>(i));
}

// --- recycling ---

bool ScrollRectEx::RecycleOneGroup() {
  const RectTransform* content = ContentRect();
  if (!m_initComplete || !content || m_items.empty()) return false;
  SceneObject* first = m_items.front().Get();
  SceneObject* last = m_items.back().Get();
  if (!first || !last) return false;
  const Vector2 at = content->AnchoredPosition();
  const Vector2 firstAt = first->GetTransform().AsRect()->AnchoredPosition();
  const Vector2 lastAt = last->GetTransform().AsRect()->AnchoredPosition();
  const float s = Step();
  const float view = ViewLength();
  const int n = m_columnOrRow;
  const bool vertical = m_direction == Direction::Vertical;
  // With a step of 100, content at 250 and the first item at -200, only 50 lies above the
  // viewport, so a group is wanted in front. Once it is placed at -100 there are 150 and the test
  // fails.
  const bool front = vertical ? firstAt.y + at.y < s : firstAt.x + at.x > -s;
  const bool back = vertical ? lastAt.y + at.y - m_itemSize.y > -view - s : lastAt.x + at.x + m_itemSize.x < view + s;
  int k = 0;
  if (front) {
    // The first item already shows the start of the data, so nothing can go before it.
    if (!IndexOf(*first, k) || k <= 0) return false;
    for (int j = 1; j <= n; ++j) {
      // The last item becomes the first and takes the index just below, k - 1, then k - 2 and so
      // on, which keeps the pool in data order.
      std::rotate(m_items.begin(), m_items.end() - 1, m_items.end());
      if (SceneObject* object = m_items.front().Get()) Show(*object, k - j);
    }
    return true;
  }
  if (back) {
    if (!IndexOf(*last, k) || k >= m_count - 1) return false;
    // The last group may run past the data: with 10 items in 3 columns and k = 8 this shows 9, 10
    // and 11, and Show hides the latter two.
    for (int j = 1; j <= n; ++j) {
      std::rotate(m_items.begin(), m_items.begin() + 1, m_items.end());
      if (SceneObject* object = m_items.back().Get()) Show(*object, k + j);
    }
    return true;
  }
  return false;
}

// Moves the content by delta, if asked, and recycles at most one group. Returns true when a
// vertical move was cut off at either end of the list, which ScrollRoutine takes as its signal to
// stop; horizontal moves are not limited here.
bool ScrollRectEx::OnScrollChanged(Vector2 delta, bool updateContentPosition) {
  bool clamped = false;
  RectTransform* content = ContentRect();
  if (updateContentPosition && content) {
    Vector2 at = content->AnchoredPosition();
    if (m_direction == Direction::Vertical) {
      const float y = at.y + delta.y;
      const float end = content->Size().y - ViewLength();
      if (y < 0) {
        at.y = 0;
        clamped = true;
      } else if (y > end) {
        at.y = end;
        clamped = true;
      } else {
        at.y = y;
      }
    } else {
      at.x += delta.x;
    }
    content->SetAnchoredPosition(at);
  }
  RecycleOneGroup();
  return clamped;
}

void ScrollRectEx::Settle() {
  // Nothing is refilled while the list is going away or hidden.
  if (!IsActiveAndEnabled() || !m_initComplete || m_items.empty() || !m_items.front()) return;
  const int n = m_columnOrRow;
  const int wanted = SpareFirstGroup();
  int first = 0;
  if (!IndexOf(*m_items.front(), first)) return;
  // With a pool of 8 groups that starts at group 2 while group 30 is wanted, the gap of 28 would
  // mean moving each group several times.
  if (std::abs(first / n - wanted) >= m_groupCount) {
    // Further than the whole pool reaches: laid out afresh where the list is.
    PlacePool(wanted * n);
    return;
  }
  // The condition does the work. The bound ends the loop after at most one full turn of the pool.
  for (int moved = 0; moved < m_groupCount && RecycleOneGroup(); ++moved) {
  }
}

// Not during a delete slide either: a group moved then would slide on from
// its new place.
void ScrollRectEx::HandleValueChanged() {
  if (m_onValueChangedEnable && !m_deleting) Settle();
}

// --- laying the pool out ---

void ScrollRectEx::Init(int count) {
  if (NegativeCount("Init", count)) return;
  DeleteGoOn();
  Repositioning hold(*this);
  const bool pool = InitOnce();
  m_count = count;
  // Unlike the update calls, Init returns the list to its start, and does so even when there is no
  // pool to show.
  SetContentAnchor();
  if (!pool) return;
  // Sized first, so the item callbacks see the list's length (nothing here
  // depends on the order).
  SetContentSize();
  PlacePool(0);
}

// The common start of the update calls: finishes a running delete, takes the new count and sizes
// the content, but keeps the scroll position. The count is stored even when false tells the caller
// that there is no pool to place.
bool ScrollRectEx::Relayout(int count) {
  DeleteGoOn();
  const bool pool = InitOnce();
  m_count = count;
  if (pool) SetContentSize();
  return pool;
}

int ScrollRectEx::SpareFirstGroup() const {
  // The group at the viewport's start, less COUNT spare groups. Scrolled by 560 with a step of
  // 100, that is 5 - COUNT, or 0 if this falls below the first group.
  return std::max(static_cast<int>(std::floor(Distance() / Step())) - COUNT, 0);
}

void ScrollRectEx::UpdateTo(int count, Vector2 position, int index) {
  if (NegativeCount("UpdateTo", count)) return;
  if (index >= count) {
    engine::Log::Warning(Describe() + ": UpdateTo(" + std::to_string(count) + ", ..., " + std::to_string(index) +
                         "): the index is outside the data; showing the end of the list");
    // For an empty list this gives -1, which below means keeping the present position.
    index = count - 1;
  }
  Repositioning hold(*this);
  if (!Relayout(count)) return;
  RectTransform* content = ContentRect();
  Vector2 at = content->AnchoredPosition();
  const Vector2 contentSize = content->Size();
  const float view = ViewLength();
  if (m_direction == Direction::Vertical) {
    // The chosen item lands at the viewport's start, shifted by position: index 10 with a step of
    // 100 lies at -1000, so a zero position gives y = 1000.
    float y = index < 0 ? at.y : position.y - GetPosition(index).y;
    if (contentSize.y < y + view) y = contentSize.y - view;
    at.y = y;
  } else {
    float x = index < 0 ? at.x : position.x - GetPosition(index).x;
    if (contentSize.x < std::abs(x) + view) x = -(contentSize.x - view);
    at.x = x;
  }
  content->SetAnchoredPosition(at);
  PlacePool(SpareFirstGroup() * m_columnOrRow);
}

void ScrollRectEx::UpdateToPosition(int count, Vector2 position) {
  if (NegativeCount("UpdateToPosition", count)) return;
  Repositioning hold(*this);
  if (!Relayout(count)) return;
  RectTransform* content = ContentRect();
  Vector2 at = content->AnchoredPosition();
  int a = 0;
  if (m_direction == Direction::Vertical) {
    // Positions are given as item places, where y falls down the list, so -300 means scrolled by
    // 300. The result is held back from passing the list's end.
    at.y = std::min(std::max(0.0f, -position.y), content->Size().y - ViewLength());
    a = static_cast<int>(std::floor(at.y / Step())) - 1;
  } else {
    at.x = -position.x;
    a = static_cast<int>(std::floor(-at.x / Step()));
  }
  content->SetAnchoredPosition(at);
  PlacePool(std::max(a, 0) * m_columnOrRow);
}

// Refills the items where they are, taking the index from each name; only their visibility can
// change, when the count has.
void ScrollRectEx::UpdateAll() {
  DeleteGoOn();
  Repositioning hold(*this);
  if (!InitOnce()) return;
  int index = 0;
  for (const Ref<SceneObject>& ref : m_items) {
    SceneObject* item = ref.Get();
    if (!item || !IndexOf(*item, index)) continue;
    if (index >= 0 && index < m_count) {
      item->SetActive(true);
      Fill(*item, index);
    } else {
      item->SetActive(false);
    }
  }
}

void ScrollRectEx::UpdateOne(int index) {
  DeleteGoOn();
  Repositioning hold(*this);
  if (!InitOnce()) return;
  if (index < 0 || index >= m_count) {
    engine::Log::Warning(Describe() + ": UpdateOne(" + std::to_string(index) + "): the index is outside the data (" +
                         std::to_string(m_count) + " items)");
    return;
  }
  int shown = 0;
  for (const Ref<SceneObject>& ref : m_items) {
    SceneObject* item = ref.Get();
    // Hidden items are skipped. If the index is not in the pool nothing is done, as Show fills the
    // item when it scrolls in.
    if (item && item->ActiveSelf() && IndexOf(*item, shown) && shown == index) {
      Fill(*item, index);
      return;
    }
  }
}

// Lays out the children already present in the content, without pool, names or item callback. The
// count is taken from the children, and MeasureTemplate supplies the sizes that GetPosition needs.
void ScrollRectEx::Location() {
  DeleteGoOn();
  Repositioning hold(*this);
  if (!MeasureTemplate()) return;
  SceneObject& content = *ContentRect()->Owner();
  m_count = static_cast<int>(content.ChildCount());
  for (int i = 0; i < m_count; ++i) {
    if (RectTransform* rect = content.Child(static_cast<std::size_t>(i))->GetTransform().AsRect()) {
      rect->SetPivot({0, 1});
      rect->SetAnchorMin({0, 1});
      rect->SetAnchorMax({0, 1});
      rect->SetAnchoredPosition(GetPosition(i));
    }
  }
  SetContentSize();
}

// --- animated scrolling ---

void ScrollRectEx::ScrollToPosition(Vector2 position, float time) {
  DeleteGoOn();
  // Set by hand and not through Repositioning, because the hold must outlast this call; EndScroll
  // lifts it.
  m_onValueChangedEnable = false;
  Vector2 distance;
  if (InitOnce()) {
    const Vector2 at = GetNowLocation();
    if (m_direction == Direction::Vertical) {
      distance.y = -position.y - at.y;
      const float end = ContentLength() - ViewLength();
      if (at.y + distance.y > end) distance.y = end - at.y;
    } else {
      distance.x = -position.x - at.x;
    }
  }
  // Called even when InitOnce failed, since only the end of the scroll turns the value change on
  // again.
  StartScroll(distance, time);
}

// Scrolls by an offset from the present position, where ScrollToPosition takes a target. A
// negative or NaN time becomes zero, an immediate jump.
void ScrollRectEx::Scroll(float x, float y, float time) {
  DeleteGoOn();
  m_onValueChangedEnable = false;
  InitOnce();
  StartScroll({x, y}, time > 0 ? time : 0.0f);
}

void ScrollRectEx::StartScroll(Vector2 distance, float time) {
  SetHorizontal(false);
  SetVertical(false);
  const int steps = static_cast<int>(time / kScrollStepSeconds);
  if (steps <= 0) {
    // No time for a step: the list jumps there at once.
    OnScrollChanged(distance, true);
    EndScroll();
    return;
  }
  // Scrolls may overlap, and the count lets only the last one to end give back the drag switches
  // and the value change.
  ++m_scrolls;
  StartRoutine(ScrollRoutine(distance, steps), "ScrollRectEx.Scroll");
}

engine::Routine ScrollRectEx::ScrollRoutine(Vector2 distance, int steps) {
  // Ends the scroll however the routine ends: at its last step, or stopped
  // with the list's object.
  struct End {
    ScrollRectEx& list;
    ~End() {
      --list.m_scrolls;
      list.EndScroll();
    }
  } end{*this};
  const Vector2 step = distance / static_cast<float>(steps);
  for (int left = steps; left > 0; --left) {
    // The list's end was reached, so the remaining steps could not move it further.
    if (OnScrollChanged(step, true)) co_return;
    co_await engine::WaitForSeconds{kScrollStepSeconds};
  }
}

void ScrollRectEx::EndScroll() {
  if (m_scrolls > 0) return;  // another scroll still moves the list
  m_onValueChangedEnable = true;
  RestoreDragSwitches();
  Settle();
}

// --- deleting ---

void ScrollRectEx::Delete(int index) {
  DeleteGoOn();
  StopRoutine("ScrollRectEx.Delete");
  if (index < 0 || index >= m_count) {
    engine::Log::Warning(Describe() + ": Delete(" + std::to_string(index) + "): the index is outside the data (" +
                         std::to_string(m_count) + " items); nothing deleted");
    return;
  }
  // False means there is nothing to animate, and the drag switches have not been touched yet.
  if (!BeginDelete(index)) return;
  StopMovement();
  SetHorizontal(false);
  SetVertical(false);
  m_deleteFrame = 0;
  m_deleting = true;
  StartRoutine(DeleteRoutine(), "ScrollRectEx.Delete");
}

// Takes the item out of the pool's order, renames and refills those after it, and records the
// slides that carry them to their new places. The count is lowered first, so the geometry below
// describes the shortened list.
bool ScrollRectEx::BeginDelete(int index) {
  --m_count;
  if (!m_initComplete || m_items.empty() || !m_items.front()) return false;
  int first = 0;
  if (!IndexOf(*m_items.front(), first)) return false;
  // The pool slot of the index, counted from the start of the first group: with 3 columns, first 6
  // and index 8, it is 8 - 6 / 3 * 3 = 2.
  const int place = index - first / m_columnOrRow * m_columnOrRow;

  // When the last group disappears and the new last item starts inside the
  // viewport, the end of the list comes to meet the end of the viewport.
  const Vector2 at = GetNowLocation();
  const float view = ViewLength();
  const float c = Axis(GetPosition(m_count));
  const float e = Axis(GetPosition(m_count - 1));
  Vector2 correction;
  // The two places differ along the axis only if the last group vanished: in 3 columns, going from
  // 10 items to 9 compares rows 3 and 2, while going from 9 to 8 stays within row 2.
  if (std::abs(c - e) > OFFSET) {
    if (m_direction == Direction::Vertical && e + at.y > -view)
      correction.y = m_itemSize.y - e - view - at.y;
    else if (m_direction == Direction::Horizontal && e + at.x < view)
      correction.x = -(e + m_itemSize.x - view) - at.x;
  }
  const int size = static_cast<int>(m_items.size());
  if (place < 0 || place >= size) return false;

  Ref<SceneObject> removed = m_items[static_cast<std::size_t>(place)];
  if (removed) removed->SetActive(false);
  m_deleteDict.clear();
  // Runs backwards because each item takes the name of the one before it, which must not have been
  // renamed yet.
  for (int j = size - 1; j > place; --j) {
    SceneObject* item = m_items[static_cast<std::size_t>(j)].Get();
    SceneObject* before = m_items[static_cast<std::size_t>(j - 1)].Get();
    if (!item || !before) continue;
    int shown = 0;
    if (!IndexOf(*before, shown)) continue;
    RectTransform* rect = item->GetTransform().AsRect();
    const Vector2 target = before->GetTransform().AsRect()->AnchoredPosition();
    m_deleteDict.push_back({Ref<RectTransform>(rect), (target - rect->AnchoredPosition()) / static_cast<float>(FRAME)});
    item->SetName(before->Name());
    if (shown < m_count) {
      item->SetActive(true);
      Fill(*item, shown);
    } else {
      item->SetActive(false);
    }
  }
  if (correction.SqrMagnitude() > 1) m_deleteDict.push_back({Content(), correction / static_cast<float>(FRAME)});

  // The removed item returns as the pool's last, one index after the present last, so the pool
  // keeps its size and order.
  m_items.erase(m_items.begin() + place);
  int last = 0;
  if (!m_items.empty() && m_items.back()) IndexOf(*m_items.back(), last);
  if (removed) {
    if (!m_items.empty() && m_items.back()) removed->SetSiblingIndex(m_items.back()->SiblingIndex() + 1);
    Show(*removed, last + 1);
  }
  m_items.push_back(std::move(removed));
  return true;
}

// Applies one frame's share of the slide at each end of frame until FRAME shares are done.
engine::Routine ScrollRectEx::DeleteRoutine() {
  co_await engine::WaitForEndOfFrame{};
  for (;;) {
    ApplySlide(1);
    if (m_deleteFrame >= FRAME) {
      FinishSlide();
      co_return;
    }
    co_await engine::WaitForEndOfFrame{};
  }
}

void ScrollRectEx::ApplySlide(int frames) {
  for (const Slide& slide : m_deleteDict)
    if (RectTransform* rect = slide.rect.Get())
      rect->SetAnchoredPosition(rect->AnchoredPosition() + slide.perFrame * static_cast<float>(frames));
  m_deleteFrame += frames;
}

void ScrollRectEx::FinishSlide() {
  // The content keeps its old length during the slide and shrinks only once the items are in
  // place.
  SetContentSize();
  m_deleteDict.clear();
  // Cleared before Settle, so that value changes from here on recycle groups again.
  m_deleting = false;
  RestoreDragSwitches();
  Settle();
}

// Completes a running slide at once: stopped after 3 frames, the remaining FRAME - 3 shares are
// added in one step. Operations that lay out or scroll the list call this first, so they start
// from final positions.
void ScrollRectEx::DeleteGoOn() {
  if (!m_deleting) return;
  StopRoutine("ScrollRectEx.Delete");
  ApplySlide(FRAME - m_deleteFrame);
  FinishSlide();
}

}  // namespace Framework
