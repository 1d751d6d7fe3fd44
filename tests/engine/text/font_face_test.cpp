#include "engine/text/font_face.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/graphics/texture2d.h"
#include "engine/text/font.h"

using engine::CharacterInfo;
using engine::Font;
using engine::FontFace;
using engine::FontStyle;
using engine::LogCapture;
using engine::LogSeverity;
using engine::Ref;

namespace {

std::vector<std::uint8_t> ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A font of DejaVu Sans's own bytes, as a bundle would load it.
Ref<Font> DejaVu() {
  Ref<Font> font = Font::Parse(ReadFile(Font::kDefaultFontPath), "DejaVuSans.ttf");
  font->SetName("DejaVuSans");
  return font;
}

CharacterInfo Glyph(Font& font, char32_t ch, int size, FontStyle style = FontStyle::Normal) {
  EXPECT_TRUE(font.RequestCharactersInTexture(std::u32string(1, ch), size, style));
  CharacterInfo info;
  EXPECT_TRUE(font.GetCharacterInfo(ch, info, size, style));
  return info;
}

TEST(FontMetrics, DejaVuAtAPixelSizeScalesWithTheSize) {
  Ref<Font> font = DejaVu();
  EXPECT_EQ(font->familyName(), "DejaVu Sans");
  for (int size : {12, 32, 64}) {
    SCOPED_TRACE(size);
    int ascent = font->Ascent(size), descent = font->Descent(size), line = font->LineHeight(size);
    EXPECT_GT(ascent, size * 7 / 10);
    EXPECT_LE(ascent, size + 1);
    EXPECT_LT(descent, 0);
    EXPECT_GT(descent, -size / 2);
    EXPECT_GE(line, ascent - descent);
    EXPECT_LE(line, size * 3 / 2);
  }
  EXPECT_NEAR(font->Ascent(64), 2 * font->Ascent(32), 2);
  // Size 0 stands for the font's own size.
  font->SetFontSize(32);
  EXPECT_EQ(font->LineHeight(0), font->LineHeight(32));

  CharacterInfo w = Glyph(*font, U'W', 32), i = Glyph(*font, U'i', 32), g = Glyph(*font, U'g', 32);
  EXPECT_GT(w.advance, i.advance);
  EXPECT_GT(w.glyphWidth(), 0);
  EXPECT_LE(w.maxY, font->Ascent(32));
  EXPECT_LT(g.minY, 0);  // the descender reaches below the baseline
  EXPECT_GE(g.minY, font->Descent(32) - 1);
  CharacterInfo space = Glyph(*font, U' ', 32);
  EXPECT_GT(space.advance, 0);
  EXPECT_EQ(space.glyphWidth(), 0);
  EXPECT_EQ(space.glyphHeight(), 0);

  // DejaVu kerns "AV" closer together; pairs it does not kern stay 0.
  EXPECT_LT(font->Kerning(U'A', U'V', 32), 0.0f);
  EXPECT_EQ(font->Kerning(U'A', U'中', 32), 0.0f);  // two faces never kern
}

TEST(FontMetrics, ChineseCharactersComeFromTheWenQuanYiFallback) {
  Ref<Font> font = DejaVu();
  FontFace dejaVuFace(std::make_shared<std::vector<std::uint8_t>>(ReadFile(Font::kDefaultFontPath)), "DejaVu");
  ASSERT_EQ(dejaVuFace.GlyphIndex(U'中'), 0u) << "DejaVu Sans itself has no Chinese";
  for (Font* f : {font.Get(), Font::Default().Get()}) {
    SCOPED_TRACE(f->Name());
    EXPECT_TRUE(f->HasCharacter(U'中'));
    EXPECT_TRUE(f->HasCharacter(U'A'));
    EXPECT_FALSE(f->HasCharacter(U'\U000F0000'));  // private use: no face has it
    CharacterInfo zhong = Glyph(*f, U'中', 32);
    // An ideograph is about one em wide and stands on the baseline.
    EXPECT_NEAR(zhong.advance, 32, 3);
    EXPECT_GT(zhong.glyphWidth(), 20);
    EXPECT_GT(zhong.glyphHeight(), 20);
    // The ideographic space has an advance but no ink.
    CharacterInfo ideoSpace = Glyph(*f, U'\u3000', 32);
    EXPECT_NEAR(ideoSpace.advance, 32, 3);
    EXPECT_EQ(ideoSpace.glyphWidth(), 0);
  }
  // A character no face has is drawn as the missing-glyph box.
  CharacterInfo missing = Glyph(*font, U'\U000F0000', 32);
  EXPECT_GT(missing.glyphWidth(), 0);
}

TEST(FontStyles, BoldWidensAndItalicSlantsTheGlyph) {
  Ref<Font> font = Font::Default();
  for (char32_t ch : {U'H', U'中'}) {
    SCOPED_TRACE(int(ch));
    CharacterInfo normal = Glyph(*font, ch, 40);
    CharacterInfo bold = Glyph(*font, ch, 40, FontStyle::Bold);
    CharacterInfo italic = Glyph(*font, ch, 40, FontStyle::Italic);
    CharacterInfo both = Glyph(*font, ch, 40, FontStyle::BoldAndItalic);
    EXPECT_GT(bold.advance, normal.advance);
    EXPECT_GT(bold.glyphWidth(), normal.glyphWidth());
    EXPECT_NEAR(bold.minX, normal.minX, 1) << "bold keeps the left bearing";
    EXPECT_EQ(italic.advance, normal.advance);
    // The top leans right, the baseline stays: the box widens to the right.
    EXPECT_GT(italic.maxX, normal.maxX + 3);
    EXPECT_NEAR(italic.minY, normal.minY, 1);
    EXPECT_EQ(both.advance, bold.advance);
    EXPECT_GT(both.maxX, bold.maxX + 3);
    // Four glyphs of their own in the atlas.
    EXPECT_NE(normal.uvBottomLeft.x + normal.uvBottomLeft.y * 7, bold.uvBottomLeft.x + bold.uvBottomLeft.y * 7);
  }
}

TEST(FontErrors, BadFontBytesAreNamedAndTheDefaultsDrawInstead) {
  // No font at all: Parse names the file.
  try {
    Font::Parse({'G', 'I', 'F', '8', '9', 'a', 0, 0}, "res/font/logo.ttf");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("res/font/logo.ttf"), std::string::npos) << e.what();
  }
  // A TrueType signature over garbage: FreeType refuses it when the font is
  // first used; the error names the font once and the default faces draw.
  std::vector<std::uint8_t> broken = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Ref<Font> font = Font::Parse(broken, "broken.ttf");
  font->SetName("Broken");
  LogCapture log;
  EXPECT_TRUE(font->RequestCharactersInTexture(std::u32string_view(U"Ab中"), 20));
  EXPECT_TRUE(font->RequestCharactersInTexture(std::u32string_view(U"c"), 20));
  EXPECT_EQ(log.Count(LogSeverity::Error, "Font 'Broken'"), 1u);
  EXPECT_EQ(log.Count(LogSeverity::Error, "drawn with the default fonts"), 1u);
  CharacterInfo a;
  EXPECT_TRUE(font->GetCharacterInfo(U'A', a, 20));
  EXPECT_GT(a.glyphWidth(), 0);
  EXPECT_EQ(font->LineHeight(20), Font::Default()->LineHeight(20));
  // A style that is none of the four (a script's stray number).
  EXPECT_FALSE(font->RequestCharactersInTexture(std::u32string_view(U"A"), 20, FontStyle(9)));
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "no font style 9"));
}

