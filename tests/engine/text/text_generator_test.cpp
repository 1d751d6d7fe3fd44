// The text generator: quads per tag and whitespace, corner order, colours,
// line breaking and line records, alignment, truncation, preferred sizes,
// best fit and bad settings.
#include "engine/text/text_generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/utf8.h"
#include "engine/support/probe.h"
#include "engine/text/font.h"
#include "engine/text/rich_text_parser.h"

namespace {

using namespace engine;

class TextGeneratorTest : public probe::EngineTest {
 protected:
  TextGeneratorTest() { m_settings.font = Font::Default(); }

  // Settings of a rect `w` x `h` with its pivot at the top-left corner, so
  // that x runs 0..w and y 0..-h.
  TextGenerationSettings Settings(float w = 400, float h = 200, int size = 20) const {
    TextGenerationSettings s = m_settings;
    s.fontSize = size;
    s.generationExtents = {w, h};
    s.pivot = {0, 1};
    return s;
  }

  std::vector<int> LineStarts() const {
    std::vector<int> starts;
    for (const UILineInfo& l : m_gen.Lines()) starts.push_back(l.startCharIdx);
    return starts;
  }

  float Width(const std::string& text, int size = 20) { return m_gen.GetPreferredWidth(text, Settings(0, 0, size)); }

