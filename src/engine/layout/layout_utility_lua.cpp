#include "engine/bindings/engine_lua.h"
#include "engine/layout/layout_utility.h"
#include "engine/layout/rect_transform.h"
#include "engine/lua/class_binding.h"

namespace engine {

void BindLayoutUtility(lua::LuaState& state) {
  /// @lua class Engine.LayoutUtility
  /// The layout sizes of an object, from its enabled layout components by
  /// priority (0 where none has an opinion).
  lua::ClassBinding<LayoutUtility>(state, "Engine.LayoutUtility")
      /// @lua Engine.LayoutUtility.GetMinWidth(rect: Engine.RectTransform) -> number
      .StaticMethod("GetMinWidth", [](RectTransform& r) { return LayoutUtility::GetMinWidth(r); })
      /// @lua Engine.LayoutUtility.GetPreferredWidth(rect: Engine.RectTransform) -> number
      .StaticMethod("GetPreferredWidth", [](RectTransform& r) { return LayoutUtility::GetPreferredWidth(r); })
      /// @lua Engine.LayoutUtility.GetFlexibleWidth(rect: Engine.RectTransform) -> number
      .StaticMethod("GetFlexibleWidth", [](RectTransform& r) { return LayoutUtility::GetFlexibleWidth(r); })
      /// @lua Engine.LayoutUtility.GetMinHeight(rect: Engine.RectTransform) -> number
      .StaticMethod("GetMinHeight", [](RectTransform& r) { return LayoutUtility::GetMinHeight(r); })
      /// @lua Engine.LayoutUtility.GetPreferredHeight(rect: Engine.RectTransform) -> number
      .StaticMethod("GetPreferredHeight", [](RectTransform& r) { return LayoutUtility::GetPreferredHeight(r); })
      /// @lua Engine.LayoutUtility.GetFlexibleHeight(rect: Engine.RectTransform) -> number
      .StaticMethod("GetFlexibleHeight", [](RectTransform& r) { return LayoutUtility::GetFlexibleHeight(r); })
      .Register();
}

}  // namespace engine
