// The text widget on a canvas: the marks' boxes measured from the glyph
// quads, rich text and markup switched off, small quads dropped, greying,
// the overlay child, its underlines and images, its image animation and its
// link clicks.
#include "widgets/text_ex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/rect_transform_utility.h"
#include "engine/graphics/sprite_sheet.h"
#include "engine/graphics/texture2d.h"
#include "engine/pointer/pointer_event_data.h"
#include "engine/support/graphic_fixture.h"
#include "widgets/text_mark.h"
#include "widgets/widgets_fixture.h"

namespace {

using namespace engine;
using Framework::MarkImg;
using Framework::MarkImgEntry;
using Framework::MarkType;
using Framework::TextEx;
using Framework::TextMark;

// A sheet of four 8x8 frames on a 32x8 texture: "_" and "a", "b", "c".
Ref<SpriteSheet> Sheet() {
  // The frames cut this texture into quarters along x, so "_" covers u 0 to 8/32 = 0.25 and "c"
  // starts at 24/32 = 0.75, the values the underline test reads back. "c" is only 4 high, so that
  // an image with an aspect ratio other than 1 can be drawn.
  auto texture = MakeRef<Texture2D>(32, 8);
  texture->SetName("marks");
  return SpriteSheet::Parse(
      R"({"texture": "marks.png", "sprites": {"_": [0, 0, 8, 8], "a": [8, 0, 8, 8], "b": [16, 0, 8, 8],
          "c": [24, 0, 8, 4]}})",
      "marks.sheet", [texture](const std::string&) { return Ref<Object>(texture); });
}

Ref<MarkImg> Set(const std::string& entries) {
  // The entries must be a whole JSON array with its brackets, as they are pasted in as the value
  // of "m_config". The loader hands back this one sheet whatever name it is asked for, so no asset
  // file is needed.
  Ref<SpriteSheet> sheet = Sheet();
  return MarkImg::Parse(R"({"sheet": "marks.sheet", "m_config": )" + entries + "}", "hello.markimg",
                        [sheet](const std::string&) { return Ref<Object>(sheet); });
}

class TextExTest : public graphic_test::GraphicTest, protected widgets_test::AppFixture {
 protected:
  // The size decides how a test's text is laid out: 80 wide makes two words wrap, 30 high leaves
  // room for one line at font size 20.
  Ref<TextEx> AddText(const std::string& content, Vector2 size = {300, 100}) {
    Ref<TextEx> t = AddGraphic<TextEx>("Label", size);
    t->SetUseEx(true);
    t->SetFontSize(20);
    t->SetText(content);
    return t;
  }
  // The canvas update, then the overlays it asked for.
  static void Refresh() {
    // The first update lays out the text and measures the marks, RefreshMarks hands them to the
    // overlay, and the second update draws the overlay's own quads. Without the last one a test
    // would read the overlay's vertices before they were built.
    Update();
    TextEx::RefreshMarks();
    Update();
  }
  // Each drawn glyph has four vertices, so glyph 3, corner 2 is vertex 14. Corner 0 lies on the
  // left edge and corner 2 on the right. The index counts glyphs, not characters of the markup,
  // and at() throws when the glyph was not drawn.
  static const UIVertex& Vert(const TextEx& t, int glyph, int corner) {
    return t.CanvasRendererRef().Vertices().at(std::size_t(4 * glyph + corner));
  }
  // Gives a null reference while the text has no overlay child, so assert the result before the
  // first use. An inactive child is found too, which the tests of hidden overlays need.
  static Ref<TextMark> Overlay(const TextEx& t) {
    Ref<SceneObject> child = t.Owner()->FindChild("TextMark");
    return child ? child->GetComponent<TextMark>() : Ref<TextMark>();
  }
};

