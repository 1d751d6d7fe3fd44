#include "engine/lua/class_binding.h"
#include "engine/lua/enum_binding.h"
#include "engine/lua/lua_callback.h"
#include "engine/lua/value_types.h"
#include "widgets/scroll_rect_ex.h"
#include "widgets/widgets_lua.h"

namespace widgets {

using engine::Vector2;
using Framework::ScrollRectEx;

namespace {

using ScriptItemUpdate = engine::lua::LuaCallback<void(engine::Ref<engine::SceneObject>, int)>;

// The script's function as the list's item callback; kept as this type so
// that reading onItemUpdate gives the same function back.
struct ItemUpdateFromScript {
  ScriptItemUpdate function;
  void operator()(engine::SceneObject& item, int index) const {
    if (function) function(engine::Ref<engine::SceneObject>(&item), index);
  }
};

}  // namespace

void BindScrollRectEx(engine::lua::LuaState& state) {
  /// @lua class Framework.ScrollRectEx : Engine.ScrollRect
  /// A recycling scroll list: a fixed pool of items (the content's first
  /// child is the template) covers the viewport plus two spare groups on
  /// each side; items are named after the data index they show and filled
  /// by onItemUpdate. Single column or row, or a grid of m_columnOrRow
  /// items per row (vertical) or column (horizontal).
  engine::lua::ClassBinding<ScrollRectEx>(state, "Framework.ScrollRectEx")
      .Base<engine::ScrollRect>()
      /// @lua Framework.ScrollRectEx.onItemUpdate: function|nil (RW)
      /// Called as f(item, index) to fill an item (a GameObject, already
      /// active, placed and named) for a data index.
      .Property(
          "onItemUpdate",
          [](const ScrollRectEx& list) {
            const auto* script = list.onItemUpdate().target<ItemUpdateFromScript>();
            return script ? script->function : ScriptItemUpdate();
          },
          [](ScrollRectEx& list, ScriptItemUpdate function) {
            if (function)
              list.SetOnItemUpdate(ItemUpdateFromScript{std::move(function)});
            else
              list.SetOnItemUpdate(nullptr);
          })
      /// @lua Framework.ScrollRectEx.GroupCnt: integer (R)
      /// Groups in the pool: the visible ones plus four.
      .Property("GroupCnt", &ScrollRectEx::GroupCnt)
      /// @lua Framework.ScrollRectEx.Count: integer (R)
      /// Number of data items.
      .Property("Count", &ScrollRectEx::Count)
      /// @lua Framework.ScrollRectEx:Init(count: integer)
      /// Lays the pool out from index 0, scrolls to the start and fills every
      /// item of the data.
      .Method("Init", &ScrollRectEx::Init)
      /// @lua Framework.ScrollRectEx:UpdateTo(count: integer, position: Engine.Vector2, index: integer)
      /// Sets the count and scrolls so that item `index` is at the start,
      /// shifted by `position`; an index below 0 keeps the scroll position.
      .Method("UpdateTo",
              [](ScrollRectEx& list, int count, Vector2 position, int index) { list.UpdateTo(count, position, index); })
      /// @lua Framework.ScrollRectEx:UpdateTo(count: integer, index: integer)
      /// The same with position (0, 0).
      .Method("UpdateTo", [](ScrollRectEx& list, int count, int index) { list.UpdateTo(count, index); })
      /// @lua Framework.ScrollRectEx:UpdateTo(count: integer)
      /// Sets the count and refills the pool where the list stands.
      .Method("UpdateTo", [](ScrollRectEx& list, int count) { list.UpdateTo(count); })
      /// @lua Framework.ScrollRectEx:UpdateToPosition(count: integer, position: Engine.Vector2)
      /// Sets the count and jumps to an item location (as GetLocation gives it).
      .Method("UpdateToPosition", &ScrollRectEx::UpdateToPosition)
      /// @lua Framework.ScrollRectEx:ScrollToPosition(position: Engine.Vector2, time: number)
      /// Scrolls to an item location in steps of 0.05 s of game time (at once
      /// when `time` gives no step).
      .Method("ScrollToPosition", &ScrollRectEx::ScrollToPosition)
      /// @lua Framework.ScrollRectEx:Scroll(x: number, y: number, time: number)
      /// Scrolls by a distance, in steps of 0.05 s when `time` is above 0; a
      /// vertical list stops at its ends.
      .Method("Scroll", &ScrollRectEx::Scroll)
      /// @lua Framework.ScrollRectEx:UpdateAll()
      /// Refills every item that shows data, without moving anything.
      .Method("UpdateAll", &ScrollRectEx::UpdateAll)
      /// @lua Framework.ScrollRectEx:UpdateOne(index: integer)
      /// Refills the item that shows data index `index`, if one does.
      .Method("UpdateOne", &ScrollRectEx::UpdateOne)
      /// @lua Framework.ScrollRectEx:Delete(index: integer)
      /// Removes data item `index`: the items behind it slide into place over
      /// 10 frames.
      .Method("Delete", &ScrollRectEx::Delete)
      /// @lua Framework.ScrollRectEx:GetLocation(index: integer) -> Engine.Vector2
      /// The location of an item (index clamped to the data), for
      /// UpdateToPosition and ScrollToPosition.
      .Method("GetLocation", &ScrollRectEx::GetLocation)
      /// @lua Framework.ScrollRectEx:GetNowLocation() -> Engine.Vector2
      /// The content's anchored position.
      .Method("GetNowLocation", &ScrollRectEx::GetNowLocation)
      /// @lua Framework.ScrollRectEx:GetPosition(index: integer) -> Engine.Vector2
      /// The top-left corner of item `index` inside the content.
      .Method("GetPosition", &ScrollRectEx::GetPosition)
      /// @lua Framework.ScrollRectEx:OnScrollChanged(delta: Engine.Vector2, updateContentPosition: boolean) -> boolean
      /// Optionally moves the content by `delta`, then recycles at most one
      /// group; true when a vertical move was clamped at an end.
      .Method("OnScrollChanged", &ScrollRectEx::OnScrollChanged)
      /// @lua Framework.ScrollRectEx:SetContentAnchor()
      /// Resets the content's anchors, pivot and position (the list's start).
      .Method("SetContentAnchor", &ScrollRectEx::SetContentAnchor)
      /// @lua Framework.ScrollRectEx:Location()
      /// Static layout: every child of the content at the place of its child
      /// index; no pool, no recycling.
      .Method("Location", &ScrollRectEx::Location)
      /// @lua Framework.ScrollRectEx:TestInit()
      /// Init(61).
      .Method("TestInit", &ScrollRectEx::TestInit)
      /// @lua Framework.ScrollRectEx:TestDelete()
      /// Delete(56).
      .Method("TestDelete", &ScrollRectEx::TestDelete)
      .Register();

  /// @lua enum Framework.ScrollRectEx.Direction { Horizontal = 0, Vertical = 1 }
  engine::lua::EnumBinding<ScrollRectEx::Direction>(state, "Framework.ScrollRectEx.Direction")
      .Value("Horizontal", ScrollRectEx::Direction::Horizontal)
      .Value("Vertical", ScrollRectEx::Direction::Vertical)
      .Register();
}

}  // namespace widgets
