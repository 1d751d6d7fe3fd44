#include <optional>

#include "engine/bindings/engine_lua.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture2d.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/value_types.h"

namespace engine {

void BindSprite(lua::LuaState& state) {
  /// @lua class Engine.Sprite : Engine.Object
  /// A rectangle of a texture with a pivot, a border (for sliced images)
  /// and a pixels-per-unit scale.
  lua::ClassBinding<Sprite>(state, "Engine.Sprite")
      .Base<Object>()
      /// @lua Engine.Sprite.Create(texture: Engine.Texture2D, rect: Engine.Rect, pivot: Engine.Vector2?, pixelsPerUnit: number?, border: Engine.Vector4?) -> Engine.Sprite
      /// rect in pixels of the texture; pivot normalised (centre when nil);
      /// 100 pixels per unit when nil; border left, bottom, right, top in pixels.
      .StaticMethod("Create",
                    [](const Ref<Texture2D>& texture, const Rect& rect, std::optional<Vector2> pivot,
                       std::optional<float> pixelsPerUnit, std::optional<Vector4> border) {
                      return Sprite::Create(texture, rect, pivot.value_or(Vector2(0.5f, 0.5f)),
                                            pixelsPerUnit.value_or(100.0f), border.value_or(Vector4()));
                    })
      /// @lua Engine.Sprite.texture: Engine.Texture2D|nil (R)
      .Property("texture", &Sprite::Texture)
      /// @lua Engine.Sprite.rect: Engine.Rect (R)
      .Property("rect", &Sprite::Rect)
      /// @lua Engine.Sprite.textureRect: Engine.Rect (R)
      .Property("textureRect", &Sprite::TextureRect)
      /// @lua Engine.Sprite.pivot: Engine.Vector2 (R)
      /// In pixels from the rect's lower-left corner.
      .Property("pivot", &Sprite::Pivot)
      /// @lua Engine.Sprite.border: Engine.Vector4 (R)
      .Property("border", &Sprite::Border)
      /// @lua Engine.Sprite.pixelsPerUnit: number (R)
      .Property("pixelsPerUnit", &Sprite::PixelsPerUnit)
      /// @lua Engine.Sprite.associatedAlphaSplitTexture: Engine.Texture2D|nil (R)
      .Property("associatedAlphaSplitTexture", &Sprite::AssociatedAlphaSplitTexture)
      .Register();
}

}  // namespace engine