TEST_F(TextExTest, AMarkHasOneBoxFromItsFirstToItsLastGlyphOverTheFullLine) {
  Ref<TextEx> t = AddText("abc<u><color=#00ff00>def</color></u>");
  Refresh();
  // The underline tags are taken out of the text while the colour tags stay in for the rich text
  // to read.
  ASSERT_EQ(t->cacheText(), "abc<color=#00ff00>def</color>");
  ASSERT_EQ(t->markList().size(), 1u);
  const Framework::TextExMark& m = *t->markList()[0];
  EXPECT_EQ(m.markType, MarkType::U);
  // Indices skip the tags: "abc" takes 0 to 2 and "def" 3 to 5, so the end index 6 is one past the
  // last glyph.
  EXPECT_EQ(m.startIndex, 3);
  EXPECT_EQ(m.endIndex, 6);
  ASSERT_EQ(m.bounds.size(), 1u);
  const UILineInfo& line = t->CachedTextGenerator().Lines()[0];
  EXPECT_FLOAT_EQ(m.bounds[0].Min().x, Vert(*t, 3, 0).position.x);
  EXPECT_FLOAT_EQ(m.bounds[0].Max().x, Vert(*t, 5, 2).position.x);
  // Height comes from the line, not from the glyph quads, so a mark over low letters is as tall as
  // one over high ones.
  EXPECT_FLOAT_EQ(m.bounds[0].Max().y, line.topY);
  EXPECT_FLOAT_EQ(m.bounds[0].Min().y, line.topY - float(line.height));
  EXPECT_EQ(m.bounds[0].center.z, 0.0f);
  EXPECT_EQ(m.color, Color(0, 1, 0, 1)) << "the colour of the mark's first glyph";
}

TEST_F(TextExTest, ALinkThatWrapsGetsOneBoxPerLine) {
  // Two words of which only one fits a line.
  Ref<TextEx> t = AddText("<url href=\"a b\">abcdef ghijkl</url>", {80, 100});
  Refresh();
  ASSERT_EQ(t->CachedTextGenerator().LineCount(), 2);
  ASSERT_EQ(t->markList().size(), 1u);
  const Framework::TextExMark& m = *t->markList()[0];
  EXPECT_EQ(m.href, "ab") << "the href of the index pass has no spaces";
  // The text has 13 characters, but the space between the words takes no index, which leaves 12.
  // The second line therefore starts at glyph 6, not 7.
  EXPECT_EQ(m.endIndex - m.startIndex, 12);
  ASSERT_EQ(m.bounds.size(), 2u);
  EXPECT_FLOAT_EQ(m.bounds[0].Min().x, Vert(*t, 0, 0).position.x);
  EXPECT_FLOAT_EQ(m.bounds[0].Max().x, Vert(*t, 5, 2).position.x);
  EXPECT_FLOAT_EQ(m.bounds[1].Min().x, Vert(*t, 6, 0).position.x);
  EXPECT_FLOAT_EQ(m.bounds[1].Max().x, Vert(*t, 11, 2).position.x);
  // The y axis points up, so the first line has the larger centre.
  EXPECT_GT(m.bounds[0].center.y, m.bounds[1].center.y);
}

TEST_F(TextExTest, MarksBeyondTheDrawnGlyphsGetNoBoxes) {
  // Three lines of which the rect holds one.
  Ref<TextEx> t = AddText("<u>ab</u>cd\n<u>ef</u>\n<u>gh</u>", {300, 30});
  Refresh();
  ASSERT_EQ(t->CachedTextGenerator().LineCount(), 1);
  ASSERT_EQ(t->markList().size(), 3u);
  EXPECT_EQ(t->markList()[0]->bounds.size(), 1u);
  // Both later marks begin behind the last drawn glyph. They stay in the list, so positions in it
  // still match the order in the text.
  EXPECT_TRUE(t->markList()[1]->bounds.empty());
  EXPECT_TRUE(t->markList()[2]->bounds.empty());
  // Here the mark starts inside the drawn line, at glyph 2, and runs on into a line that is not
  // drawn. Only glyphs 0 to 3 have quads, so its box is cut to end at "d".
  Ref<TextEx> cut = AddText("ab<u>cd\nef</u>", {300, 30});
  Refresh();
  ASSERT_EQ(cut->markList()[0]->bounds.size(), 1u) << "a mark running past the glyphs ends at the last one";
  EXPECT_FLOAT_EQ(cut->markList()[0]->bounds[0].Max().x, Vert(*cut, 3, 2).position.x);
}

