// The gradients and the text outlines, read back from the canvas renderer.
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/image.h"
#include "engine/layout/rect_transform.h"
#include "engine/text/text.h"
#include "widgets/box_outline.h"
#include "widgets/circle_outline.h"
#include "widgets/ui_corners_gradient.h"
#include "widgets/ui_gradient.h"
#include "widgets/ui_text_corners_gradient.h"
#include "widgets/ui_text_gradient.h"
#include "widgets/widgets_fixture.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Ref;
using engine::UIVertex;

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1}, kWhite{1, 1, 1, 1};

class MeshEffectTest : public widgets_test::WidgetTest {
 protected:
  // A graphic of `size` on the canvas.
  template <class G>
  Ref<G> Graphic(engine::Vector2 size) {
    // The checks by corner rely on the rectangle lying around its own origin, which the untouched
    // default pivot at the centre provides.
    Ref<engine::SceneObject> obj = engine::SceneObject::Create("G", canvas.Get());
    obj->AddComponent<engine::RectTransform>()->SetSizeDelta(size);
    return obj->AddComponent<G>();
  }
  Ref<engine::Text> TextOf(const std::string& text) {
    Ref<engine::Text> t = Graphic<engine::Text>({400, 200});
    // Overflow on both axes keeps glyphs that do not fit into 400x200. The test with 500 letters
    // counts on all of them being drawn.
    t->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    t->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    t->SetFontSize(20);
    t->SetText(text);
    return t;
  }
  // Returns the renderer's own list, not a copy, and a later update can change it. Take a size or
  // a value out before altering the graphic, as the outline tests do with `plain`.
  static const std::vector<UIVertex>& Verts(engine::Graphic& g) {
    engine::Canvas::ForceUpdateCanvases();
    return g.CanvasRendererRef().Vertices();
  }
  // The colour of the vertex at the rectangle's corner (sx, sy: -1 or 1).
  static Color32 At(engine::Graphic& g, int sx, int sy) {
    // Picks the first vertex in the wanted quadrant, where a coordinate of exactly 0 counts as
    // left or bottom. This suits a plain quad, which has one vertex in each quadrant.
    for (const UIVertex& v : Verts(g))
      if ((v.position.x > 0) == (sx > 0) && (v.position.y > 0) == (sy > 0)) return v.color;
    // A miss fails the test without stopping it, so a default colour is returned and the caller's
    // comparison still runs.
    ADD_FAILURE() << "no vertex at the corner";
    return {};
  }
};

TEST_F(MeshEffectTest, AGradientRunsFromColour2AtTheBottomToColour1AtTheTopTimesTheGraphicsColour) {
  Ref<engine::Image> image = Graphic<engine::Image>({100, 100});
  image->SetColor(Color(1, 1, 1, 0.5f));
  Ref<UIGradient> gradient = image->Owner()->AddComponent<UIGradient>();
  gradient->SetColor1(kRed);
  gradient->SetColor2(kBlue);
  // The gradient colour is multiplied by the image's white at alpha 0.5, and 0.5 x 255 = 127.5
  // rounds to 128.
  EXPECT_EQ(At(*image, -1, -1), Color32(0, 0, 255, 128));
  EXPECT_EQ(At(*image, 1, 1), Color32(255, 0, 0, 128));
  // At 90 degrees the gradient runs across the width: colour 2 on the left.
  gradient->SetAngle(90);
  // These two corners tell the directions apart: at 0 degrees the top left would be red and the
  // bottom right blue, the reverse of what is expected here.
  EXPECT_EQ(At(*image, -1, 1), Color32(0, 0, 255, 128));
  EXPECT_EQ(At(*image, 1, -1), Color32(255, 0, 0, 128));
}