  TextGenerationSettings m_settings;
  TextGenerator m_gen;
};

TEST_F(TextGeneratorTest, OneQuadPerVisibleCharacterNoneForTagsAndWhitespace) {
  struct Case {
    const char* text;
    bool rich;
    int quads;
  };
  const Case cases[] = {
      {"abc", true, 3},
      {"a b\tc\r\nd", true, 4},
      {"<color=red>ab</color>", true, 2},
      {"<color=#FF000080>a</color><size=30>b</size><b>c</b><i>d</i>", true, 4},
      {"<b><i>x</i></b>", true, 1},
      // Tag forms whose value means nothing are still tags.
      {"<color=nosuch>a</color>", true, 1},
      {"<color=#12>a</color>", true, 1},
      {"</b>x</size></color></i>", true, 1},
      // Unknown or malformed tags are text.
      {"<colour=red>a", true, 13},
      {"<color=#>a", true, 10},
      {"<size=big>x", true, 11},
      {"<B>x</B>", true, 8},
      {"<color=\"red\">a", true, 14},
      {"<b", true, 2},
      {"<b>x</b>", false, 8},
      // The ideographic space and other spaces than ' ' get their quad.
      {"中\u3000文", true, 3},
      {"a\u00A0b", true, 3},
      {"", true, 0},
      {" \n\t\r", true, 0},
  };
  for (const Case& c : cases) {
    TextGenerationSettings s = Settings();
    s.richText = c.rich;
    ASSERT_TRUE(m_gen.Populate(c.text, s)) << c.text;
    EXPECT_EQ(m_gen.CharacterCountVisible(), c.quads) << c.text;
    EXPECT_EQ(m_gen.VertexCount(), 4 * c.quads) << c.text;
  }
}

TEST_F(TextGeneratorTest, QuadsRunInTextOrderWithCornersTopLeftTopRightBottomRightBottomLeft) {
  ASSERT_TRUE(m_gen.Populate("AB", Settings()));
  const auto& v = m_gen.Verts();
  ASSERT_EQ(v.size(), 8u);
  for (int q = 0; q < 2; ++q) {
    const UIVertex* c = &v[static_cast<std::size_t>(4 * q)];
    EXPECT_EQ(c[0].position.y, c[1].position.y);
    EXPECT_EQ(c[2].position.y, c[3].position.y);
    EXPECT_GT(c[0].position.y, c[3].position.y);
    EXPECT_EQ(c[0].position.x, c[3].position.x);
    EXPECT_EQ(c[1].position.x, c[2].position.x);
    EXPECT_LT(c[0].position.x, c[1].position.x);
  }
  EXPECT_LT(v[0].position.x, v[4].position.x);
  // UVs from the atlas, corner for corner.
  CharacterInfo a;
  ASSERT_TRUE(Font::Default()->GetCharacterInfo(U'A', a, 20));
  EXPECT_EQ(v[0].uv0.x, a.uvTopLeft.x);
  EXPECT_EQ(v[0].uv0.y, a.uvTopLeft.y);
  EXPECT_EQ(v[2].uv0.x, a.uvBottomRight.x);
  EXPECT_EQ(v[2].uv0.y, a.uvBottomRight.y);
  EXPECT_EQ(v[1].position.x - v[0].position.x, static_cast<float>(a.maxX - a.minX));
}

// A <color> tag replaces the text's own colour (alpha included) for what it
// encloses; a tag naming no colour keeps the one in force.
TEST_F(TextGeneratorTest, VertexColourIsTheTagColourElseTheSettingsColour) {
  struct Case {
    const char* text;
    Color32 want;
  };
  const Case cases[] = {
      {"x", {26, 51, 255, 128}},
      {"<color=#FF000080>x</color>", {255, 0, 0, 128}},
      {"<color=#00ff00>x</color>", {0, 255, 0, 255}},
      {"<color=orange>x</color>", {255, 165, 0, 255}},
      {"<color=Grey>x</color>", {128, 128, 128, 255}},
      {"<color=blue><color=nosuch>x</color></color>", {0, 0, 255, 255}},
      {"<color=nosuch>x</color>", {26, 51, 255, 128}},
      {"<color=red><color=green></color>x</color>", {255, 0, 0, 255}},
      {"<color=red>a</color>x", {26, 51, 255, 128}},
  };
  for (const Case& c : cases) {
    TextGenerationSettings s = Settings();
    s.color = Color(26 / 255.0f, 51 / 255.0f, 1, 128 / 255.0f);
    ASSERT_TRUE(m_gen.Populate(c.text, s));
    ASSERT_GE(m_gen.VertexCount(), 4) << c.text;
    // The last glyph is the x.
    const std::vector<UIVertex>& verts = m_gen.Verts();
    for (std::size_t i = verts.size() - 4; i < verts.size(); ++i)
      EXPECT_EQ(verts[i].color, c.want) << c.text << " " << verts[i].color.ToString();
  }
}

TEST_F(TextGeneratorTest, SizeTagsAndScaleFactorSetThePixelSize) {
  const float base = Width("MM");
  EXPECT_NEAR(Width("<size=40>MM</size>"), 2 * base, 2.0f);
  TextGenerationSettings s = Settings(0, 0);
  s.scaleFactor = 2;
  EXPECT_NEAR(m_gen.GetPreferredWidth("MM", s), 2 * base, 2.0f);
  EXPECT_NEAR(m_gen.GetPreferredWidth("<size=10>MM</size>", s), base, 2.0f);
  // Bold and italic draw other glyphs of the same character.
  ASSERT_TRUE(m_gen.Populate("<b>M</b>", Settings()));
  CharacterInfo bold;
  ASSERT_TRUE(Font::Default()->GetCharacterInfo(U'M', bold, 20, FontStyle::Bold));
  EXPECT_EQ(m_gen.Verts()[0].uv0.x, bold.uvTopLeft.x);
  ASSERT_TRUE(m_gen.Populate("<i>M</i>", [&] {
    TextGenerationSettings b = Settings();
    b.fontStyle = FontStyle::Bold;
    return b;
  }()));
  CharacterInfo both;
  ASSERT_TRUE(Font::Default()->GetCharacterInfo(U'M', both, 20, FontStyle::BoldAndItalic));
  EXPECT_EQ(m_gen.Verts()[0].uv0.x, both.uvTopLeft.x);
}

TEST_F(TextGeneratorTest, IdeographicSpaceQuadCoversItsCell) {
  ASSERT_TRUE(m_gen.Populate("\u3000", Settings()));
  ASSERT_EQ(m_gen.VertexCount(), 4);
  const auto& v = m_gen.Verts();
  const float width = v[1].position.x - v[0].position.x;
  EXPECT_GT(width, 10.0f);
  EXPECT_FLOAT_EQ(width, Width("\u3000"));
  const Ref<Font> font = Font::Default();
  EXPECT_FLOAT_EQ(v[0].position.y - v[3].position.y, static_cast<float>(font->Ascent(20) - font->Descent(20)));
  // Its middle lies inside its line's band.
  const UILineInfo line = m_gen.Lines().at(0);
  const float middle = (v[0].position.y + v[2].position.y) / 2;
  EXPECT_LE(middle, line.topY);
  EXPECT_GE(middle, line.topY - static_cast<float>(line.height));
}

TEST_F(TextGeneratorTest, LinesBreakAtSpacesBetweenCjkCharactersAndInsideLongWords) {
  const float abc = Width("abc");
  const float cjk2 = Width("中文");
  const float boldAbc = Width("<b>abc</b>");
  struct Case {
    std::string text;
    float width;
    HorizontalWrapMode mode;
    std::vector<int> starts;
  };
  const std::vector<Case> cases = {
      {"abc abc", abc + 1, HorizontalWrapMode::Wrap, {0, 4}},
      {"abc   abc", abc + 1, HorizontalWrapMode::Wrap, {0, 6}},
      {"abc abc", abc + 1, HorizontalWrapMode::Overflow, {0}},
      {"abcabcabc", abc + 0.5f, HorizontalWrapMode::Wrap, {0, 3, 6}},
      {"中文中文中", cjk2 + 1, HorizontalWrapMode::Wrap, {0, 2, 4}},
      {"abc中文", abc + cjk2 / 2 + 1, HorizontalWrapMode::Wrap, {0, 4}},
      {"中abc abc", abc + 1, HorizontalWrapMode::Wrap, {0, 1, 5}},
      // Line starts count the code points of tags.
      {"<b>abc</b> <b>abc</b>", boldAbc + 1, HorizontalWrapMode::Wrap, {0, 14}},
      {"中<b>文</b>", cjk2 / 2 + 1, HorizontalWrapMode::Wrap, {0, 4}},
      {"abc\nabc", 1000, HorizontalWrapMode::Wrap, {0, 4}},
      {"abc\r\nabc", 1000, HorizontalWrapMode::Overflow, {0, 5}},
      {"a\n", 1000, HorizontalWrapMode::Wrap, {0, 2}},
      {"\n\n", 1000, HorizontalWrapMode::Wrap, {0, 1, 2}},
      {"", 1000, HorizontalWrapMode::Wrap, {0}},
      // A rect narrower than one glyph still holds one glyph per line.
      {"ab", 0, HorizontalWrapMode::Wrap, {0, 1}},
  };
  for (const Case& c : cases) {
    TextGenerationSettings s = Settings(c.width, 1000);
    s.horizontalOverflow = c.mode;
    ASSERT_TRUE(m_gen.Populate(c.text, s));
    EXPECT_EQ(LineStarts(), c.starts) << c.text << " in " << c.width;
  }
}

TEST_F(TextGeneratorTest, LineRecordsGiveHeightTopAndLeadingInGeneratorPixels) {
  const Ref<Font> font = Font::Default();
  const int height = font->LineHeight(20);
  for (float spacing : {1.0f, 1.5f, 0.5f}) {
    TextGenerationSettings s = Settings();
    s.lineSpacing = spacing;
    ASSERT_TRUE(m_gen.Populate("one\ntwo\nthree", s));
    ASSERT_EQ(m_gen.LineCount(), 3);
    const auto& lines = m_gen.Lines();
    EXPECT_FLOAT_EQ(lines[0].topY, 0.0f);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(lines[i].height, height);
      EXPECT_FLOAT_EQ(lines[i].leading, static_cast<float>(height) * (spacing - 1));
      if (i > 0) {
        EXPECT_FLOAT_EQ(lines[i].topY, lines[i - 1].topY - static_cast<float>(height) * spacing);
      }
    }
  }
  // A bigger size on a line makes that line taller; the pixels scale too.
  TextGenerationSettings s = Settings();
  s.scaleFactor = 2;
  ASSERT_TRUE(m_gen.Populate("a<size=30>b</size>\nc", s));
  EXPECT_EQ(m_gen.Lines()[0].height, font->LineHeight(60));
  EXPECT_EQ(m_gen.Lines()[1].height, font->LineHeight(40));
  EXPECT_FLOAT_EQ(m_gen.Lines()[1].topY, -static_cast<float>(font->LineHeight(60)));
}

