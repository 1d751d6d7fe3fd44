// Framework.ScrollRectEx: a recycling scroll list. The engine scroll view
// keeps all of its dragging, inertia and elastic ends; the list only listens
// to its value change and shows a list of any length with a fixed pool of
// item objects.
//
// The item template is the content's first child. On first use the list
// clones it under the content into a pool of (visible groups + 2 * COUNT)
// groups of m_columnOrRow items (a group is one row of a vertical list, one
// column of a horizontal one); the pool never grows with the data. Each item
// is named after the data index it shows, in decimal, and the names are the
// only record of those indices; m_items stays in ascending index order. The
// item callback (onItemUpdate) is asked to fill an item after the list has
// activated, placed and named it.
//
// Geometry (s = item size + spacing on the scroll axis; positions are the
// top-left corners of the items, y growing upward): item i sits in group
// i / n at place i % n; the groups are centred across the content. The
// scroll distance d is the content's y for a vertical list and minus its x
// for a horizontal one.
//
// Recycling: each value change of the scroll view moves groups from one end
// of the pool to the other until the pool covers the viewport with its spare
// groups again (OnScrollChanged itself moves at most one group per call).
// A pool that would have to move more groups than it holds is laid out
// afresh around the current position.
//
// Frame-stepped work runs as routines on the list's object: the animated
// scroll (one step every 0.05 s of game time, dragging off meanwhile) and
// the delete slide (FRAME end-of-frame steps). Every operation that lays the
// pool out first finishes a running slide at once, so no item is ever left
// between two slots; a slide is also finished when the list is disabled.
// While the list repositions itself the value change is not handled.
//
// Bad input never breaks the list: a list without content or item template
// shows nothing and says so once; a negative count is refused with an error
// naming the list; an index outside the data is a warning naming the list
// and the call. An error raised by the item callback reaches the caller of
// the operation, and the list still handles value changes afterwards.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/controls/scroll_rect.h"
#include "engine/math/vector2.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/ui_event.h"

namespace engine {
class RectTransform;
}

namespace Framework {

class ScrollRectEx : public engine::ScrollRect {
  OMBRIX_COMPONENT(ScrollRectEx, engine::ScrollRect)
  enum class Direction { Horizontal = 0, Vertical = 1 };

  // The game's names for the class constants.
  // Spare groups kept on each side of the visible ones.
  static constexpr int COUNT = 2;
  // Tolerance (UI units) by which a delete decides that the last group
  // disappears.
  static constexpr float OFFSET = 1.0f;
  // Frames of the delete slide.
  static constexpr int FRAME = 10;
  // Seconds of game time between two steps of an animated scroll.
  static constexpr double kScrollStepSeconds = 0.05;
  // A pool is a screenful of items; a template so small (or a grid so wide)
  // that it would need more is refused rather than cloned without end.
  static constexpr int kMaxPoolItems = 10000;

  using ItemUpdate = std::function<void(engine::SceneObject& item, int index)>;

  ScrollRectEx();
  ~ScrollRectEx() override;

  // --- what scripts call ---
  void Init(int count);
  void UpdateTo(int count, engine::Vector2 position, int index);
  void UpdateTo(int count, int index) { UpdateTo(count, engine::Vector2{}, index); }
  void UpdateTo(int count) { UpdateTo(count, engine::Vector2{}, -1); }
  void UpdateToPosition(int count, engine::Vector2 position);
  void ScrollToPosition(engine::Vector2 position, float time);
  void Scroll(float x, float y, float time);
  void UpdateAll();
  void UpdateOne(int index);
  void Delete(int index);
  engine::Vector2 GetLocation(int index) const;
  engine::Vector2 GetNowLocation() const;
  engine::Vector2 GetPosition(int index) const;
  bool OnScrollChanged(engine::Vector2 delta, bool updateContentPosition);
  void SetContentAnchor();
  void Location();
  void TestInit() { Init(61); }
  void TestDelete() { Delete(56); }

  int GroupCnt() const noexcept { return m_groupCount; }
  int Count() const noexcept { return m_count; }
  const ItemUpdate& onItemUpdate() const noexcept { return m_onItemUpdate; }
  void SetOnItemUpdate(ItemUpdate callback) { m_onItemUpdate = std::move(callback); }

  // --- the designer's settings ---
  Direction direction() const noexcept { return m_direction; }
  void SetDirection(Direction direction) noexcept { m_direction = direction; }
  engine::Vector2 spacing() const noexcept { return m_spacing; }
  void SetSpacing(engine::Vector2 spacing) noexcept { m_spacing = spacing; }
  int columnOrRow() const noexcept { return m_columnOrRow; }
  // At least 1; a smaller value is taken as 1 with a warning naming the list.
  void SetColumnOrRow(int n);
  bool centerShow() const noexcept { return m_centerShow; }
  void SetCenterShow(bool on) noexcept { m_centerShow = on; }

