#include "engine/bindings/engine_lua.h"
#include "engine/layout/layout_group.h"
#include "engine/lua/call_context.h"
#include "engine/lua/class_binding.h"

namespace engine {

void BindLayoutElement(lua::LuaState& state);
void BindHorizontalOrVerticalLayoutGroup(lua::LuaState& state);
void BindGridLayoutGroup(lua::LuaState& state);
void BindContentSizeFitter(lua::LuaState& state);
void BindLayoutRebuilder(lua::LuaState& state);
void BindLayoutUtility(lua::LuaState& state);

void BindLayoutGroup(lua::LuaState& state) {
  /// @lua class Engine.LayoutGroup : Engine.Behaviour
  /// The base of the layout groups: places the active children of its
  /// object inside its rect less the padding. A disabled group leaves its
  /// children where they are.
  lua::ClassBinding<LayoutGroup>(state, "Engine.LayoutGroup")
      .Base<Behaviour>()
      /// @lua Engine.LayoutGroup.childAlignment: Engine.TextAnchor (RW)
      /// Where children that need less room than there is are placed.
      .Property("childAlignment", &LayoutGroup::ChildAlignment, &LayoutGroup::SetChildAlignment)
      /// @lua Engine.LayoutGroup:GetPadding() -> integer, integer, integer, integer
      /// The padding: left, right, top, bottom.
      .RawMethod("GetPadding",
                 [](lua::CallContext& context) {
                   const RectOffset& p = context.Self<LayoutGroup>().Padding();
                   context.Return(p.left);
                   context.Return(p.right);
                   context.Return(p.top);
                   context.Return(p.bottom);
                   return 4;
                 })
      /// @lua Engine.LayoutGroup:SetPadding(left: integer, right: integer, top: integer, bottom: integer)
      .Method("SetPadding",
              [](LayoutGroup& g, int left, int right, int top, int bottom) {
                g.SetPadding(RectOffset{left, right, top, bottom});
              })
      /// @lua Engine.LayoutGroup.minWidth: number (R)
      /// The sizes the children need, as of the last layout.
      .Property("minWidth", &LayoutGroup::MinWidth)
      /// @lua Engine.LayoutGroup.preferredWidth: number (R)
      .Property("preferredWidth", &LayoutGroup::PreferredWidth)
      /// @lua Engine.LayoutGroup.flexibleWidth: number (R)
      .Property("flexibleWidth", &LayoutGroup::FlexibleWidth)
      /// @lua Engine.LayoutGroup.minHeight: number (R)
      .Property("minHeight", &LayoutGroup::MinHeight)
      /// @lua Engine.LayoutGroup.preferredHeight: number (R)
      .Property("preferredHeight", &LayoutGroup::PreferredHeight)
      /// @lua Engine.LayoutGroup.flexibleHeight: number (R)
      .Property("flexibleHeight", &LayoutGroup::FlexibleHeight)
      /// @lua Engine.LayoutGroup:SetDirty()
      /// Lays the group out again at the next canvas update.
      .Method("SetDirty", &LayoutGroup::SetDirty)
      .Register();
}

// The layout classes, bases first.
void BindLayout(lua::LuaState& state) {
  BindLayoutElement(state);
  BindLayoutGroup(state);
  BindHorizontalOrVerticalLayoutGroup(state);
  BindGridLayoutGroup(state);
  BindContentSizeFitter(state);
  BindLayoutRebuilder(state);
  BindLayoutUtility(state);
}

}  // namespace engine