TEST_F(MeshEffectTest, WithoutIgnoreRatioTheDirectionFollowsTheRectanglesShape) {
  Ref<engine::Image> image = Graphic<engine::Image>({200, 50});
  Ref<UIGradient> gradient = image->Owner()->AddComponent<UIGradient>();
  gradient->SetColor1(kRed);
  gradient->SetColor2(kBlue);
  gradient->SetAngle(45);
  // Both parts of the direction are 0.7071, so they cancel at the bottom right: 0.5 + 0.7071 x 0.5
  // - 0.7071 x 0.5 = 0.5, an even mix of red and blue.
  EXPECT_EQ(At(*image, 1, -1), Color32(Color(0.5f, 0, 0.5f, 1))) << "45 degrees in the unit square";
  gradient->SetIgnoreRatio(false);
  // (cos 45 x 50 / 200, sin 45) normalised is (0.2425, 0.9701): the bottom
  // right corner sits at 0.5 + 0.9701 x 0.5 - 0.2425 x 0.5 = 0.864.
  EXPECT_EQ(At(*image, 1, -1), Color32(Color(0.864f, 0, 0.136f, 1)));
}

TEST_F(MeshEffectTest, CornerGradientsGiveEachCornerItsColour) {
  Ref<engine::Image> image = Graphic<engine::Image>({80, 40});
  // The colours go clockwise from the top left. Four different ones make a swap of any two corners
  // visible.
  image->Owner()->AddComponent<UICornersGradient>()->SetColors(kRed, kGreen, kBlue, kWhite);
  EXPECT_EQ(At(*image, -1, 1), Color32(kRed));
  EXPECT_EQ(At(*image, 1, 1), Color32(kGreen));
  EXPECT_EQ(At(*image, 1, -1), Color32(kBlue));
  EXPECT_EQ(At(*image, -1, -1), Color32(kWhite));
}

TEST_F(MeshEffectTest, TextGradientsColourEveryGlyphAlikeOverItsRichTextColour) {
  // Four glyphs, on two lines: neither the colour tags nor the line break adds vertices, so 4 x 4
  // = 16 are expected.
  Ref<engine::Text> text = TextOf("<color=#00ff00>A</color>B\nCD");
  text->SetSupportRichText(true);
  text->Owner()->AddComponent<UITextGradient>()->SetColors(kWhite, kRed);
  const std::vector<UIVertex>& v = Verts(*text);
  ASSERT_EQ(v.size(), 16u);
  // Every glyph runs through the whole gradient, whichever line it is on. The tagged A is green,
  // so white at the top leaves it green, and red at the bottom multiplies with green to black.
  for (std::size_t g = 0; g < 4; ++g) {
    // Glyph corners top-left, top-right, bottom-right, bottom-left.
    const Color32 top = g == 0 ? Color32(0, 255, 0, 255) : Color32(255, 255, 255, 255);
    const Color32 bottom = g == 0 ? Color32(0, 0, 0, 255) : Color32(255, 0, 0, 255);
    EXPECT_EQ(v[4 * g].color, top) << "glyph " << g;
    EXPECT_EQ(v[4 * g + 1].color, top) << "glyph " << g;
    EXPECT_EQ(v[4 * g + 2].color, bottom) << "glyph " << g;
    EXPECT_EQ(v[4 * g + 3].color, bottom) << "glyph " << g;
  }
  // Both effects multiply the vertex colours. Left on, the red lower edge of this gradient would
  // turn the blue corner below into black.
  text->Owner()->GetComponent<UITextGradient>()->SetEnabled(false);
  text->Owner()->AddComponent<UITextCornersGradient>()->SetColors(kRed, kGreen, kBlue, kWhite);
  const std::vector<UIVertex>& c = Verts(*text);
  // Vertices 4 to 7 belong to B, whose own colour is white and so leaves the corner colours
  // unchanged. The green A would tint them.
  EXPECT_EQ(c[4].color, Color32(kRed));
  EXPECT_EQ(c[5].color, Color32(kGreen));
  EXPECT_EQ(c[6].color, Color32(kBlue));
  EXPECT_EQ(c[7].color, Color32(kWhite));
}

struct OutlineCase {
  const char* name;
  bool circle;
  int a, b, c;  // half counts x, y, or rings, first, increment
  int copies;
};