TEST_F(TextGeneratorTest, EveryGlyphsMiddleFallsInTheBandOfItsOwnLine) {
  // A text widget finds a glyph's line by walking the line records from the
  // last to the first and taking the first band (topY - height .. topY)
  // that holds the glyph's vertical middle: that must be the glyph's own
  // line, whatever the sizes and the spacing of the lines.
  struct Case {
    std::string text;
    float width;
    float spacing;
  };
  const std::vector<Case> cases = {
      {"abc\ndef", 400, 1},
      {"gjpq_,\n\"'`^ ÅÉ ǺẤỖ", 400, 1},
      {"abc <color=red>def ghi</color> jkl mno", 60, 1},
      {"one two three four five", 60, 1.5f},
      {"a<size=60>B</size>c\nd<size=8>e</size>f_\n<size=1>g</size>\nh", 400, 1},
      {"x<size=200>\u3000</size>y<size=5>\u3000</size>\nz", 400, 1.2f},
      {"\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000", 60, 1},
      {"ab<size=40>\u3000</size>cd 中文<size=30>字</size>，好", 70, 1},
      {"a\xF0\x9F\x98\x80"
       "b\xFF\xC3"
       "c",
       400, 1},
  };
  for (const Case& c : cases) {
    TextGenerationSettings s = Settings(c.width, 3000);
    s.lineSpacing = c.spacing;
    ASSERT_TRUE(m_gen.Populate(c.text, s)) << c.text;
    // The code point of each glyph, and so the top of its own line.
    std::u32string codePoints;
    for (std::size_t i = 0; i < c.text.size();) codePoints.push_back(utf8::Decode(c.text, i));
    RichText rich;
    ParseRichText(codePoints, true, rich);
    std::vector<int> glyphCodePoints;
    for (const RichTextChar& ch : rich.chars) {
      if (ch.ch != U' ' && ch.ch != U'\t' && ch.ch != U'\r' && ch.ch != U'\n') glyphCodePoints.push_back(ch.index);
    }
    ASSERT_EQ(m_gen.CharacterCountVisible(), static_cast<int>(glyphCodePoints.size())) << c.text;
    const auto& lines = m_gen.Lines();
    const auto& v = m_gen.Verts();
    for (std::size_t g = 0; g < glyphCodePoints.size(); ++g) {
      const float middle = (v[4 * g].position.y + v[4 * g + 2].position.y) / 2;
      const float ownTop = m_gen.Characters().at(static_cast<std::size_t>(glyphCodePoints[g])).cursorPos.y;
      int found = -1;
      for (int l = static_cast<int>(lines.size()) - 1; l >= 0 && found < 0; --l) {
        if (middle <= lines[l].topY && middle >= lines[l].topY - static_cast<float>(lines[l].height)) found = l;
      }
      ASSERT_GE(found, 0) << c.text << " glyph " << g;
      EXPECT_EQ(lines[static_cast<std::size_t>(found)].topY, ownTop) << c.text << " glyph " << g;
    }
  }
}