  // --- state, for tests and tools ---
  const std::vector<engine::Ref<engine::SceneObject>>& items() const noexcept { return m_items; }
  engine::Vector2 itemSize() const noexcept { return m_itemSize; }
  engine::Vector2 groupSize() const noexcept { return m_groupSize; }
  bool initComplete() const noexcept { return m_initComplete; }
  bool deleting() const noexcept { return m_deleting; }

 protected:
  // Saves the drag switches, deactivates the template, captures the
  // viewport size for m_centerShow.
  void Awake() override;
  // Restores the drag switches from the copies taken on creation.
  void OnEnable() override;
  // Finishes a running delete slide at once.
  void OnDisable() override;
  void OnDestroy() override;

 private:
  class Repositioning;
  struct Slide {
    engine::Ref<engine::RectTransform> rect;
    engine::Vector2 perFrame;
  };

  // The first-use setup, run by every operation until the pool exists;
  // true once it does.
  bool InitOnce();
  // Takes the template's size and works out the group count and size; false
  // (with one warning) when there is no usable template.
  bool MeasureTemplate();
  void BuildPool();
  // One warning for the life of the list.
  void WarnShowsNothing(const char* why);
  // The one name of the list in messages.
  std::string Describe() const;
  bool NegativeCount(const char* operation, int count) const;

  engine::RectTransform* ContentRect() const;
  float ViewLength() const;
  float ContentLength() const;
  float Step() const;
  // The scroll distance d.
  float Distance() const;
  // The coordinate along the scroll axis of a position.
  float Axis(engine::Vector2 v) const;
  void SetContentSize();

  // Gives the item its index: places, names, and activates and fills it
  // when the index is in the data, otherwise deactivates it.
  void Show(engine::SceneObject& item, int index);
  void Fill(engine::SceneObject& item, int index);
  // The common start of UpdateTo and UpdateToPosition: finishes a slide,
  // sets the count and sizes the content; false without a pool.
  bool Relayout(int count);
  // The first group to place at the current scroll distance: COUNT spare
  // groups before the first visible one, never before group 0.
  int SpareFirstGroup() const;
  // Item i of the pool shows index first + i.
  void PlacePool(int first);
  // The data index an item's name gives; false (with a warning) when the
  // name is not a number.
  bool IndexOf(const engine::SceneObject& item, int& index) const;
  // One group from the back to the front or the front to the back, when the
  // pool needs it; true when one moved.
  bool RecycleOneGroup();
  // Recycles until the pool covers the viewport again.
  void Settle();
  void HandleValueChanged();

  void RestoreDragSwitches();
  void StartScroll(engine::Vector2 distance, float time);
  engine::Routine ScrollRoutine(engine::Vector2 distance, int steps);
  void EndScroll();
  engine::Routine DeleteRoutine();
  // Steps 1 to 6 of a delete; false when nothing slides.
  bool BeginDelete(int index);
  void ApplySlide(int frames);
  void FinishSlide();
  // Finishes a running delete slide at once.
  void DeleteGoOn();

  // Serialized, set by the designer.
  Direction m_direction = Direction::Vertical;
  engine::Vector2 m_spacing;
  int m_columnOrRow = 1;
  bool m_centerShow = false;

  engine::Vector2 m_groupSize{1, 1};
  ItemUpdate m_onItemUpdate;
  engine::Vector2 m_contentRect;
  std::vector<engine::Ref<engine::SceneObject>> m_items;
  engine::Vector2 m_itemSize{1, 1};
  int m_groupCount = 0;
  bool m_initComplete = false;
  int m_count = 0;
  bool m_onValueChangedEnable = false;
  int m_deleteFrame = 0;
  // The per-frame movement of each object that slides during a delete
  // (room for the pool and the content is kept, so a delete allocates no
  // list).
  std::vector<Slide> m_deleteDict;
  // The scroll view's drag switches as they were on creation (the game's
  // names; they shadow the engine scroll view's own switches on purpose).
  bool m_horizontal = true;
  bool m_vertical = true;

  engine::UIEvent<engine::Vector2>::ListenerId m_valueChangedListener = 0;
  bool m_deleting = false;
  int m_scrolls = 0;  // animated scrolls running
  bool m_warnedNoTemplate = false;
};

const engine::EnumInfo& EnumInfoOf(ScrollRectEx::Direction);

}  // namespace Framework
