#include "engine/bindings/engine_lua.h"
#include "engine/canvas/outline.h"
#include "engine/canvas/shadow.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/value_types.h"

namespace engine {

void BindShadow(lua::LuaState& state) {
  /// @lua class Engine.Shadow : Engine.BaseMeshEffect
  /// A copy of the graphic's mesh drawn under it, shifted by effectDistance
  /// and in effectColor.
  lua::ClassBinding<Shadow>(state, "Engine.Shadow")
      .Base<BaseMeshEffect>()
      /// @lua Engine.Shadow.effectColor: Engine.Color (RW)
      /// Half-transparent black until set.
      .Property("effectColor", &Shadow::EffectColor, &Shadow::SetEffectColor)
      /// @lua Engine.Shadow.effectDistance: Engine.Vector2 (RW)
      /// (1, -1) until set.
      .Property("effectDistance", &Shadow::EffectDistance, &Shadow::SetEffectDistance)
      /// @lua Engine.Shadow.useGraphicAlpha: boolean (RW)
      /// The shadow's alpha is multiplied by the graphic's.
      .Property("useGraphicAlpha", &Shadow::UseGraphicAlpha, &Shadow::SetUseGraphicAlpha)
      .Register();

  /// @lua class Engine.Outline : Engine.Shadow
  /// Four shadows, shifted by effectDistance towards the four diagonals.
  lua::ClassBinding<Outline>(state, "Engine.Outline").Base<Shadow>().Register();
}

}  // namespace engine