TEST_F(TextGeneratorTest, NineAnchorsPlaceTheBlockInTheRect) {
  // A rect of 200 x 100 around its centre.
  const float lineWidth = Width("ab");
  const int height = Font::Default()->LineHeight(20);
  for (int a = 0; a < 9; ++a) {
    TextGenerationSettings s = Settings(200, 100);
    s.pivot = {0.5f, 0.5f};
    s.textAnchor = static_cast<TextAnchor>(a);
    ASSERT_TRUE(m_gen.Populate("ab", s));
    const float left = m_gen.Characters().at(0).cursorPos.x;
    const float right = left + lineWidth;
    const float top = m_gen.Lines().at(0).topY;
    const float bottom = top - static_cast<float>(height);
    switch (a % 3) {
      case 0:
        EXPECT_FLOAT_EQ(left, -100) << a;
        break;
      case 1:
        EXPECT_NEAR(left + right, 0, 1.01f) << a;
        break;
      case 2:
        EXPECT_NEAR(right, 100, 1.01f) << a;
        break;
    }
    switch (a / 3) {
      case 0:
        EXPECT_FLOAT_EQ(top, 50) << a;
        break;
      case 1:
        EXPECT_NEAR(top + bottom, 0, 1.01f) << a;
        break;
      case 2:
        EXPECT_NEAR(bottom, -50, 1.01f) << a;
        break;
    }
  }
  // Each line is aligned on its own.
  const float a = Width("a"), abc = Width("abc");
  TextGenerationSettings s = Settings(200, 100);
  s.textAnchor = TextAnchor::UpperRight;
  ASSERT_TRUE(m_gen.Populate("a\nabc", s));
  ASSERT_EQ(m_gen.LineCount(), 2);
  EXPECT_NEAR(m_gen.Characters().at(0).cursorPos.x + a, 200, 1.01f);
  EXPECT_NEAR(m_gen.Characters().at(2).cursorPos.x + abc, 200, 1.01f);
}

