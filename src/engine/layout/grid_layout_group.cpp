/*
 * Works out how many columns and rows of equal cells a group needs, reports the resulting size,
 * then writes the rects of the children. The two CalculateLayoutInput methods derive the counts
 * from the number of children and the constraint, and the two SetLayout methods act on the rects.
 * The order matters: with Flexible, the height depends on the width the group already has, so the
 * horizontal passes must come before the vertical ones. SetLayoutHorizontal only sizes the
 * children; SetLayoutVertical places them on both axes, using the counts from CellCounts.
 */
#include "engine/layout/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/layout/rect_transform.h"

namespace engine {

const EnumInfo& EnumInfoOf(GridLayoutGroup::Corner) {
  // The numbers must match the enum, and SetLayoutVertical calculates with them: odd values are
  // right corners, 2 and up are lower ones.
  static const EnumInfo g_info{"Engine.GridLayoutGroup.Corner",
                               {{"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}}};
  return g_info;
}
const EnumInfo& EnumInfoOf(GridLayoutGroup::Axis) {
  static const EnumInfo g_info{"Engine.GridLayoutGroup.Axis", {{"Horizontal", 0}, {"Vertical", 1}}};
  return g_info;
}
const EnumInfo& EnumInfoOf(GridLayoutGroup::Constraint) {
  static const EnumInfo g_info{"Engine.GridLayoutGroup.Constraint",
                               {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}}};
  return g_info;
}

OMBRIX_DEFINE_TYPE(GridLayoutGroup, "Engine.GridLayoutGroup") {
  using G = GridLayoutGroup;
  t.Property("m_startCorner", &G::StartCorner, &G::SetStartCorner);
  t.Property("m_startAxis", &G::StartAxis, &G::SetStartAxis);
  t.Property("m_cellSize", &G::CellSize, &G::SetCellSize);
  t.Property("m_spacing", &G::Spacing, &G::SetSpacing);
  t.Property("m_constraint", &G::GetConstraint, &G::SetConstraint);
  t.Property("m_constraintCount", &G::ConstraintCount, &G::SetConstraintCount);
}

// The count is used as a divisor in CeilDiv, so a stored 0 would divide by zero.
void GridLayoutGroup::SetConstraintCount(int v) { Set(m_constraintCount, std::max(1, v)); }

namespace {

// ceil(n / per), for per >= 1.
int CeilDiv(int n, int per) { return n / per + (n % per > 0 ? 1 : 0); }

// How many cells of `cell` with `spacing` fit in `room`; at least 1, and
// "no limit" for cells that take no room.
int FitCount(float room, float cell, float spacing) {
  const float step = cell + spacing;
  // Written as a negation so that a NaN step also ends here instead of reaching the division.
  if (!(step > 0)) return INT_MAX;
  // n cells have only n - 1 gaps, so one spacing is added to the room first: room 320, cell 100,
  // spacing 10 gives 330 / 110 = 3. The small extra keeps rounding from losing a cell that fits
  // exactly.
  const float fit = std::floor((room + spacing + 0.001f) / step);
  if (!(fit >= 1)) return 1;
  // Converting a float beyond the int range is undefined, so large results are capped before the
  // cast.
  return fit >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(fit);
}

}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int n = static_cast<int>(RectChildren().size());
  int minColumns = 1, preferredColumns = 1;
  switch (m_constraint) {
    case Constraint::FixedColumnCount:
      minColumns = preferredColumns = m_constraintCount;
      break;
    case Constraint::FixedRowCount:
      // Seven children in 2 fixed rows need CeilDiv(7, 2) = 4 columns.
      minColumns = preferredColumns = CeilDiv(n, m_constraintCount);
      break;
    case Constraint::Flexible:
      minColumns = 1;
      preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
      break;
  }
  const float padding = static_cast<float>(m_padding.Horizontal());
  const float step = m_cellSize.x + m_spacing.x;
  // Each column brings a spacing, and the last one is taken off again: 3 columns of 100 with
  // spacing 10 take 330 - 10 = 320 plus padding. The -1 states no opinion on the flexible size.
  SetLayoutInputForAxis(padding + step * static_cast<float>(minColumns) - m_spacing.x,
                        padding + step * static_cast<float>(preferredColumns) - m_spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int n = static_cast<int>(RectChildren().size());
  int rows = 1;
  switch (m_constraint) {
    case Constraint::FixedColumnCount:
      rows = CeilDiv(n, m_constraintCount);
      break;
    case Constraint::FixedRowCount:
      rows = m_constraintCount;
      break;
    case Constraint::Flexible: {
      const RectTransform* own = Rect();
      const float width = own ? own->Size().x : 0.0f;
      // Reads the present width, so a change of width can change the height. Without a rect the
      // width counts as 0.
      rows = CeilDiv(n, FitCount(width - static_cast<float>(m_padding.Horizontal()), m_cellSize.x, m_spacing.x));
      break;
    }
  }
  const float space =
      static_cast<float>(m_padding.Vertical()) + (m_cellSize.y + m_spacing.y) * static_cast<float>(rows) - m_spacing.y;
  SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::CellCounts(int n, int& countX, int& countY) const {
  countX = countY = 1;
  const RectTransform* own = Rect();
  const Vector2 size = own ? own->Size() : Vector2{};
  switch (m_constraint) {
    case Constraint::FixedColumnCount:
      countX = m_constraintCount;
      // When one line holds all the children, the other count stays at 1.
      if (n > countX) countY = CeilDiv(n, countX);
      break;
    case Constraint::FixedRowCount:
      countY = m_constraintCount;
      if (n > countY) countX = CeilDiv(n, countY);
      break;
    case Constraint::Flexible:
      // Both counts come from the room alone, not from n; SetLayoutVertical cuts them down to the
      // cells in use.
      countX = FitCount(size.x - static_cast<float>(m_padding.Horizontal()), m_cellSize.x, m_spacing.x);
      countY = FitCount(size.y - static_cast<float>(m_padding.Vertical()), m_cellSize.y, m_spacing.y);
      break;
  }
}

void GridLayoutGroup::SetLayoutHorizontal() {
  // The sizes first; the places follow in the vertical pass, once the
  // group's own width is settled.
  for (const Ref<RectTransform>& child : RectChildren()) {
    if (!child) continue;
    child->SetAnchorMin({0.0f, 1.0f});
    child->SetAnchorMax({0.0f, 1.0f});
    child->SetSizeDelta(m_cellSize);
  }
}

void GridLayoutGroup::SetLayoutVertical() {
  const std::vector<Ref<RectTransform>>& children = RectChildren();
  const int n = static_cast<int>(children.size());
  // Also guards the clamps below, whose upper bound would be 0 and so less than their lower bound
  // of 1.
  if (n == 0) return;
  int countX = 1, countY = 1;
  CellCounts(n, countX, countY);

  const bool rowsFirst = m_startAxis == Axis::Horizontal;
  const int perMainAxis = std::max(1, rowsFirst ? countX : countY);
  // Only occupied cells count for alignment: 3 children in a row with room for 5 make a block 3
  // wide.
  const int mainUsed = std::clamp(perMainAxis, 1, n);
  const int otherUsed = std::clamp(rowsFirst ? countY : countX, 1, CeilDiv(n, perMainAxis));
  const int usedX = rowsFirst ? mainUsed : otherUsed;
  const int usedY = rowsFirst ? otherUsed : mainUsed;

  const Vector2 required{static_cast<float>(usedX) * m_cellSize.x + static_cast<float>(usedX - 1) * m_spacing.x,
                         static_cast<float>(usedY) * m_cellSize.y + static_cast<float>(usedY - 1) * m_spacing.y};
  const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  const bool fromRight = static_cast<int>(m_startCorner) % 2 == 1;
  const bool fromBottom = static_cast<int>(m_startCorner) / 2 == 1;

  for (int i = 0; i < n; ++i) {
    if (!children[static_cast<std::size_t>(i)]) continue;
    RectTransform& child = *children[static_cast<std::size_t>(i)];
    int x = rowsFirst ? i % perMainAxis : i / perMainAxis;
    int y = rowsFirst ? i / perMainAxis : i % perMainAxis;
    // Mirrors within the used block, not the whole rect. With 3 per row, child 5 has x = 2 and y =
    // 1; from the right, x becomes 3 - 1 - 2 = 0.
    if (fromRight) x = usedX - 1 - x;
    if (fromBottom) y = usedY - 1 - y;
    SetChildAlongAxis(child, 0, start.x + (m_cellSize.x + m_spacing.x) * static_cast<float>(x), m_cellSize.x, 1.0f);
    SetChildAlongAxis(child, 1, start.y + (m_cellSize.y + m_spacing.y) * static_cast<float>(y), m_cellSize.y, 1.0f);
  }
}

}  // namespace engine
