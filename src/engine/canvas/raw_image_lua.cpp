#include "engine/bindings/engine_lua.h"
#include "engine/canvas/raw_image.h"
#include "engine/graphics/texture2d.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/value_types.h"

namespace engine {

void BindRawImage(lua::LuaState& state) {
  /// @lua class Engine.RawImage : Engine.MaskableGraphic
  /// Draws a texture, or a part of it.
  lua::ClassBinding<RawImage>(state, "Engine.RawImage")
      .Base<MaskableGraphic>()
      /// @lua Engine.RawImage.texture: Engine.Texture2D|nil (RW)
      .Property("texture", &RawImage::Texture, &RawImage::SetTexture)
      /// @lua Engine.RawImage.uvRect: Engine.Rect (RW)
      /// The part of the texture drawn, in UV coordinates (0, 0, 1, 1: all).
      .Property("uvRect", &RawImage::UvRect, &RawImage::SetUvRect)
      .Register();
}

}  // namespace engine
