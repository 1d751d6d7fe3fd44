// A sprite: a rectangle of a texture drawn as a quad, with a pivot, a size in
// world units (rect size / pixelsPerUnit) and a border for sliced drawing.
//
// The sprite keeps its texture in memory; once the texture is destroyed,
// Texture() is empty and the sprite draws nothing.
//
// A .sprite content entry is JSON:
//   {"texture": "assets/res/ui/tex/atlas.png", "rect": [x, y, w, h],
//    "pivot": [0.5, 0.5], "border": [left, bottom, right, top],
//    "pixelsPerUnit": 100}
// "texture" is required; without "rect" the sprite covers the whole texture,
// the pivot defaults to the centre, the border to none and pixelsPerUnit to
// 100. A member not listed here is an error.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/object.h"
#include "engine/graphics/texture2d.h"
#include "engine/math/bounds.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"

namespace engine {

class Sprite final : public Object {
 public:
  static constexpr const char* g_kindName = "Sprite";
  using Resolver = std::function<Ref<Object>(const std::string& assetName)>;

  // `rect` in texture pixels (origin lower left), `pivot` normalised within
  // the rect, `border` (left, bottom, right, top) in pixels. Throws
  // std::invalid_argument, naming the numbers, when the texture is absent,
  // the rect does not lie inside the texture or is empty, pixelsPerUnit is
  // not positive, or a border is negative or the borders of one axis are
  // wider than the rect.
  static Ref<Sprite> Create(const Ref<Texture2D>& texture, const engine::Rect& rect,
                            Vector2 pivot = Vector2(0.5f, 0.5f), float pixelsPerUnit = 100.0f,
                            const Vector4& border = Vector4());
  // The sprite a reference to `asset` means where a sprite is expected: a
  // sprite itself, or for a texture a new sprite of the whole texture (pivot
  // centre, 100 pixels per unit); null for anything else.
  static Ref<Sprite> FromAsset(const Ref<Object>& asset);

  const char* KindName() const override { return g_kindName; }

  // Empty once the texture is destroyed.
  Ref<Texture2D> Texture() const { return m_texture ? m_texture : Ref<Texture2D>(); }
  const engine::Rect& Rect() const { return m_rect; }
  // Where the sprite lies in its texture (the same as Rect: sprites are not
  // trimmed).
  const engine::Rect& TextureRect() const { return m_rect; }
  // In pixels from the rect's lower-left corner.
  Vector2 Pivot() const { return m_pivot; }
  // (left, bottom, right, top) in pixels.
  const Vector4& Border() const { return m_border; }
  float PixelsPerUnit() const { return m_pixelsPerUnit; }
  // The quad in world units around the pivot (z extent 0).
  engine::Bounds Bounds() const;
  // (xMin, yMin, xMax, yMax) of the rect in texture coordinates 0..1.
  Vector4 OuterUV() const;
  // The same for the rect shrunk by the border.
  Vector4 InnerUV() const;
  // Transparent space trimmed off each side (left, bottom, right, top):
  // always zero, sprites are not trimmed.
  Vector4 Padding() const { return Vector4(); }

  // The texture holding the alpha of a texture split into colour and alpha;
  // null unless set.
  Ref<Texture2D> AssociatedAlphaSplitTexture() const { return m_alphaTexture ? m_alphaTexture : Ref<Texture2D>(); }
  void SetAssociatedAlphaSplitTexture(const Ref<Texture2D>& texture) { m_alphaTexture = texture; }

  // Reads a .sprite entry; `where` names it in messages. Throws
  // std::runtime_error naming `where` and what is wrong.
  static Ref<Sprite> Parse(std::string_view json, const std::string& where, const Resolver& resolve);
  // The entry's texture asset name (a list of one). Throws
  // std::runtime_error when the document does not parse or has no
  // "texture" string.
  static std::vector<std::string> TextureReferences(std::string_view json, const std::string& where);

 private:
  Sprite() = default;

  Ref<Texture2D> m_texture;
  Ref<Texture2D> m_alphaTexture;
  engine::Rect m_rect;
  Vector2 m_pivot;  // pixels
  Vector4 m_border;
  float m_pixelsPerUnit = 100.0f;
};

}  // namespace engine
