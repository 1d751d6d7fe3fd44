// A sprite sheet: named rectangles of one texture, each a sprite. A ".sheet"
// content entry is JSON, written beside its image with the same name
// ("marks.sheet" beside "marks.png", so that both pack into one bundle):
//   {"texture": "assets/res/ui/tex/marks.png",
//    "sprites": {"underline": [x, y, w, h], "star0": [x, y, w, h]},
//    "pixelsPerUnit": 100}
// Rectangles are in texture pixels from the lower-left corner and must lie
// inside the texture; pivots are centred. "texture" and "sprites" are
// required, a member not listed here is an error.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/sprite.h"

namespace engine {

class SpriteSheet final : public Object {
 public:
  static constexpr const char* g_kindName = "SpriteSheet";
  const char* KindName() const override { return g_kindName; }

  // The sprite of that name, or null.
  Ref<Sprite> Find(std::string_view name) const;
  Ref<Texture2D> Texture() const { return m_texture ? m_texture : Ref<Texture2D>(); }
  std::vector<std::string> Names() const;

  // Throws std::runtime_error naming `where` and what is wrong.
  static Ref<SpriteSheet> Parse(std::string_view json, const std::string& where, const Sprite::Resolver& resolve);
  // The texture's asset name (a list of one).
  static std::vector<std::string> TextureReferences(std::string_view json, const std::string& where);

 private:
  Ref<Texture2D> m_texture;
  std::map<std::string, Ref<Sprite>, std::less<>> m_sprites;
};

}  // namespace engine
