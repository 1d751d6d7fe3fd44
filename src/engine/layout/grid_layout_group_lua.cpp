#include "engine/bindings/engine_lua.h"
#include "engine/layout/grid_layout_group.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/enum_binding.h"
#include "engine/lua/value_types.h"

namespace engine {

void BindGridLayoutGroup(lua::LuaState& state) {
  using G = GridLayoutGroup;
  /// @lua class Engine.GridLayoutGroup : Engine.LayoutGroup
  /// Children in a grid of equal cells, filled by rows or columns from a
  /// corner.
  lua::ClassBinding<G>(state, "Engine.GridLayoutGroup")
      .Base<LayoutGroup>()
      /// @lua Engine.GridLayoutGroup.cellSize: Engine.Vector2 (RW)
      .Property("cellSize", &G::CellSize, &G::SetCellSize)
      /// @lua Engine.GridLayoutGroup.spacing: Engine.Vector2 (RW)
      .Property("spacing", &G::Spacing, &G::SetSpacing)
      /// @lua Engine.GridLayoutGroup.startCorner: Engine.GridLayoutGroup.Corner (RW)
      .Property("startCorner", &G::StartCorner, &G::SetStartCorner)
      /// @lua Engine.GridLayoutGroup.startAxis: Engine.GridLayoutGroup.Axis (RW)
      /// Horizontal fills rows first, Vertical columns.
      .Property("startAxis", &G::StartAxis, &G::SetStartAxis)
      /// @lua Engine.GridLayoutGroup.constraint: Engine.GridLayoutGroup.Constraint (RW)
      .Property("constraint", &G::GetConstraint, &G::SetConstraint)
      /// @lua Engine.GridLayoutGroup.constraintCount: integer (RW)
      /// Columns or rows of a fixed constraint; at least 1.
      .Property("constraintCount", &G::ConstraintCount, &G::SetConstraintCount)
      .Register();

  /// @lua enum Engine.GridLayoutGroup.Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 }
  lua::EnumBinding<G::Corner>(state, "Engine.GridLayoutGroup.Corner")
      .Value("UpperLeft", G::Corner::UpperLeft)
      .Value("UpperRight", G::Corner::UpperRight)
      .Value("LowerLeft", G::Corner::LowerLeft)
      .Value("LowerRight", G::Corner::LowerRight)
      .Register();
  /// @lua enum Engine.GridLayoutGroup.Axis { Horizontal = 0, Vertical = 1 }
  lua::EnumBinding<G::Axis>(state, "Engine.GridLayoutGroup.Axis")
      .Value("Horizontal", G::Axis::Horizontal)
      .Value("Vertical", G::Axis::Vertical)
      .Register();
  /// @lua enum Engine.GridLayoutGroup.Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 }
  lua::EnumBinding<G::Constraint>(state, "Engine.GridLayoutGroup.Constraint")
      .Value("Flexible", G::Constraint::Flexible)
      .Value("FixedColumnCount", G::Constraint::FixedColumnCount)
      .Value("FixedRowCount", G::Constraint::FixedRowCount)
      .Register();
}

}  // namespace engine
