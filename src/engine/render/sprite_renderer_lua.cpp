#include "engine/bindings/engine_lua.h"
#include "engine/graphics/sprite.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/value_types.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

void BindSpriteRenderer(lua::LuaState& state) {
  /// @lua class Engine.SpriteRenderer : Engine.Renderer
  /// Draws a sprite as a quad in the world (sprite size over its pixels per
  /// unit, around its pivot).
  lua::ClassBinding<SpriteRenderer>(state, "Engine.SpriteRenderer")
      .Base<Renderer>()
      /// @lua Engine.SpriteRenderer.sprite: Engine.Sprite|nil (RW)
      .Property("sprite", &SpriteRenderer::Sprite, &SpriteRenderer::SetSprite)
      /// @lua Engine.SpriteRenderer.color: Engine.Color (RW)
      .Property("color", &SpriteRenderer::Color, &SpriteRenderer::SetColor)
      /// @lua Engine.SpriteRenderer.flipX: boolean (RW)
      .Property("flipX", &SpriteRenderer::FlipX, &SpriteRenderer::SetFlipX)
      /// @lua Engine.SpriteRenderer.flipY: boolean (RW)
      .Property("flipY", &SpriteRenderer::FlipY, &SpriteRenderer::SetFlipY)
      .Register();
}

}  // namespace engine