class OutlineCopies : public MeshEffectTest, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(OutlineCopies, DrawTheTextThisManyTimesUnderItself) {
  Ref<engine::Text> text = TextOf("ABC");
  // Measured before the outline is added, and kept as a number because the list itself changes
  // afterwards.
  const std::size_t plain = Verts(*text).size();  // 4 per glyph
  const OutlineCase& k = GetParam();
  if (k.circle) {
    Ref<VertexEffects::CircleOutline> outline = text->Owner()->AddComponent<VertexEffects::CircleOutline>();
    outline->SetCircleCount(k.a);
    outline->SetFirstSample(k.b);
    outline->SetSampleIncrement(k.c);
    // Reads the values back from the component, so the case that asks for 0 rings is counted with
    // what the setters kept.
    EXPECT_EQ(VertexEffects::CircleOutline::TotalSamples(outline->circleCount(), outline->firstSample(),
                                                         outline->sampleIncrement()),
              k.copies);
  } else {
    Ref<VertexEffects::BoxOutline> outline = text->Owner()->AddComponent<VertexEffects::BoxOutline>();
    outline->SetHalfSampleCountX(k.a);
    outline->SetHalfSampleCountY(k.b);
  }
  const std::vector<UIVertex>& v = Verts(*text);
  // The outline works on the triangle stream: 6 vertices per glyph.
  const std::size_t stream = plain / 4 * 6;
  ASSERT_EQ(v.size(), stream * std::size_t(k.copies + 1));
  // The text itself comes last, above the copies, in its own colour.
  EXPECT_EQ(v.back().color, Color32(kWhite));
  // Later triangles draw over earlier ones, so the copies have to come first. No case sets an
  // outline colour, so this is the default, black at half alpha.
  EXPECT_EQ(v.front().color, Color32(Color(0, 0, 0, 0.5f)));
}

// A box has (2x + 1) x (2y + 1) positions less the centre, which is the text: 3 x 3 - 1 = 8 and 5
// x 3 - 1 = 14, while 30 is cut to 20 and gives 41 x 3 - 1 = 122. A circle adds up its rings, each
// larger by the increment: 4 + 6 = 10 and 4 + 6 + 8 = 18. Zero rings count as one, and a ring has
// at least 2 samples.
INSTANTIATE_TEST_SUITE_P(Cases, OutlineCopies,
                         ::testing::Values(OutlineCase{"BoxDefault", false, 1, 1, 0, 8},
                                           OutlineCase{"BoxTwoByOne", false, 2, 1, 0, 14},
                                           OutlineCase{"BoxClampedTo20", false, 30, 1, 0, 41 * 3 - 1},
                                           OutlineCase{"CircleDefault", true, 2, 4, 2, 10},
                                           OutlineCase{"CircleThreeRings", true, 3, 4, 2, 18},
                                           OutlineCase{"CircleAtLeastOneRingOfTwo", true, 0, 1, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeshEffectTest, OutlinesOfALongTextStayBounded) {
  Ref<engine::Text> text = TextOf(std::string(500, 'W'));
  const std::size_t plain = Verts(*text).size();
  // 500 glyphs of 4 vertices. Stops the test if this is off, because the figures below build on
  // it.
  ASSERT_EQ(plain, 2000u);
  Ref<VertexEffects::BoxOutline> box = text->Owner()->AddComponent<VertexEffects::BoxOutline>();
  box->SetHalfSampleCountX(20);
  box->SetHalfSampleCountY(20);
  // 41 x 41 = 1681 counts the text itself and would come to over 5 million vertices. The result is
  // 3000 and not 2000 because the text has already become a triangle stream, 500 x 6, when the
  // copies are refused.
  EXPECT_EQ(Verts(*text).size(), 3000u) << "1681 copies of 3000 vertices are refused: the text draws plain";
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "it is left out"));
  // The box is switched off so that the count at the end comes from the circle alone.
  box->SetEnabled(false);
  Ref<VertexEffects::CircleOutline> circle = text->Owner()->AddComponent<VertexEffects::CircleOutline>();
  circle->SetCircleCount(1000);
  EXPECT_EQ(circle->circleCount(), VertexEffects::CircleOutline::kMaxCircleCount);
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "circleCount 1000 is too large"));
  circle->SetCircleCount(2);
  // Two rings of 4 and 6 make 10 copies, and the text itself is the eleventh.
  EXPECT_EQ(Verts(*text).size(), 3000u * 11);
}

}  // namespace