TEST_F(TextExTest, AnImageReservesOneGlyphAtItsSize) {
  Ref<TextEx> t = AddText("A<img name=\"a\"> </img>B<u>C</u>");
  t->SetImgSize(40);
  t->SetAllDirty();
  Refresh();
  // The whole image pair becomes a single ideographic space in a size tag, which makes the layout
  // itself keep the room free. The plain space typed between the tags is not kept.
  EXPECT_EQ(t->cacheText(), "A<size=40>\u3000</size>BC");
  // Four glyphs of four vertices: A, the image's space, B and C. Unlike a plain space, the
  // ideographic one has a quad and an index, so C is glyph 3.
  ASSERT_EQ(t->CanvasRendererRef().Vertices().size(), 16u);
  ASSERT_EQ(t->markList().size(), 2u);
  const Framework::TextExMark& img = *t->markList()[0];
  EXPECT_EQ(img.startIndex, 1);
  EXPECT_EQ(img.endIndex, 2);
  ASSERT_EQ(img.bounds.size(), 1u);
  EXPECT_FLOAT_EQ(img.bounds[0].Min().x, Vert(*t, 1, 0).position.x);
  EXPECT_GT(img.bounds[0].Size().x, 30.0f) << "an ideographic space at size 40";
  EXPECT_EQ(t->markList()[1]->startIndex, 3);
}

TEST_F(TextExTest, EmptyMarksAndMarkupOffDrawNoMarks) {
  Ref<TextEx> empty = AddText("ab<u></u>c");
  Refresh();
  // A mark without content is still listed but has no glyph to measure.
  ASSERT_EQ(empty->markList().size(), 1u);
  EXPECT_TRUE(empty->markList()[0]->bounds.empty());

  Ref<TextEx> t = AddText("x<u>y</u>");
  Refresh();
  ASSERT_TRUE(Overlay(*t));
  EXPECT_TRUE(Overlay(*t)->Owner()->ActiveSelf());
  // With rich text off no markup is parsed, so the list empties and the overlay is switched off
  // rather than destroyed. That is why the child count is still 1 after it returns.
  t->SetSupportRichText(false);
  Refresh();
  EXPECT_TRUE(t->markList().empty());
  EXPECT_EQ(t->cacheText(), "x<u>y</u>") << "shown as typed";
  EXPECT_FALSE(Overlay(*t)->Owner()->ActiveSelf());
  t->SetSupportRichText(true);
  Refresh();
  EXPECT_TRUE(Overlay(*t)->Owner()->ActiveSelf()) << "the same child comes back";
  EXPECT_EQ(t->Owner()->ChildCount(), 1u);

  t->SetUseEx(false);
  Refresh();
  EXPECT_TRUE(t->markList().empty());
  // All nine characters of "x<u>y</u>" are drawn as glyphs, tags included.
  EXPECT_EQ(t->CanvasRendererRef().Vertices().size(), 4u * 9) << "the plain text draws the markup";
  EXPECT_FALSE(Overlay(*t)->Owner()->ActiveSelf());
}

TEST_F(TextExTest, SmallQuadsAreDroppedAfterTheBoxesWereMeasured) {
  Ref<TextEx> t = AddText("ab<u>cd</u>");
  t->SetFontSize(1);
  Refresh();
  // A copy, so that the boxes of the first pass are still there to compare with once the second
  // refresh has measured again.
  const std::vector<Bounds> kept = t->markList()[0]->bounds;
  ASSERT_EQ(t->CanvasRendererRef().Vertices().size(), 16u);
  t->SetVertOptimize(true);
  Refresh();
  EXPECT_TRUE(t->CanvasRendererRef().Vertices().empty()) << "glyphs of one unit or less";
  // Boxes must be measured before the small quads go; in the other order this mark would have no
  // glyphs left and lose its box.
  ASSERT_EQ(t->markList()[0]->bounds.size(), kept.size());
  EXPECT_EQ(t->markList()[0]->bounds[0].center, kept[0].center);
  // The optimisation stays on here, so the quads come back because of their size alone.
  t->SetFontSize(20);
  Refresh();
  EXPECT_EQ(t->CanvasRendererRef().Vertices().size(), 16u) << "larger glyphs stay";
}

TEST_F(TextExTest, UngreyingATextWithoutTheEffectChangesNothing) {
  Ref<TextEx> t = AddText("grey");
  const Ref<Material> before = t->Material();
  // Switching grey off must not create an effect material, so the very same material object is
  // expected, not just an equal one.
  t->SetGray(false, 1);
  EXPECT_EQ(t->Material().Get(), before.Get());
  t->SetGray(true, 1);
  EXPECT_EQ(t->Material()->Name(), "UI/UIEffect");
}

