// The typewriter on the text widget, on the simulated clock (frames of
// 0.05 s): the text and the events at every step, and how a run ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/scene/time.h"
#include "widgets/text_ex.h"
#include "widgets/widgets_fixture.h"

namespace {

using Framework::TextEx;

class TextExTypewriterTest : public widgets_test::WidgetTest {
 protected:
  TextExTypewriterTest() {
    text = Add<TextEx>("Line");
    // 0.1 in single precision is a little more than two frames of 0.05 s,
    // so a character takes three.
    text->SetWriteIntervalTime(0.1f);
    text->onTypeWriterChange().AddListener([this](float progress, const std::string& shown) {
      char p[16];
      std::snprintf(p, sizeof p, "%g", progress);
      trace += " " + std::to_string(engine::Time::FrameCount()) + ":" + p + "=" + shown;
    });
    text->onTypeWriterComplete().AddListener([this](const std::string& shown) {
      trace += " " + std::to_string(engine::Time::FrameCount()) + ":done=" + shown;
    });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng.RunFrame();
  }

  engine::Ref<TextEx> text;
  std::string trace;
};

TEST_F(TextExTypewriterTest, EveryStepShowsTheTagsWholeAndTheEndFollowsTheLastStep) {
  Frames(1);
  text->SetTypewriterText("Hi <b>yo</b>");
  EXPECT_EQ(text->text(), "");
  Frames(16);
  EXPECT_EQ(trace, " 4:0.2=H 7:0.4=Hi 10:0.6=Hi  13:0.8=Hi <b>y</b> 16:1=Hi <b>yo</b> 16:done=Hi <b>yo</b>");
  EXPECT_EQ(text->text(), "Hi <b>yo</b>");
}

TEST_F(TextExTypewriterTest, TheWaitFollowsTheTimeScale) {
  Frames(1);
  engine::Time::SetTimeScale(0.5);
  text->SetTypewriterText("ab");
  Frames(12);
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(trace, " 6:0.5=a 11:1=ab 11:done=ab");
}

TEST_F(TextExTypewriterTest, TextsWithoutCharactersEndAtOnce) {
  text->SetText("old");
  text->SetTypewriterText("");
  EXPECT_EQ(trace, " 0:done=");
  EXPECT_EQ(text->text(), "");
  trace.clear();
  text->SetTypewriterText("<img name=\"star\">\u3000</img>");  // one character: the image's space
  text->SetTypewriterText("<b></b>");
  EXPECT_EQ(trace, " 0:done=<b></b>");
  EXPECT_EQ(text->text(), "<b></b>");
}

TEST_F(TextExTypewriterTest, ANewTextReplacesTheRunAndDeactivationEndsIt) {
  Frames(1);
  text->SetTypewriterText("first");
  Frames(2);
  text->SetTypewriterText("ok");
  Frames(6);
  EXPECT_EQ(trace, " 6:0.5=o 9:1=ok 9:done=ok");  // nothing of the first text, no end for it

  trace.clear();
  text->SetTypewriterText("abc");
  Frames(3);
  text->Owner()->SetActive(false);
  text->Owner()->SetActive(true);
  Frames(10);
  EXPECT_EQ(trace, " 12:0.333333=a");
  EXPECT_EQ(text->text(), "a");
}

}  // namespace