TEST_F(TextGeneratorTest, TruncateLeavesOutTheLinesBelowTheRect) {
  const float height = static_cast<float>(Font::Default()->LineHeight(20));
  struct Case {
    float rectHeight;
    VerticalWrapMode mode;
    int lines, quads;
  };
  const Case cases[] = {
      {3 * height, VerticalWrapMode::Truncate, 3, 9}, {2.5f * height, VerticalWrapMode::Truncate, 2, 6},
      {height, VerticalWrapMode::Truncate, 1, 3},     {height - 1, VerticalWrapMode::Truncate, 0, 0},
      {height - 1, VerticalWrapMode::Overflow, 3, 9},
  };
  for (const Case& c : cases) {
    TextGenerationSettings s = Settings(400, c.rectHeight);
    s.verticalOverflow = c.mode;
    ASSERT_TRUE(m_gen.Populate("abc\nd<b>e</b>f\nghi", s));
    EXPECT_EQ(m_gen.LineCount(), c.lines) << c.rectHeight;
    EXPECT_EQ(m_gen.CharacterCountVisible(), c.quads) << c.rectHeight;
  }
  // A truncated text that is bottom-aligned shows its first lines at the bottom.
  TextGenerationSettings s = Settings(400, 2.5f * height);
  s.textAnchor = TextAnchor::LowerLeft;
  ASSERT_TRUE(m_gen.Populate("abc\ndef\nghi", s));
  ASSERT_EQ(m_gen.LineCount(), 2);
  EXPECT_NEAR(m_gen.Lines()[1].topY - height, -2.5f * height, 1.01f);
}

TEST_F(TextGeneratorTest, PreferredSizes) {
  CharacterInfo a, b;
  const Ref<Font> font = Font::Default();
  ASSERT_TRUE(m_gen.Populate("ab", Settings()));
  ASSERT_TRUE(font->GetCharacterInfo(U'a', a, 20));
  ASSERT_TRUE(font->GetCharacterInfo(U'b', b, 20));
  EXPECT_FLOAT_EQ(Width("ab"), static_cast<float>(a.advance + b.advance));
  // The widest line, trailing spaces left out, tags taking no room; no wrap.
  EXPECT_FLOAT_EQ(Width("ab  \na"), Width("ab"));
  EXPECT_FLOAT_EQ(Width("<color=red>a</color><b></b>b"), Width("ab"));
  EXPECT_FLOAT_EQ(m_gen.GetPreferredWidth("ab ab", Settings(10, 10)), Width("ab ab"));
  // Height: the lines wrapped at the rect's width.
  const float line = static_cast<float>(font->LineHeight(20));
  EXPECT_FLOAT_EQ(m_gen.GetPreferredHeight("ab", Settings(400, 0)), line);
  EXPECT_FLOAT_EQ(m_gen.GetPreferredHeight("ab ab", Settings(Width("ab") + 1, 0)), 2 * line);
  EXPECT_FLOAT_EQ(m_gen.GetPreferredHeight("ab\nab\n", Settings(400, 0)), 3 * line);
  // Geometry alignment measures ink instead of advances.
  TextGenerationSettings geo = Settings(0, 0);
  geo.alignByGeometry = true;
  EXPECT_LT(m_gen.GetPreferredWidth("l", geo), Width("l"));
}

TEST_F(TextGeneratorTest, CharacterRecordsCoverEveryCodePointAndTheEnd) {
  ASSERT_TRUE(m_gen.Populate("a<b>中</b>\nc", Settings()));
  const auto& chars = m_gen.Characters();
  ASSERT_EQ(chars.size(), 12u);         // 11 code points and the end
  EXPECT_EQ(chars[1].charWidth, 0.0f);  // '<' of <b>
  EXPECT_GT(chars[4].charWidth, 0.0f);  // 中
  EXPECT_EQ(chars[4].cursorPos.x, chars[0].cursorPos.x + chars[0].charWidth);
  EXPECT_LT(chars[10].cursorPos.y, chars[0].cursorPos.y);  // c on line two
  EXPECT_EQ(chars[11].cursorPos.x, chars[10].cursorPos.x + chars[10].charWidth);
}

TEST_F(TextGeneratorTest, BestFitTakesTheLargestSizeThatFits) {
  TextGenerationSettings s = Settings(Width("abcdef") + 1, 100);
  s.resizeTextForBestFit = true;
  s.resizeTextMinSize = 5;
  s.resizeTextMaxSize = 80;
  ASSERT_TRUE(m_gen.Populate("abc abc abc", s));
  const int used = m_gen.FontSizeUsedForBestFit();
  EXPECT_GT(used, 5);
  EXPECT_LT(used, 80);
  // Everything shows at that size and not at the next one.
  TextGenerationSettings fixed = s;
  fixed.resizeTextForBestFit = false;
  fixed.fontSize = used;
  TextGenerator probe;
  ASSERT_TRUE(probe.Populate("abc abc abc", fixed));
  EXPECT_EQ(probe.CharacterCountVisible(), 9);
  fixed.fontSize = used + 1;
  ASSERT_TRUE(probe.Populate("abc abc abc", fixed));
  EXPECT_LT(probe.CharacterCountVisible(), 9);
  EXPECT_EQ(m_gen.CharacterCountVisible(), 9);
}

