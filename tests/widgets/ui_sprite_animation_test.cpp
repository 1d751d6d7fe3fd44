// UISpriteAnimation on the simulated clock (frames of 0.05 s): which sprite
// the image shows frame by frame, and how a play ends.
#include "widgets/ui_sprite_animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/texture2d.h"
#include "widgets/widgets_fixture.h"

namespace {

class UISpriteAnimationTest : public widgets_test::WidgetTest {
 protected:
  UISpriteAnimationTest() {
    image = Add<engine::Image>("Image");
    anim = image->Owner()->AddComponent<UISpriteAnimation>();
    for (int i = 0; i < 4; ++i)
      sprites.push_back(engine::Sprite::Create(engine::Texture2D::WhiteTexture(), {0, 0, 1, 1}));
    anim->SetFrames(image, sprites);
  }
  // The frame the image shows, "-" while its object is inactive.
  std::string Shown() const {
    if (!image->Owner()->ActiveSelf()) return "-";
    for (std::size_t i = 0; i < sprites.size(); ++i)
      if (image->Sprite() == sprites[i]) return std::to_string(i);
    return "?";
  }
  std::string Run(int frames) {
    std::string trace;
    for (int i = 0; i < frames; ++i) eng.RunFrame(), trace += Shown();
    return trace;
  }

  engine::Ref<engine::Image> image;
  engine::Ref<UISpriteAnimation> anim;
  std::vector<engine::Ref<engine::Sprite>> sprites;
};

TEST_F(UISpriteAnimationTest, APlayShowsEveryFrameForItsTimeThenHidesAndReportsOnce) {
  int done = 0;
  anim->Play([&] { ++done; });
  // 5 fps: a frame changes once more than 0.2 s have gathered, here every
  // fourth frame of 0.05 s (four steps of the clock add up to a little more
  // than 0.2 in single precision).
  EXPECT_EQ(Run(24), "0000111122223333--------");
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(anim->active());
}

TEST_F(UISpriteAnimationTest, LoopingStartsByItselfAndGoesRound) {
  anim->SetLoop(true);
  anim->SetFps(20);  // a frame at every step of the clock
  sprites.resize(2);
  anim->SetFrames(image, sprites);
  EXPECT_EQ(Run(6), "010101");
  EXPECT_TRUE(anim->active());
}

TEST_F(UISpriteAnimationTest, RestartOnEnableAndNothingToPlay) {
  anim->SetRestart(true);
  anim->SetEnabled(false);
  image->SetSprite(sprites[3]);
  anim->SetEnabled(true);  // plays again from frame 0
  EXPECT_EQ(Shown(), "0");
  EXPECT_TRUE(anim->active());

  anim->SetFrames(image, {});
  anim->Exe();
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "UISpriteAnimation 'Image': Play has no frames to show"));
}

}  // namespace
