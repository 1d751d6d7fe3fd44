#include "engine/bindings/engine_lua.h"
#include "engine/layout/horizontal_layout_group.h"
#include "engine/layout/vertical_layout_group.h"
#include "engine/lua/class_binding.h"

namespace engine {

// The row and column groups add nothing to their common base, so they are
// bound here with it.
void BindHorizontalOrVerticalLayoutGroup(lua::LuaState& state) {
  using G = HorizontalOrVerticalLayoutGroup;
  /// @lua class Engine.HorizontalOrVerticalLayoutGroup : Engine.LayoutGroup
  /// Children in one row or column, `spacing` apart.
  lua::ClassBinding<G>(state, "Engine.HorizontalOrVerticalLayoutGroup")
      .Base<LayoutGroup>()
      /// @lua Engine.HorizontalOrVerticalLayoutGroup.spacing: number (RW)
      .Property("spacing", &G::Spacing, &G::SetSpacing)
      /// @lua Engine.HorizontalOrVerticalLayoutGroup.childForceExpandWidth: boolean (RW)
      /// Gives every child a flexible width of at least 1.
      .Property("childForceExpandWidth", &G::ChildForceExpandWidth, &G::SetChildForceExpandWidth)
      /// @lua Engine.HorizontalOrVerticalLayoutGroup.childForceExpandHeight: boolean (RW)
      .Property("childForceExpandHeight", &G::ChildForceExpandHeight, &G::SetChildForceExpandHeight)
      /// @lua Engine.HorizontalOrVerticalLayoutGroup.childControlWidth: boolean (RW)
      /// Sets the children's widths from their layout sizes (else keeps them).
      .Property("childControlWidth", &G::ChildControlWidth, &G::SetChildControlWidth)
      /// @lua Engine.HorizontalOrVerticalLayoutGroup.childControlHeight: boolean (RW)
      .Property("childControlHeight", &G::ChildControlHeight, &G::SetChildControlHeight)
      /// @lua Engine.HorizontalOrVerticalLayoutGroup.childScaleWidth: boolean (RW)
      /// Counts the children's scale in the room they take.
      .Property("childScaleWidth", &G::ChildScaleWidth, &G::SetChildScaleWidth)
      /// @lua Engine.HorizontalOrVerticalLayoutGroup.childScaleHeight: boolean (RW)
      .Property("childScaleHeight", &G::ChildScaleHeight, &G::SetChildScaleHeight)
      /// @lua Engine.HorizontalOrVerticalLayoutGroup.reverseArrangement: boolean (RW)
      /// Lays the children out from the last to the first.
      .Property("reverseArrangement", &G::ReverseArrangement, &G::SetReverseArrangement)
      .Register();

  /// @lua class Engine.HorizontalLayoutGroup : Engine.HorizontalOrVerticalLayoutGroup
  /// Children side by side, from left to right.
  lua::ClassBinding<HorizontalLayoutGroup>(state, "Engine.HorizontalLayoutGroup").Base<G>().Register();
  /// @lua class Engine.VerticalLayoutGroup : Engine.HorizontalOrVerticalLayoutGroup
  /// Children one below the other, from top to bottom.
  lua::ClassBinding<VerticalLayoutGroup>(state, "Engine.VerticalLayoutGroup").Base<G>().Register();
}

}  // namespace engine
