// The text graphic: its mesh from the generator in rect units, its atlas
// texture, dirtying, preferred sizes and the font-texture-rebuilt
// notification.
#include "engine/text/text.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/utf8.h"
#include "engine/graphics/texture2d.h"
#include "engine/support/graphic_fixture.h"
#include "engine/text/font.h"

namespace graphic_test {
namespace {

using namespace engine;

// Grows the default font's atlas: many large glyphs it has not held yet.
void RebuildDefaultAtlas() {
  static char32_t g_next = 0x5000;
  const Ref<Font> font = Font::Default();
  const std::uint64_t before = font->AtlasGeneration();
  while (font->AtlasGeneration() == before) {
    std::u32string chars;
    for (int i = 0; i < 64; ++i) chars.push_back(g_next++);
    font->RequestCharactersInTexture(chars, 64);
  }
}

// A text whose subclass suppresses the notification, as a widget does that
// populates by itself.
class QuietText : public Text {
  OMBRIX_COMPONENT(QuietText, Text)
  QuietText() { m_disableFontTextureRebuiltCallback = true; }
};
OMBRIX_DEFINE_TYPE(QuietText, "Tests.QuietText") {}

class TextTest : public GraphicTest {
 protected:
  Ref<Text> AddText(const std::string& content, Vector2 size = {300, 100}) {
    Ref<Text> t = AddGraphic<Text>("Label", size);
    t->SetText(content);
    return t;
  }
};

TEST_F(TextTest, MeshHasTheGeneratorsQuadsInRectUnitsDrawnFromTheAtlas) {
  Ref<Text> t = AddText("<color=red>Hi</color> 你好");
  EXPECT_EQ(t->Font(), Ref<Font>());
  EXPECT_EQ(t->ActiveFont().Get(), Font::Default().Get());
  Update();
  const CanvasRenderer& cr = t->CanvasRendererRef();
  ASSERT_EQ(cr.Vertices().size(), 16u);
  EXPECT_EQ(cr.MainTexture().Get(), Font::Default()->MaterialTexture().Get());
  EXPECT_EQ(cr.Vertices()[0].color, Color32(255, 0, 0, 255));
  const float scale1Width = cr.Vertices()[13].position.x - cr.Vertices()[12].position.x;

  // At canvas scale 2 the glyphs are twice the pixels and half the units
  // per pixel: about the same size in the rect, at twice the sharpness.
  m_canvas->SetScaleFactor(2);
  t->SetText("<color=red>Hi</color> 你好 ");
  Update();
  ASSERT_EQ(cr.Vertices().size(), 16u);
  EXPECT_FLOAT_EQ(t->PixelsPerUnit(), 2.0f);
  EXPECT_NEAR(cr.Vertices()[13].position.x - cr.Vertices()[12].position.x, scale1Width, 1.0f);
  EXPECT_EQ(t->CachedTextGenerator().VertexCount(), 16);
  // The rect (300 x 100 around its centre) holds the upper-left text.
  EXPECT_FLOAT_EQ(t->CachedTextGenerator().Lines()[0].topY, 100.0f);
  EXPECT_GE(cr.Vertices()[3].position.x, -150.0f);
  EXPECT_LE(cr.Vertices()[0].position.y, 50.0f);
}

TEST_F(TextTest, ChangesRebuildTheMesh) {
  Ref<Text> t = AddText("ab");
  Update();
  EXPECT_EQ(t->CanvasRendererRef().Vertices().size(), 8u);
  struct Case {
    const char* what;
    void (*change)(Text&);
    std::size_t vertices;
  };
  const Case cases[] = {
      {"text", [](Text& x) { x.SetText("abc"); }, 12},
      {"rich text off", [](Text& x) { x.SetText("<b>a</b>"), x.SetSupportRichText(false); }, 32},
      {"rich text on", [](Text& x) { x.SetSupportRichText(true); }, 4},
      {"font size beyond the rect", [](Text& x) { x.SetFontSize(200); }, 0},
      {"vertical overflow", [](Text& x) { x.SetVerticalOverflow(VerticalWrapMode::Overflow); }, 4},
  };
  for (const Case& c : cases) {
    c.change(*t);
    EXPECT_TRUE(t->IsVerticesDirty()) << c.what;
    Update();
    EXPECT_EQ(t->CanvasRendererRef().Vertices().size(), c.vertices) << c.what;
  }
  // A colour change recolours the glyphs.
  t->SetColor(Color(0, 0, 1, 1));
  Update();
  EXPECT_EQ(t->CanvasRendererRef().Vertices()[0].color, Color32(0, 0, 255, 255));
}

TEST_F(TextTest, PreferredSizesAreInRectUnits) {
  Ref<Text> t = AddText("ab ab", {30, 10});
  TextGenerator probe;
  TextGenerationSettings s = t->GetGenerationSettings({0, 0});
  const float width = probe.GetPreferredWidth("ab ab", s);
  EXPECT_FLOAT_EQ(t->PreferredWidth(), width);
  EXPECT_GT(t->PreferredHeight(), static_cast<float>(Font::Default()->LineHeight(14)));  // wrapped at 30
  m_canvas->SetScaleFactor(2);
  EXPECT_NEAR(t->PreferredWidth(), width, 1.0f);
  EXPECT_EQ(t->MinWidth(), 0.0f);
  EXPECT_EQ(t->FlexibleWidth(), -1.0f);
}

TEST_F(TextTest, AtlasRebuildLaysEnabledTextsOfThatFontOutAgain) {
  Ref<Text> shown = AddText("ab");
  Ref<QuietText> quiet = AddGraphic<QuietText>("Quiet", {300, 100});
  quiet->SetText("ab");
  Ref<Text> hidden = AddText("ab");
  Ref<Text> other = AddText("ab");
  other->SetFont(Font::Parse(Font::Default()->bytes(), "other"));
  Ref<Text> gone = AddText("ab");
  Update();
  hidden->SetEnabled(false);
  Object::DestroyImmediate(gone.Get());  // must not be told any more

  RebuildDefaultAtlas();
  EXPECT_TRUE(shown->IsVerticesDirty());
  EXPECT_FALSE(quiet->IsVerticesDirty());
  EXPECT_FALSE(hidden->IsVerticesDirty());
  EXPECT_FALSE(other->IsVerticesDirty());
  Update();
  CharacterInfo a;
  ASSERT_TRUE(Font::Default()->GetCharacterInfo(U'a', a, 14));
  EXPECT_EQ(shown->CanvasRendererRef().Vertices()[0].uv0.x, a.uvTopLeft.x);
  EXPECT_EQ(shown->CanvasRendererRef().Vertices()[0].uv0.y, a.uvTopLeft.y);
}

TEST_F(TextTest, AtlasRebuiltByAnotherTextDuringTheRebuildKeepsEveryMeshCurrent) {
  // The first text rebuilds with a few glyphs; the second, rebuilt after it
  // in the same update, grows the atlas: the first must not keep stale
  // coordinates for the frame.
  // A font of its own starts with a small atlas, whatever earlier tests did
  // to the default font's.
  const Ref<Font> font = Font::Parse(Font::Default()->bytes(), "fresh");
  Ref<Text> first = AddText("ab");
  first->SetFont(font);
  Update();
  first->SetText("abc");
  std::string many;
  for (char32_t c = 0x6000; c < 0x6000 + 300; ++c) utf8::Append(many, c);
  Ref<Text> second = AddText(many, {3000, 3000});
  second->SetFont(font);
  second->SetFontSize(60);
  const std::uint64_t before = font->AtlasGeneration();
  Update();
  ASSERT_GT(font->AtlasGeneration(), before);
  EXPECT_FALSE(first->IsVerticesDirty());
  CharacterInfo a;
  ASSERT_TRUE(font->GetCharacterInfo(U'a', a, 14));
  EXPECT_EQ(first->CanvasRendererRef().Vertices()[0].uv0.x, a.uvTopLeft.x);
  EXPECT_EQ(first->CanvasRendererRef().Vertices()[0].uv0.y, a.uvTopLeft.y);
}

TEST_F(TextTest, DestroyedFontIsAbsentAndTheTextRedrawsWithTheDefaultFont) {
  const Ref<Font> font = Font::Parse(Font::Default()->bytes(), "doomed");
  Ref<Text> t = AddText("ab");
  t->SetFont(font);
  m_engine.RunFrame();
  const CanvasRenderer& cr = t->CanvasRendererRef();
  ASSERT_EQ(cr.MainTexture().Get(), font->MaterialTexture().Get());
  Object::DestroyImmediate(font.Get());
  m_engine.RunFrame();
  EXPECT_EQ(t->Font(), Ref<Font>());
  EXPECT_EQ(cr.MainTexture().Get(), Font::Default()->MaterialTexture().Get());
  ASSERT_EQ(cr.Vertices().size(), 8u);
  CharacterInfo a;
  ASSERT_TRUE(Font::Default()->GetCharacterInfo(U'a', a, 14));
  EXPECT_EQ(cr.Vertices()[0].uv0.x, a.uvTopLeft.x);
  EXPECT_EQ(cr.Vertices()[0].uv0.y, a.uvTopLeft.y);
}

TEST_F(TextTest, PixelPerfectCanvasSnapsTheFirstGlyph) {
  m_canvas->SetPixelPerfect(true);
  Ref<Text> t = AddText("ab", {101.3f, 40.7f});
  Update();
  const Vector3 p = t->CanvasRendererRef().Vertices().at(0).position;
  const Vector2 snapped = t->PixelAdjustPoint({p.x, p.y});
  EXPECT_NEAR(p.x, snapped.x, 1e-3f);
  EXPECT_NEAR(p.y, snapped.y, 1e-3f);
}

}  // namespace
}  // namespace graphic_test
