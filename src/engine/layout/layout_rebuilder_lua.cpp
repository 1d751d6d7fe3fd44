#include "engine/bindings/engine_lua.h"
#include "engine/layout/layout_rebuilder.h"
#include "engine/layout/rect_transform.h"
#include "engine/lua/class_binding.h"

namespace engine {

void BindLayoutRebuilder(lua::LuaState& state) {
  /// @lua class Engine.LayoutRebuilder
  /// When layouts are laid out again.
  lua::ClassBinding<LayoutRebuilder>(state, "Engine.LayoutRebuilder")
      /// @lua Engine.LayoutRebuilder.MarkLayoutForRebuild(rect: Engine.RectTransform)
      /// Lays out the layout that the rect belongs to at the next canvas
      /// update (from the outermost of the layout groups around it).
      .StaticMethod("MarkLayoutForRebuild", [](RectTransform& rect) { LayoutRebuilder::MarkLayoutForRebuild(rect); })
      /// @lua Engine.LayoutRebuilder.ForceRebuildLayoutImmediate(layoutRoot: Engine.RectTransform)
      /// Lays out the rect and the layouts below it now.
      .StaticMethod("ForceRebuildLayoutImmediate",
                    [](RectTransform& rect) { LayoutRebuilder::ForceRebuildLayoutImmediate(rect); })
      .Register();
}

}  // namespace engine
