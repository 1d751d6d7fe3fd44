#include "engine/lua/class_binding.h"
#include "widgets/sprite_renderer_ex.h"
#include "widgets/widgets_lua.h"

namespace widgets {

using Framework::SpriteRendererEx;

void BindSpriteRendererEx(engine::lua::LuaState& state) {
  /// @lua class Framework.SpriteRendererEx : Engine.Behaviour
  /// Loads sprites from content into the sprite renderer on its object.
  engine::lua::ClassBinding<SpriteRendererEx>(state, "Framework.SpriteRendererEx")
      .Base<engine::Behaviour>()
      /// @lua Framework.SpriteRendererEx:SetSprite(res: string, setNativeSize: boolean)
      /// `setNativeSize` has no effect.
      .Method("SetSprite", &SpriteRendererEx::SetSprite)
      .Register();
}

}  // namespace widgets