TEST_F(TextGeneratorTest, ChineseAndLatinMixedWrapAndCount) {
  const std::string text = "Hello 世界，<color=red>欢迎</color> to Ombrix!";
  const float w = Width("Hello 世界");
  TextGenerationSettings s = Settings(w + 1, 1000);
  ASSERT_TRUE(m_gen.Populate(text, s));
  // Visible: Hello(5) 世界，(3) 欢迎(2) to(2) Ombrix!(7).
  EXPECT_EQ(m_gen.CharacterCountVisible(), 19);
  ASSERT_GE(m_gen.LineCount(), 2);
  EXPECT_EQ(m_gen.Lines()[1].startCharIdx, 8);  // "，" does not fit after 世界
  for (const UILineInfo& l : m_gen.Lines()) EXPECT_GE(l.height, Font::Default()->LineHeight(20));
  // No line is wider than the rect.
  for (int q = 0; q < m_gen.CharacterCountVisible(); ++q) {
    EXPECT_LE(m_gen.Verts()[static_cast<std::size_t>(4 * q + 1)].position.x, w + 2) << q;
  }
}

TEST_F(TextGeneratorTest, GlyphCoordinatesStayCurrentWhenTheAtlasIsRebuilt) {
  // Enough large glyphs to grow the atlas (and rebuild it) while populating.
  std::string text;
  for (char32_t c = 0x4E00; c < 0x4E00 + 400; ++c) utf8::Append(text, c);
  const std::uint64_t before = Font::Default()->AtlasGeneration();
  ASSERT_TRUE(m_gen.Populate(text, Settings(2000, 2000, 48)));
  EXPECT_GT(Font::Default()->AtlasGeneration(), before);
  ASSERT_EQ(m_gen.CharacterCountVisible(), 400);
  CharacterInfo info;
  ASSERT_TRUE(Font::Default()->GetCharacterInfo(0x4E00, info, 48));
  EXPECT_EQ(m_gen.Verts()[0].uv0.x, info.uvTopLeft.x);
  EXPECT_EQ(m_gen.Verts()[0].uv0.y, info.uvTopLeft.y);
  ASSERT_TRUE(Font::Default()->GetCharacterInfo(0x4E00 + 399, info, 48));
  EXPECT_EQ(m_gen.Verts()[4 * 399 + 2].uv0.x, info.uvBottomRight.x);
}

TEST_F(TextGeneratorTest, BadSettingsFailWithAnErrorNamingTheText) {
  LogCapture log;
  auto owner = Make("Caption");
  struct Case {
    const char* problem;
    void (*change)(TextGenerationSettings&);
  };
  const Case cases[] = {
      {"no font", [](TextGenerationSettings& s) { s.font = {}; }},
      {"font size 0 is not positive", [](TextGenerationSettings& s) { s.fontSize = 0; }},
      {"scale factor", [](TextGenerationSettings& s) { s.scaleFactor = 0; }},
      {"font style 7", [](TextGenerationSettings& s) { s.fontStyle = static_cast<FontStyle>(7); }},
  };
  for (const Case& c : cases) {
    TextGenerationSettings s = Settings();
    c.change(s);
    log.Clear();
    EXPECT_FALSE(m_gen.PopulateWithErrors("abc", s, owner.Get())) << c.problem;
    EXPECT_EQ(m_gen.VertexCount(), 0);
    EXPECT_TRUE(log.Contains(LogSeverity::Error, c.problem)) << c.problem;
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "Caption")) << c.problem;
  }
  // A destroyed font is no font, also for a text laid out with it before.
  auto font = Font::Parse(Font::Default()->bytes(), "copy");
  TextGenerationSettings s = Settings();
  s.font = font;
  ASSERT_TRUE(m_gen.Populate("abc", s));
  Object::DestroyImmediate(font.Get());
  EXPECT_FALSE(m_gen.Populate("abc", s));
  EXPECT_EQ(m_gen.VertexCount(), 0);
}

}  // namespace
