#include "engine/text/glyph_atlas.h"

#include "engine/graphics/texture2d.h"

namespace engine {

GlyphAtlas::GlyphAtlas(const std::string& name) {
  m_texture = MakeRef<Texture2D>(kInitialSide, kInitialSide, TextureFormat::RGBA32);
  m_texture->SetName(name);
  m_texture->SetFilterMode(FilterMode::Bilinear);
  m_texture->SetWrapMode(TextureWrapMode::Clamp);
  Reset(kInitialSide);
}

GlyphAtlas::~GlyphAtlas() = default;

void GlyphAtlas::Reset(int side) {
  m_side = side;
  m_shelves.clear();
  m_glyphs.clear();
  // Transparent white: the RGB of every texel is white, coverage goes to alpha.
  m_texture->Reset(side, side, TextureFormat::RGBA32,
                   std::vector<Color32>(std::size_t(side) * std::size_t(side), Color32(255, 255, 255, 0)));
}

void GlyphAtlas::Clear() { Reset(m_side); }

bool GlyphAtlas::Intact() const {
  const Texture2D& t = *m_texture;
  return t.isReadable() && t.width() == m_side && t.height() == m_side && t.format() == TextureFormat::RGBA32;
}

bool GlyphAtlas::Allocate(int w, int h, int& x, int& y) {
  // The lowest shelf that is tall enough without wasting more than a third,
  // else a new shelf on top.
  Shelf* best = nullptr;
  for (Shelf& shelf : m_shelves) {
    if (shelf.height < h || shelf.height > h + h / 3 + 2) continue;
    if (m_side - shelf.usedWidth < w) continue;
    best = &shelf;
    break;
  }
  if (!best) {
    int top = m_shelves.empty() ? 0 : m_shelves.back().y + m_shelves.back().height;
    if (w > m_side || m_side - top < h) return false;
    m_shelves.push_back(Shelf{top, h, 0});
    best = &m_shelves.back();
  }
  x = best->usedWidth;
  y = best->y;
  best->usedWidth += w;
  return true;
}

void GlyphAtlas::Grow() {
  int side = m_side * 2;
  const std::vector<Color32>& old = m_texture->Pixels();
  std::vector<Color32> pixels(std::size_t(side) * std::size_t(side), Color32(255, 255, 255, 0));
  for (int row = 0; row < m_side; ++row) {
    std::copy_n(old.begin() + std::ptrdiff_t(row) * m_side, m_side, pixels.begin() + std::ptrdiff_t(row) * side);
  }
  m_texture->Reset(side, side, TextureFormat::RGBA32, std::move(pixels));
  m_side = side;
}

GlyphAtlas::Placed GlyphAtlas::Place(const Key& key, const GlyphBitmap& bitmap) {
  Entry entry;
  entry.width = bitmap.width;
  entry.height = bitmap.height;
  entry.advance = bitmap.advance;
  entry.minX = bitmap.left;
  entry.minY = bitmap.top - bitmap.height;
  if (entry.width == 0 || entry.height == 0) {
    // No ink: nothing to store, the coordinates point at a texel of padding.
    entry.width = entry.height = 0;
    m_glyphs[key] = entry;
    return Placed::Ok;
  }
  int w = entry.width + 2 * kPadding, h = entry.height + 2 * kPadding;
  if (w > kMaxSide || h > kMaxSide) return Placed::TooLarge;

  Placed result = Placed::Ok;
  if (!Intact()) {
    // A script changed the texture (size, format, dropped its pixels): what
    // was recorded no longer matches it.
    Reset(m_side);
    result = Placed::Cleared;
  }
  int x = 0, y = 0;
  while (!Allocate(w, h, x, y)) {
    if (m_side < kMaxSide) {
      Grow();
      if (result == Placed::Ok) result = Placed::Grew;
    } else {
      Reset(m_side);
      result = Placed::Cleared;
    }
  }
  entry.x = x + kPadding;
  entry.y = y + kPadding;
  // The bitmap's rows run from the top down, the texture's from the bottom up.
  std::vector<Color32> block(std::size_t(entry.width) * std::size_t(entry.height));
  for (int row = 0; row < entry.height; ++row) {
    const std::uint8_t* src = bitmap.coverage.data() + std::size_t(row) * std::size_t(entry.width);
    Color32* dst = block.data() + std::size_t(entry.height - 1 - row) * std::size_t(entry.width);
    for (int col = 0; col < entry.width; ++col) dst[col] = Color32(255, 255, 255, src[col]);
  }
  m_texture->SetPixels32(entry.x, entry.y, entry.width, entry.height, block);
  m_glyphs[key] = entry;
  return result;
}

bool GlyphAtlas::Find(const Key& key, CharacterInfo& out) const {
  auto it = m_glyphs.find(key);
  if (it == m_glyphs.end()) return false;
  const Entry& e = it->second;
  out.index = key.ch;
  out.size = key.size;
  out.style = key.style;
  out.advance = e.advance;
  if (e.width == 0) {
    out.minX = out.maxX = out.minY = out.maxY = 0;
    // The centre of the bottom-left texel, which stays padding: shelves start
    // at x = 0, and every glyph keeps a padding texel on its left and bottom.
    Vector2 blank(0.5f / float(m_side), 0.5f / float(m_side));
    out.uvBottomLeft = out.uvBottomRight = out.uvTopRight = out.uvTopLeft = blank;
    return true;
  }
  out.minX = e.minX;
  out.maxX = e.minX + e.width;
  out.minY = e.minY;
  out.maxY = e.minY + e.height;
  float side = float(m_side);
  float u0 = float(e.x) / side, u1 = float(e.x + e.width) / side;
  float v0 = float(e.y) / side, v1 = float(e.y + e.height) / side;
  out.uvBottomLeft = {u0, v0};
  out.uvBottomRight = {u1, v0};
  out.uvTopRight = {u1, v1};
  out.uvTopLeft = {u0, v1};
  return true;
}

}  // namespace engine