TEST_F(TextExTest, UnderlinesRunAlongTheBottomOfTheirBoxesInTheMarksColour) {
  Ref<TextEx> t = AddText("a<u color=#ff000080>b</u><url>c</url><img name=\"a\"></img>");
  // The entry "_" supplies the sprite for the underlines, while the image named "a" is mapped to
  // frame "c" to show that names of entries and frames are independent.
  t->SetMarkImg(Set(R"([{"m_name": "_", "m_sprite": ["_"]}, {"m_name": "a", "m_sprite": ["c"]}])"));
  Refresh();
  Ref<TextMark> overlay = Overlay(*t);
  ASSERT_TRUE(overlay);
  EXPECT_EQ(overlay->activeSprite()->Name(), "_");
  const std::vector<UIVertex>& v = overlay->CanvasRendererRef().Vertices();
  // One quad per mark: vertices 0 to 3 belong to the underline, 4 to 7 to the link's line and 8 to
  // 11 to the image.
  ASSERT_EQ(v.size(), 12u) << "two underlines and an image";
  const Bounds box = t->markList()[0]->bounds[0];
  const float bottom = box.Min().y, h = box.Size().y;
  // The line's top edge sits a tenth of the box height above the bottom and its lower edge one
  // unit above it. For a box 24 high that is 2.4 and 1.
  EXPECT_FLOAT_EQ(v[0].position.y, bottom + 0.1f * h);
  EXPECT_FLOAT_EQ(v[2].position.y, bottom + 1);
  EXPECT_FLOAT_EQ(v[0].position.x, box.Min().x);
  EXPECT_FLOAT_EQ(v[1].position.x, box.Max().x);
  // The alpha 80 is hexadecimal, hence 128.
  EXPECT_EQ(v[0].color, Color32(255, 0, 0, 128)) << "the colour attribute wins";
  EXPECT_FLOAT_EQ(v[0].uv0.x, 0.0f);
  EXPECT_FLOAT_EQ(v[1].uv0.x, 0.25f);
  // The image keeps its frame's aspect ratio (8x4) at the slot's width.
  const Bounds slot = t->markList()[2]->bounds[0];
  EXPECT_FLOAT_EQ(v[9].position.x - v[8].position.x, slot.Size().x);
  EXPECT_FLOAT_EQ(v[8].position.y - v[11].position.y, slot.Size().x / 2);
  EXPECT_FLOAT_EQ(v[8].uv0.x, 0.75f);
  EXPECT_EQ(overlay->MainTexture()->Name(), "marks");
}

TEST_F(TextExTest, ImagesAnimateOneFrameAtATimeOnRealTime) {
  struct Case {
    const char* entry;
    std::vector<double> times;
    std::string frames;
  };
  // Each digit of frames is the index after the call at the same place in times. In the first case
  // 0.05 is not yet more than 0.05 and gives 0, 0.06 gives 1, 0.1 is only 0.04 later, 0.12 gives
  // 2, 0.6 is still held, and 0.68 is 0.56 after 0.12 and wraps to 0. Without m_loop the last
  // frame stays.
  const Case cases[] = {
      // Frame 1 after more than 0.05 s, 2 after another, held 0.55 s, then 0.
      {R"({"m_name": "a", "m_loop": true, "m_sprite": ["a", "b", "c"]})", {0.05, 0.06, 0.1, 0.12, 0.6, 0.68}, "011220"},
      {R"({"m_name": "a", "m_sprite": ["a", "b", "c"]})", {0.06, 0.12, 0.8, 5.0}, "1222"},
      {R"({"m_name": "a", "m_sprite": ["a"]})", {0.06, 1.0}, "00"},
      {R"({"m_name": "a", "m_loop": true, "m_sprite": ["a"]})", {0.06, 0.2}, "00"},
  };
  for (const Case& c : cases) {
    Ref<TextEx> t = AddText("<img name=\"a\"></img>");
    t->SetMarkImg(Set(std::string("[{\"m_name\": \"_\", \"m_sprite\": [\"_\"]}, ") + c.entry + "]"));
    Refresh();
    Ref<TextMark> overlay = Overlay(*t);
    ASSERT_TRUE(overlay);
    Framework::TextExMark& mark = *t->markList()[0];
    ASSERT_NE(mark.img, nullptr);
    // The times of a case are offsets from the moment the image began to play, which makes the
    // result independent of the real clock.
    const double start = mark.imgPlayTime;
    std::string frames;
    for (double at : c.times) {
      overlay->AdvanceImages(start + at);
      frames += std::to_string(mark.imgIndex);
    }
    EXPECT_EQ(frames, c.frames) << c.entry;
  }
}