TEST(FontErrors, MissingDefaultFontsAreLoggedAndTheFontDrawsNothing) {
  LogCapture log;
  const std::vector<std::string> saved = FontFace::DefaultPaths();
  FontFace::SetDefaultPaths({"/nonexistent/fonts/Sans.ttf"});
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "font file missing: /nonexistent/fonts/Sans.ttf")) << "logged";
  Ref<Font> font = Font::Parse({0, 1, 0, 0, 0, 0, 0, 0}, "broken.ttf");
  EXPECT_FALSE(font->IsUsable());
  EXPECT_FALSE(font->RequestCharactersInTexture(std::u32string_view(U"A"), 20));
  CharacterInfo info;
  EXPECT_FALSE(font->GetCharacterInfo(U'A', info, 20));
  EXPECT_FALSE(font->HasCharacter(U'A'));
  EXPECT_EQ(font->Ascent(20), 0);
  EXPECT_EQ(font->LineHeight(20), 0);
  EXPECT_EQ(font->Kerning(U'A', U'V', 20), 0.0f);
  FontFace::SetDefaultPaths(saved);
  EXPECT_TRUE(Font::Default()->HasCharacter(U'中'));
}

TEST(FontErrors, ADestroyedFontIsAbsentAndDrawsNothing) {
  Ref<Font> font = DejaVu();
  ASSERT_TRUE(font->RequestCharactersInTexture(std::u32string_view(U"A"), 20));
  Ref<engine::Texture2D> texture = font->MaterialTexture();
  Font* raw = font.Get();
  engine::Object::DestroyImmediate(raw);
  EXPECT_FALSE(font);
  EXPECT_FALSE(texture) << "the atlas texture goes with its font";
  EXPECT_FALSE(raw->RequestCharactersInTexture(std::u32string_view(U"A"), 20));
  CharacterInfo info;
  EXPECT_FALSE(raw->GetCharacterInfo(U'A', info, 20));
}

}  // namespace
