// A rich text drawn through the scene renderer and compared with
// tests/golden/text_rich.png (see golden.h).
#include <gtest/gtest.h>

#include "engine/support/golden.h"
#include "engine/support/render_fixture.h"
#include "engine/text/text.h"

namespace render_test {
namespace {

class TextGoldenImage : public RenderTest {};

TEST_F(TextGoldenImage, RichTextMatchesTheReference) {
  SceneObject& c = *MakeCanvas("C")->Owner();
  Add<Image>("Back", c, {0, 0}, {160, 120}, {0.15f, 0.2f, 0.3f, 1});
  Ref<Text> text = Add<Text>("Label", c, {0, 0}, {150, 110}, {1, 1, 0.9f, 1});
  text->SetFontSize(16);
  text->SetAlignment(TextAnchor::MiddleCenter);
  text->SetText(
      "<color=#FF5050>Red</color> <color=lime>green</color>\n<size=26>Big</size> <b>Bold</b>\n"
      "<i>Italic</i> <b><i>both</i></b>\n中文<color=cyan>文字</color>");
  ExpectMatchesGolden(Draw(), "text_rich");
}

}  // namespace
}  // namespace render_test
