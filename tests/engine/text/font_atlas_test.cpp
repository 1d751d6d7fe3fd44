#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/base/log.h"
#include "engine/graphics/texture2d.h"
#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"

using engine::CharacterInfo;
using engine::Font;
using engine::FontFace;
using engine::FontStyle;
using engine::GlyphAtlas;
using engine::GlyphBitmap;
using engine::Ref;
using engine::Texture2D;

namespace {

// `count` distinct ideographs from U+4E00 on, after `skip` of them.
std::u32string Ideographs(int count, int skip = 0) {
  std::u32string s;
  for (int i = 0; i < count; ++i) s.push_back(char32_t(0x4E00 + skip + i));
  return s;
}

// Counts the rebuilt notifications of one font while alive.
class RebuiltCounter {
 public:
  explicit RebuiltCounter(Font& font)
      : m_id(Font::TextureRebuilt().AddListener([this, &font](Font& f) { m_count += &f == &font; })) {}
  ~RebuiltCounter() { Font::TextureRebuilt().RemoveListener(m_id); }
  int Count() const { return m_count; }

 private:
  int m_count = 0;
  std::size_t m_id;
};

// The texture pixels under a glyph's coordinates must be the coverage FreeType
// renders for it (rows flipped: the texture runs bottom-up), with transparent
// padding around.
void ExpectGlyphInTexture(Font& font, char32_t ch, int size, FontStyle style) {
  SCOPED_TRACE(testing::Message() << "U+" << std::hex << unsigned(ch) << std::dec << " at " << size);
  CharacterInfo info;
  ASSERT_TRUE(font.GetCharacterInfo(ch, info, size, style));
  const Texture2D& tex = *font.MaterialTexture();
  ASSERT_EQ(tex.format(), engine::TextureFormat::RGBA32);
  int x0 = int(std::lround(info.uvBottomLeft.x * float(tex.width())));
  int y0 = int(std::lround(info.uvBottomLeft.y * float(tex.height())));
  int x1 = int(std::lround(info.uvTopRight.x * float(tex.width())));
  int y1 = int(std::lround(info.uvTopRight.y * float(tex.height())));
  ASSERT_EQ(x1 - x0, info.glyphWidth());
  ASSERT_EQ(y1 - y0, info.glyphHeight());
  EXPECT_EQ(info.uvTopLeft.x, info.uvBottomLeft.x);
  EXPECT_EQ(info.uvBottomRight.y, info.uvBottomLeft.y);

  unsigned glyph = 0;
  FontFace* face = nullptr;
  for (const auto& f : FontFace::Defaults()) {
    if ((glyph = f->GlyphIndex(ch)) != 0) {
      face = f.get();
      break;
    }
  }
  ASSERT_NE(face, nullptr);
  GlyphBitmap bitmap;
  ASSERT_TRUE(face->Render(glyph, size, style, bitmap));
  ASSERT_EQ(bitmap.width, info.glyphWidth());
  int mismatches = 0;
  for (int row = 0; row < bitmap.height; ++row) {
    for (int col = 0; col < bitmap.width; ++col) {
      engine::Color32 p = tex.GetPixel(x0 + col, y1 - 1 - row);
      mismatches += p.a != bitmap.coverage[std::size_t(row * bitmap.width + col)] || p.r != 255 || p.g != 255;
    }
  }
  EXPECT_EQ(mismatches, 0);
  for (int col = -1; col <= bitmap.width; ++col) {
    EXPECT_EQ(tex.GetPixel(x0 + col, y0 - 1).a, 0) << "padding below";
    EXPECT_EQ(tex.GetPixel(x0 + col, y1).a, 0) << "padding above";
  }
}

TEST(GlyphAtlas, OneRgbaTextureWithBilinearFilterHoldsEverySizeAndStyle) {
  Ref<Font> font = Font::Default();
  ASSERT_TRUE(font->RequestCharactersInTexture(std::u32string_view(U"Ag中"), 14));
  ASSERT_TRUE(font->RequestCharactersInTexture(std::u32string_view(U"Ag中"), 30, FontStyle::Bold));
  Ref<Texture2D> tex = font->MaterialTexture();
  EXPECT_EQ(tex->filterMode(), engine::FilterMode::Bilinear);
  for (char32_t ch : std::u32string_view(U"Ag中")) {
    ExpectGlyphInTexture(*font, ch, 14, FontStyle::Normal);
    ExpectGlyphInTexture(*font, ch, 30, FontStyle::Bold);
  }
  // A blank glyph's coordinates sample a transparent texel.
  ASSERT_TRUE(font->RequestCharactersInTexture(std::u32string_view(U" \u3000"), 14));
  CharacterInfo space;
  ASSERT_TRUE(font->GetCharacterInfo(U'\u3000', space, 14));
  EXPECT_EQ(tex->GetPixelBilinear(space.uvTopRight.x, space.uvTopRight.y).a, 0.0f);
  // Not requested at this size or style: nothing to read.
  EXPECT_FALSE(font->GetCharacterInfo(U'A', space, 15));
  EXPECT_FALSE(font->GetCharacterInfo(U'A', space, 14, FontStyle::Italic));
}

// A font of its own (the default font is shared by every test).
Ref<Font> FreshFont() {
  const auto& bytes = *FontFace::Defaults().front()->Bytes();
  return Font::Parse(bytes, "DejaVuSans.ttf");
}

TEST(GlyphAtlas, GrowingRaisesTheNotificationOnceAndKeepsGlyphsValid) {
  Ref<Font> font = FreshFont();
  RebuiltCounter rebuilt(*font);
  ASSERT_TRUE(font->RequestCharactersInTexture(std::u32string_view(U"AB"), 20));
  Ref<Texture2D> tex = font->MaterialTexture();
  ASSERT_EQ(tex->width(), GlyphAtlas::kInitialSide);
  EXPECT_EQ(rebuilt.Count(), 0);
  CharacterInfo before;
  ASSERT_TRUE(font->GetCharacterInfo(U'A', before, 20));

  // 200 ideographs of 40 pixels need several doublings within one request.
  const std::u32string many = Ideographs(200);
  ASSERT_TRUE(font->RequestCharactersInTexture(many, 40));
  EXPECT_EQ(rebuilt.Count(), 1);
  EXPECT_EQ(font->MaterialTexture().Get(), tex.Get()) << "the same texture object, grown";
  EXPECT_GE(tex->width(), 1024);
  EXPECT_EQ(tex->height(), tex->width());

  // Glyphs from before the growth kept their pixels; their coordinates are
  // the old ones scaled to the new side.
  CharacterInfo after;
  ASSERT_TRUE(font->GetCharacterInfo(U'A', after, 20));
  float scale = float(GlyphAtlas::kInitialSide) / float(tex->width());
  EXPECT_FLOAT_EQ(after.uvTopRight.x, before.uvTopRight.x * scale);
  EXPECT_FLOAT_EQ(after.uvTopRight.y, before.uvTopRight.y * scale);
  for (char32_t ch : {U'A', U'B'}) ExpectGlyphInTexture(*font, ch, 20, FontStyle::Normal);
  for (char32_t ch : {many.front(), many[99], many.back()}) ExpectGlyphInTexture(*font, ch, 40, FontStyle::Normal);

  // Asking again for glyphs already there changes nothing.
  ASSERT_TRUE(font->RequestCharactersInTexture(many, 40));
  EXPECT_EQ(rebuilt.Count(), 1);
}

TEST(GlyphAtlas, AFullAtlasIsClearedAndRefilledWithTheRequestInHand) {
  Ref<Font> font = FreshFont();
  RebuiltCounter rebuilt(*font);
  constexpr int kSize = 200, kBatch = 50;
  ASSERT_TRUE(font->RequestCharactersInTexture(Ideographs(kBatch), kSize));
  int batch = 1, notifiedAtMax = 0;
  std::u32string last;
  for (; batch < 40 && !notifiedAtMax; ++batch) {
    bool wasMax = font->MaterialTexture()->width() == GlyphAtlas::kMaxSide;
    int count = rebuilt.Count();
    last = Ideographs(kBatch, batch * kBatch);
    ASSERT_TRUE(font->RequestCharactersInTexture(last, kSize));
    ASSERT_LE(rebuilt.Count(), count + 1) << "one notification per request";
    if (wasMax && rebuilt.Count() == count + 1) notifiedAtMax = batch;
  }
  ASSERT_TRUE(notifiedAtMax) << "the atlas never filled";
  EXPECT_EQ(font->MaterialTexture()->width(), GlyphAtlas::kMaxSide);
  // The first batch is gone; every glyph of the request that cleared is there.
  CharacterInfo info;
  EXPECT_FALSE(font->GetCharacterInfo(Ideographs(1).front(), info, kSize));
  for (char32_t ch : last) ASSERT_TRUE(font->GetCharacterInfo(ch, info, kSize));
  ExpectGlyphInTexture(*font, last.front(), kSize, FontStyle::Normal);
  ExpectGlyphInTexture(*font, last.back(), kSize, FontStyle::Normal);

  // One request larger than a whole atlas: an error, and false.
  engine::LogCapture log;
  EXPECT_FALSE(font->RequestCharactersInTexture(Ideographs(600, 5000), kSize));
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "do not fit in one font texture"));
}

