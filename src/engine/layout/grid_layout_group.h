// Children in a grid of equal cells ("Engine.GridLayoutGroup").
//
// Every child gets cellSize; cells are `spacing` apart. The cells fill rows
// (startAxis Horizontal) or columns (Vertical) from the startCorner. How
// many cells a row (column) holds: with constraint FixedColumnCount
// (FixedRowCount) constraintCount columns (rows); with Flexible as many as
// fit in the rect inside the padding (at least one). The block of cells
// actually used is placed in the rect by childAlignment.
// The group's sizes: width — Flexible: min one column, preferred about a
// square (ceil(sqrt(n)) columns); fixed columns: that many; fixed rows: as
// many columns as the rows need. Height: the rows needed for the width the
// group has (min = preferred). No flexible size.
#pragma once

#include "engine/layout/layout_group.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
  OMBRIX_COMPONENT(GridLayoutGroup, LayoutGroup)
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  GridLayoutGroup() = default;

  Corner StartCorner() const noexcept { return m_startCorner; }
  void SetStartCorner(Corner v) { Set(m_startCorner, v); }
  Axis StartAxis() const noexcept { return m_startAxis; }
  void SetStartAxis(Axis v) { Set(m_startAxis, v); }
  Vector2 CellSize() const noexcept { return m_cellSize; }
  void SetCellSize(Vector2 v) { Set(m_cellSize, v); }
  Vector2 Spacing() const noexcept { return m_spacing; }
  void SetSpacing(Vector2 v) { Set(m_spacing, v); }
  Constraint GetConstraint() const noexcept { return m_constraint; }
  void SetConstraint(Constraint v) { Set(m_constraint, v); }
  int ConstraintCount() const noexcept { return m_constraintCount; }
  // At least 1: smaller counts become 1.
  void SetConstraintCount(int v);

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 private:
  // Cells per row (x) and per column (y) for the present rect.
  void CellCounts(int n, int& countX, int& countY) const;

  Corner m_startCorner = Corner::UpperLeft;
  Axis m_startAxis = Axis::Horizontal;
  Vector2 m_cellSize{100.0f, 100.0f};
  Vector2 m_spacing;
  Constraint m_constraint = Constraint::Flexible;
  int m_constraintCount = 2;
};

const EnumInfo& EnumInfoOf(GridLayoutGroup::Corner);
const EnumInfo& EnumInfoOf(GridLayoutGroup::Axis);
const EnumInfo& EnumInfoOf(GridLayoutGroup::Constraint);

}  // namespace engine
