// Reference images of the widget effects, drawn by the software renderer
// (`make golden` redraws them after an intended change).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/graphics/sprite_sheet.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/support/golden.h"
#include "engine/support/render_fixture.h"
#include "engine/text/text.h"
#include "widgets/box_outline.h"
#include "widgets/circle_outline.h"
#include "widgets/text_ex.h"
#include "widgets/text_mark.h"
#include "widgets/ui_corners_gradient.h"
#include "widgets/ui_effect_ins.h"
#include "widgets/widgets_fixture.h"

namespace {

using namespace engine;
using Framework::UIEffectIns;

// Draws widget effects and a small skeleton into pictures and compares them with stored
// references, so a change in look shows as a failed match. A test builds its scene from code-made
// textures and parsed text, switches its effects on, and hands the drawn result to
// ExpectMatchesGolden under the reference's name. The second base keeps the App settings in place
// while a test runs, since the shader registry reads them. Figure and Hero supply the skeleton
// test with its characters.
class WidgetsGolden : public render_test::RenderTest, protected widgets_test::AppFixture {
 protected:
  // A figure of three slots: a blue body, a yellow round head and an arm.
  static Ref<SkeletonData> Figure() {
    // The three areas painted here match the slot regions in the skeleton text below: body at x 0
    // to 31, head in the upper-index half of the rest, arm in the lower-index half. Change one and
    // the other must follow.
    Ref<Texture2D> atlas = MakeTexture(64, 64, [](int x, int y) {
      if (x < 32) return Color32(40, 90, 220, 255);
      if (y >= 32) {
        // The disc is centred in its 32 x 32 area, between texels 47 and 48. Texel (33, 47) gives
        // 14.5² + 0.5² = 210.5, inside 240.25; texel (32, 47) gives 240.5 and stays clear, so a
        // transparent rim of one texel surrounds the head.
        const float dx = x - 47.5f, dy = y - 47.5f;
        return dx * dx + dy * dy <= 15.5f * 15.5f ? Color32(250, 210, 40, 255) : Color32(0, 0, 0, 0);
      }
      return Color32(60, 200, 90, 255);
    });
    // The loader ignores the path it is asked for and returns the atlas, so "atlas.png" needs no
    // file. It captures the reference by value and so holds the texture itself.
    return SkeletonData::Parse(R"({
      "atlases": [{"texture": "atlas.png"}],
      "bones": [{"name": "root"}, {"name": "neck", "parent": "root", "y": 20},
                {"name": "arm", "parent": "root", "x": 8, "y": 10, "rotation": -30}],
      "slots": [{"name": "body", "bone": "root", "region": [0, 0, 32, 64], "size": [16, 40]},
                {"name": "head", "bone": "neck", "region": [32, 32, 32, 32], "size": [20, 20], "offset": [0, 8]},
                {"name": "arm", "bone": "arm", "region": [32, 0, 32, 32], "size": [20, 6], "offset": [10, 0]}],
      "animations": {"idle": {"duration": 1}}
    })",
                               "figure.skeleton", [atlas](const std::string&) { return Ref<Object>(atlas); });
  }
  Ref<SkeletonAnimation> Hero(const std::string& name, Vector2 at) {
    Ref<SceneObject> obj = Make(name);
    obj->SetLayer(LayerMask::g_uiLayer);
    // The object stays inactive until the skeleton data is set, so the component is first enabled
    // with its figure in place.
    obj->SetActive(false);
    obj->GetTransform().SetLocalPosition({at.x, at.y, 0});
    Ref<SkeletonAnimation> hero = obj->AddComponent<SkeletonAnimation>();
    // A fresh parse for each hero: two heroes share neither data nor atlas, and an effect on one
    // cannot reach the other through them.
    hero->SetSkeletonDataAsset(Figure());
    obj->SetActive(true);
    return hero;
  }
};

TEST_F(WidgetsGolden, GreyPixelBlurAndCornerGradient) {
  Ref<Canvas> canvas = MakeCanvas("Canvas");
  // Positions lie 80 apart across and 56 down, so this size leaves gaps of 20 and 12 between
  // neighbours.
  const Vector2 size{60, 44};
  Ref<RawImage> grey = Add<RawImage>("Grey", *canvas->Owner(), {-40, 28}, size);
  Ref<RawImage> pixel = Add<RawImage>("Pixel", *canvas->Owner(), {40, 28}, size);
  Ref<RawImage> blur = Add<RawImage>("Blur", *canvas->Owner(), {-40, -28}, size);
  for (const Ref<RawImage>& image : {grey, pixel, blur}) image->SetTexture(Checker());
  UIEffectIns::SetGrayEffect(grey.Get(), true, 1);
  UIEffectIns::SetPixelEffect(pixel.Get(), true, 1.5f);
  UIEffectIns::SetBlurEffect(blur.Get(), true, 1);
  Ref<Image> corners = Add<Image>("Corners", *canvas->Owner(), {40, -28}, size);
  corners->Owner()->AddComponent<UICornersGradient>()->SetColors(Color(1, 0, 0, 1), Color(0, 1, 0, 1),
                                                                 Color(0, 0, 1, 1), Color(1, 1, 1, 1));
  render_test::ExpectMatchesGolden(Draw(), "widgets_effects");
}

