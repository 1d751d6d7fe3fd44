#include <optional>

#include "engine/bindings/engine_lua.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_mask_2d.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/value_types.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

// The mask's rectangle in the space of the root canvas above it; nothing
// without an enabled canvas there or while the mask does not clip.
std::optional<Rect> CanvasRect(const RectMask2D& mask) {
  for (SceneObject* o = mask.Owner(); o; o = o->Parent().Raw())
    for (const Ref<Canvas>& canvas : o->GetComponents<Canvas>())
      if (canvas && canvas->Enabled()) return MaskRectInCanvas(mask, *canvas->RootCanvas());
  return std::nullopt;
}

}  // namespace

void BindRectMask2D(lua::LuaState& state) {
  /// @lua class Engine.RectMask2D : Engine.Behaviour
  /// Clips the maskable graphics below it to its rect (the intersection
  /// when several masks are above a graphic), at the next canvas update.
  lua::ClassBinding<RectMask2D>(state, "Engine.RectMask2D")
      .Base<Behaviour>()
      /// @lua Engine.RectMask2D.canvasRect: Engine.Rect|nil (R)
      /// The clip rect in the root canvas's space; nil while disabled,
      /// inactive or under no enabled canvas.
      .Property("canvasRect", &CanvasRect)
      .Register();
}

}  // namespace engine
