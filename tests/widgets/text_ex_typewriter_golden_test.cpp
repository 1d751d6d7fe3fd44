// A typewriter step as drawn: the characters revealed so far, with the tags
// around them whole, so a word inside a colour pair is coloured while it is
// typed and a bold pair is bold from its first character.
#include <gtest/gtest.h>

#include "engine/support/golden.h"
#include "engine/support/render_fixture.h"
#include "widgets/text_ex.h"
#include "widgets/widgets_fixture.h"

namespace {

using namespace engine;

class TextExTypewriterGolden : public render_test::RenderTest, protected widgets_test::AppFixture {};

TEST_F(TextExTypewriterGolden, AStepInsideABoldPair) {
  MakeCamera("Camera");
  Ref<Canvas> canvas = MakeCanvas("Canvas");
  Ref<Framework::TextEx> text =
      Add<Framework::TextEx>("Line", *canvas->Owner(), {0, 0}, {150, 60}, Color(0.95f, 0.95f, 0.9f, 1));
  text->SetFontSize(18);
  text->SetWriteIntervalTime(0.01f);  // a character every frame
  text->SetTypewriterText("Type <color=#ffd040>gold</color>, <b>bold</b> and <size=26>大字</size>");
  const std::string step = "Type <color=#ffd040>gold</color>, <b>bo</b>";  // 13 of 22 characters
  for (int i = 0; i < 30 && text->text() != step; ++i) m_engine.RunFrame();
  ASSERT_EQ(text->text(), step);
  render_test::ExpectMatchesGolden(Draw(), "typewriter_step");
}

}  // namespace