TEST_F(WidgetsGolden, BoxAndCircleOutlinesOnAText) {
  Ref<Canvas> canvas = MakeCanvas("Canvas");
  int row = 0;
  for (const char* kind : {"Box", "Circle"}) {
    Ref<Text> text =
        Add<Text>(kind, *canvas->Owner(), {0, 25.0f - 50.0f * float(row++)}, {150, 44}, Color(1, 0.9f, 0.3f, 1));
    text->SetFontSize(30);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetText(kind);
    // The row was already stepped while the position was worked out: "Box" is placed at y = 25 and
    // arrives here with row 1, "Circle" at y = -25 with row 2. Both branches are turned into the
    // shared Shadow type because a conditional needs one result type.
    Ref<Shadow> outline = row == 1 ? Ref<Shadow>(text->Owner()->AddComponent<VertexEffects::BoxOutline>())
                                   : Ref<Shadow>(text->Owner()->AddComponent<VertexEffects::CircleOutline>());
    outline->SetEffectColor(Color(0.8f, 0.1f, 0.1f, 1));
    outline->SetEffectDistance({3, -3});
  }
  render_test::ExpectMatchesGolden(Draw(), "widgets_text_outlines");
}

TEST_F(WidgetsGolden, TheSkeletonFigureWithAndWithoutItsOutline) {
  // The figures stand in the scene and not on a canvas, so this test needs a camera instead.
  MakeCamera("Camera");
  Hero("Plain", {-40, -10});
  Ref<SkeletonAnimation> outlined = Hero("Outlined", {40, -10});
  UIEffectIns::SetKelvoOutline(outlined.Get(), true, Color(1, 0, 0, 1), 3);
  render_test::ExpectMatchesGolden(Draw(), "skeleton_outline");
}

// Underlines in the glyphs' colour and in their own, a link, and an inline
// image on its second frame: a white bar for the underline sprite, then a
// green and a red square.
TEST_F(WidgetsGolden, TextMarksUnderlinesALinkAndAnImageFrame) {
  // Three squares of 8 x 8 side by side, in the order in which the sheet below cuts them: "_",
  // "a", "b".
  Ref<Texture2D> atlas = MakeTexture(24, 8, [](int x, int) {
    if (x < 8) return Color32(255, 255, 255, 255);
    return x < 16 ? Color32(60, 200, 90, 255) : Color32(230, 40, 40, 255);
  });
  const auto asset = [atlas](const std::string&) { return Ref<Object>(atlas); };
  Ref<SpriteSheet> sheet = SpriteSheet::Parse(
      R"({"texture": "marks.png", "sprites": {"_": [0, 0, 8, 8], "a": [8, 0, 8, 8], "b": [16, 0, 8, 8]}})",
      "marks.sheet", asset);
  // The sprite names are resolved through the sheet, so the sheet has to be parsed first. "dot"
  // lists two sprites, which makes it an image with frames to step through.
  Ref<Framework::MarkImg> set = Framework::MarkImg::Parse(
      R"({"sheet": "marks.sheet", "m_config": [{"m_name": "_", "m_sprite": ["_"]},
          {"m_name": "dot", "m_sprite": ["a", "b"]}]})",
      "marks.markimg", [sheet](const std::string&) { return Ref<Object>(sheet); });
  Ref<Canvas> canvas = MakeCanvas("Canvas");
  Ref<Framework::TextEx> text =
      Add<Framework::TextEx>("Text", *canvas->Owner(), {0, 0}, {150, 110}, Color(0.95f, 0.95f, 0.9f, 1));
  text->SetUseEx(true);
  text->SetFontSize(18);
  text->SetMarkImg(set);
  text->SetImgSize(22);
  text->SetText(
      "plain <u>under</u>\n<u color=#ff3030>red line</u>\n<url color=#40a0ff href=\"shop\">"
      "<color=#40a0ff>a link</color></url>\nimage <img name=\"dot\"> </img> end");
  // No engine frame runs in this test, so both steps are made by hand: the canvas update first,
  // then the marks taken from the text. The "TextMark" child looked up next depends on them.
  Canvas::ForceUpdateCanvases();
  Framework::TextEx::RefreshMarks();
  Ref<SceneObject> overlay = text->Owner()->FindChild("TextMark");
  ASSERT_TRUE(overlay);
  Ref<Framework::TextMark> marks = overlay->GetComponent<Framework::TextMark>();
  ASSERT_TRUE(marks);
  // The image is the last tag in the text, hence the last mark. One more than its play time
  // carries it just past the first frame, from green "a" to red "b".
  marks->AdvanceImages(text->markList().back()->imgPlayTime + 1);
  // Asks for the overlay's mesh to be built again, so that Draw shows the frame just reached.
  marks->SetVerticesDirty();
  render_test::ExpectMatchesGolden(Draw(), "text_marks");
}

}  // namespace