TEST_F(TextExTest, AClickOnALinkBoxRaisesItsHrefAndBesideItNothing) {
  Ref<TextEx> t = AddText("<url href=\"first\">abcdef ghijkl</url> <url href=\"second\">mn</url> tail", {80, 200});
  Refresh();
  std::vector<std::string> clicked;
  t->onHrefClick().AddListener([&](const std::string& href) { clicked.push_back(href); });
  Ref<TextMark> overlay = Overlay(*t);
  ASSERT_TRUE(overlay);
  // Takes a point in the overlay's own space, the space of the mark boxes, and turns it into the
  // screen position that a pointer event carries.
  auto clickAt = [&](Vector3 local) {
    PointerEventData data;
    data.position =
        RectTransformUtility::WorldToScreenPoint(nullptr, overlay->Owner()->GetTransform().TransformPoint(local));
    overlay->OnPointerClick(data);
  };
  const auto& first = t->markList()[0]->bounds;
  ASSERT_EQ(first.size(), 2u);
  clickAt(first[0].center);
  clickAt(first[1].center);
  clickAt(t->markList()[1]->bounds[0].center);
  // 30 units to the right of the first link's box, where no link lies, so this click must add
  // nothing.
  clickAt(Vector3(first[0].Max().x + 30, first[0].center.y, 0));
  EXPECT_EQ(clicked, (std::vector<std::string>{"first", "first", "second"}));
  // Where boxes overlap, the link earlier in the text wins.
  t->markList()[1]->bounds[0] = first[0];
  clickAt(first[0].center);
  EXPECT_EQ(clicked.back(), "first");
  // Takes the overlap click off again, leaving the three clicks from before for the final count.
  clicked.pop_back();

  // After the text changes, the old boxes are gone.
  t->SetText("no links");
  Update();
  clickAt(first[0].center);
  EXPECT_EQ(clicked.size(), 3u);
}

TEST(MarkImgTest, BadSetsNameTheirFault) {
  Ref<SpriteSheet> sheet = Sheet();
  EXPECT_EQ(sheet->Find("a")->Rect(), Rect(8, 0, 8, 8));
  // Each entry breaks one rule, and its message must name the file, the index in "m_config" where
  // there is one, and the member or value at fault.
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"sheet": "marks.sheet", "m_config": [{"m_name": "a", "m_sprite": ["zz"]}]})",
       "hello.markimg: \"m_config\"[0]: \"m_sprite\": \"zz\" is not a frame of the sheet"},
      {R"({"sheet": "marks.sheet", "m_config": [{"m_name": "a", "m_sprite": ["a"]}, {"m_name": "a", "m_sprite": ["b"]}]})",
       "hello.markimg: \"m_config\"[1]: the name \"a\" is also that of entry 0"},
      {R"({"sheet": "marks.sheet", "m_config": [{"m_name": "a", "m_sprite": []}]})",
       "hello.markimg: \"m_config\"[0]: \"m_sprite\" must be a non-empty array"},
      {R"({"sheet": "marks.sheet", "m_config": [{"m_name": "a", "m_sprite": ["a"], "fps": 3}]})",
       "hello.markimg: \"m_config\"[0]: unknown member \"fps\""},
      {R"({"m_config": []})", "hello.markimg: \"sheet\" must be the asset name of a sprite sheet"},
  };
  for (const auto& c : cases) {
    try {
      MarkImg::Parse(c.json, "hello.markimg", [sheet](const std::string&) { return Ref<Object>(sheet); });
      // Reached only when Parse accepted the bad set without throwing.
      ADD_FAILURE() << c.json;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  auto texture = MakeRef<Texture2D>(32, 8);
  // The frame would end at x = 30 + 8 = 38, beyond the 32 pixels of the texture.
  EXPECT_THROW(SpriteSheet::Parse(R"({"texture": "t.png", "sprites": {"x": [30, 0, 8, 8]}})", "t.sheet",
                                  [texture](const std::string&) { return Ref<Object>(texture); }),
               std::runtime_error);
}

}  // namespace
