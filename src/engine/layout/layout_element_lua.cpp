#include "engine/bindings/engine_lua.h"
#include "engine/layout/layout_element.h"
#include "engine/lua/class_binding.h"

namespace engine {

void BindLayoutElement(lua::LuaState& state) {
  /// @lua class Engine.LayoutElement : Engine.Behaviour
  /// Layout sizes given by hand; -1 leaves a size to the other components of
  /// the object. A change lays the parent's layout out again.
  lua::ClassBinding<LayoutElement>(state, "Engine.LayoutElement")
      .Base<Behaviour>()
      /// @lua Engine.LayoutElement.ignoreLayout: boolean (RW)
      /// Leaves the object out of its parent's layout group.
      .Property("ignoreLayout", &LayoutElement::IgnoreLayout, &LayoutElement::SetIgnoreLayout)
      /// @lua Engine.LayoutElement.minWidth: number (RW)
      .Property("minWidth", &LayoutElement::MinWidth, &LayoutElement::SetMinWidth)
      /// @lua Engine.LayoutElement.minHeight: number (RW)
      .Property("minHeight", &LayoutElement::MinHeight, &LayoutElement::SetMinHeight)
      /// @lua Engine.LayoutElement.preferredWidth: number (RW)
      .Property("preferredWidth", &LayoutElement::PreferredWidth, &LayoutElement::SetPreferredWidth)
      /// @lua Engine.LayoutElement.preferredHeight: number (RW)
      .Property("preferredHeight", &LayoutElement::PreferredHeight, &LayoutElement::SetPreferredHeight)
      /// @lua Engine.LayoutElement.flexibleWidth: number (RW)
      .Property("flexibleWidth", &LayoutElement::FlexibleWidth, &LayoutElement::SetFlexibleWidth)
      /// @lua Engine.LayoutElement.flexibleHeight: number (RW)
      .Property("flexibleHeight", &LayoutElement::FlexibleHeight, &LayoutElement::SetFlexibleHeight)
      /// @lua Engine.LayoutElement.layoutPriority: integer (RW)
      /// Of several components with an opinion on a size, the highest wins.
      .Property("layoutPriority", &LayoutElement::LayoutPriority, &LayoutElement::SetLayoutPriority)
      .Register();
}

}  // namespace engine
