// The texture a font draws its glyphs from, and where each glyph lies in it.
//
// Glyphs are packed in shelves (rows of the height of their tallest glyph)
// from the bottom of the texture up, one pixel of transparent padding around
// each. When a glyph does not fit, the square texture doubles (256, 512, ...
// up to kMaxSide) with the glyphs already placed kept at their pixels; at
// kMaxSide it is emptied instead. Either way the normalised coordinates of
// the glyphs placed before change (or vanish), which the caller learns from
// Place's result. A texture changed from outside (resized, made unreadable)
// is emptied at the next Place.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/ref_counted.h"
#include "engine/text/font.h"
#include "engine/text/font_face.h"

namespace engine {

class GlyphAtlas {
 public:
  static constexpr int kInitialSide = 256;
  static constexpr int kMaxSide = 4096;
  static constexpr int kPadding = 1;

  // `name` names the texture ("Font Texture" of the font).
  explicit GlyphAtlas(const std::string& name);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The key of a glyph in the atlas.
  struct Key {
    char32_t ch;
    int size;
    FontStyle style;
    bool operator==(const Key&) const = default;
  };

  bool Contains(const Key& key) const { return m_glyphs.count(key) != 0; }
  // The glyph's info with coordinates of the current texture size; false when
  // it is not in the atlas.
  bool Find(const Key& key, CharacterInfo& out) const;

  enum class Placed { Ok, Grew, Cleared, TooLarge };
  // Copies the bitmap in and records the glyph under `key` (replacing what
  // was there). Grew: the texture doubled, the glyphs before keep their
  // pixels but their coordinates changed. Cleared: every glyph placed before
  // is gone. TooLarge: the glyph does not fit even an empty atlas of kMaxSide
  // (nothing changed).
  Placed Place(const Key& key, const GlyphBitmap& bitmap);

  // Empties the atlas at its current size.
  void Clear();

  const Ref<Texture2D>& Texture() const { return m_texture; }
  int Side() const { return m_side; }
  std::size_t GlyphCount() const { return m_glyphs.size(); }

 private:
  struct KeyHash {
    std::size_t operator()(const Key& k) const noexcept {
      return std::hash<std::uint64_t>()((std::uint64_t(k.ch) << 24) ^ (std::uint64_t(k.size) << 2) ^
                                        std::uint64_t(k.style));
    }
  };
  struct Entry {
    int x = 0, y = 0;  // the ink's lower-left pixel in the texture
    int width = 0, height = 0;
    int advance = 0;
    int minX = 0, minY = 0;
  };
  struct Shelf {
    int y = 0, height = 0, usedWidth = 0;
  };

  // A place for a w x h block (padding included); false when there is none
  // at the current size.
  bool Allocate(int w, int h, int& x, int& y);
  void Grow();
  // Whether the texture is still as the atlas left it.
  bool Intact() const;
  void Reset(int side);

  Ref<Texture2D> m_texture;
  int m_side = kInitialSide;
  std::vector<Shelf> m_shelves;
  std::unordered_map<Key, Entry, KeyHash> m_glyphs;
};

}  // namespace engine