// A glyph at a size no atlas holds (a script asking for 5000 px) is refused
// with an error naming the character by its code point; the atlas stays.
TEST(GlyphAtlas, AGlyphLargerThanTheAtlasIsRefusedByName) {
  Ref<Font> font = FreshFont();
  ASSERT_TRUE(font->RequestCharactersInTexture(std::u32string_view(U"W"), 20));
  const int side = font->MaterialTexture()->width();
  engine::LogCapture log;
  EXPECT_FALSE(font->RequestCharactersInTexture(std::u32string_view(U"W"), 5000));
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "U+0057 at 5000 px is larger than the font texture"));
  EXPECT_EQ(font->MaterialTexture()->width(), side);
  ExpectGlyphInTexture(*font, U'W', 20, FontStyle::Normal);
}

TEST(GlyphAtlas, ATextureChangedFromOutsideIsRefilled) {
  const std::vector<std::function<void(Texture2D&)>> tampering = {
      [](Texture2D& t) { t.Apply(false, true); },  // pixels dropped
      [](Texture2D& t) { t.Reinitialize(64, 64); },
  };
  for (std::size_t i = 0; i < tampering.size(); ++i) {
    SCOPED_TRACE(i);
    Ref<Font> font = FreshFont();
    RebuiltCounter rebuilt(*font);
    ASSERT_TRUE(font->RequestCharactersInTexture(std::u32string_view(U"AB"), 20));
    tampering[i](*font->MaterialTexture());
    ASSERT_TRUE(font->RequestCharactersInTexture(std::u32string_view(U"AC"), 20));
    EXPECT_EQ(rebuilt.Count(), 1);
    EXPECT_EQ(font->MaterialTexture()->width(), GlyphAtlas::kInitialSide);
    ExpectGlyphInTexture(*font, U'A', 20, FontStyle::Normal);
    ExpectGlyphInTexture(*font, U'C', 20, FontStyle::Normal);
    CharacterInfo b;
    EXPECT_FALSE(font->GetCharacterInfo(U'B', b, 20)) << "gone with the old pixels";
  }
}

}  // namespace
