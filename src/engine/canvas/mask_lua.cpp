#include "engine/bindings/engine_lua.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/mask.h"
#include "engine/lua/class_binding.h"

namespace engine {

void BindMask(lua::LuaState& state) {
  /// @lua class Engine.Mask : Engine.Behaviour
  /// Clips the maskable graphics below it to the rect of the graphic on its
  /// object: the whole rect, also where the graphic's sprite is transparent
  /// or rounded. A Mask without a graphic does nothing.
  lua::ClassBinding<Mask>(state, "Engine.Mask")
      .Base<Behaviour>()
      /// @lua Engine.Mask.showMaskGraphic: boolean (RW)
      /// Whether the masking graphic itself is drawn.
      .Property("showMaskGraphic", &Mask::ShowMaskGraphic, &Mask::SetShowMaskGraphic)
      /// @lua Engine.Mask.graphic: Engine.Graphic|nil (R)
      /// The graphic on the same object.
      .Property("graphic", &Mask::GetGraphic)
      /// @lua Engine.Mask:MaskEnabled() -> boolean
      /// Enabled and active, with a graphic.
      .Method("MaskEnabled", &Mask::MaskEnabled)
      .Register();
}

}  // namespace engine
