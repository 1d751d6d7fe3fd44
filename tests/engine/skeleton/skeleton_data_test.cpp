/*
 * Checks that the figure's text parses into the expected atlases, bones, slots and clips, and that
 * damaged text is refused with a useful message. The error tests edit a copy of the good figure,
 * either by one chosen replacement or by cutting and swapping in bulk, and parse it through the
 * fixture. A refusal must be a runtime error whose text starts with the entry name the fixture
 * passes, "hero.skeleton".
 */
#include "engine/skeleton/skeleton_data.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_fixture.h"

namespace {

using skeleton_test::Figure;

TEST(SkeletonDataTest, ReadsAtlasesBonesSlotsAndAnimations) {
  engine::Ref<engine::SkeletonData> data = Figure();
  ASSERT_EQ(data->atlases.size(), 1u);
  // Without a material the atlas gets one of the skeleton shader showing it.
  ASSERT_TRUE(data->PrimaryMaterial());
  EXPECT_EQ(data->PrimaryMaterial()->shaderName(), engine::SkeletonAnimation::g_skeletonShaderName);
  EXPECT_EQ(data->PrimaryMaterial()->MainTexture().Get(), data->atlases[0].texture.Get());
  ASSERT_EQ(data->bones.size(), 2u);
  EXPECT_EQ(data->bones[1].parent, 0);
  ASSERT_EQ(data->slots.size(), 2u);
  EXPECT_EQ(data->slots[0].size, engine::Vector2(32, 64)) << "the size defaults to the region's";
  const engine::SkeletonClip* walk = data->FindAnimation("walk");
  ASSERT_NE(walk, nullptr);
  EXPECT_FLOAT_EQ(walk->duration, 1);
  EXPECT_EQ(walk->events.size(), 2u);
  EXPECT_EQ(data->FindAnimation("fly"), nullptr);
  EXPECT_EQ(engine::SkeletonData::References(skeleton_test::kFigure, "hero.skeleton"),
            std::vector<std::string>{"assets/res/kelvo/hero.png"});
}

// One edit and the error it must cause. Only the first occurrence of `from` is replaced, so it has
// to be long enough to hit the intended place.
struct BadFigure {
  const char* name;
  std::string from, to;  // replaced in the good figure
  const char* message;
};

class SkeletonDataErrors : public ::testing::TestWithParam<BadFigure> {};

TEST_P(SkeletonDataErrors, NameTheMemberThatIsWrong) {
  std::string text = skeleton_test::kFigure;
  const std::size_t at = text.find(GetParam().from);
  // Stops a case whose `from` no longer occurs in the figure, since unedited text would test
  // nothing.
  ASSERT_NE(at, std::string::npos) << GetParam().from;
  text.replace(at, GetParam().from.size(), GetParam().to);
  try {
    Figure(text);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    // rfind with position 0 can match only at the start, which makes this a prefix check.
    EXPECT_EQ(std::string(e.what()).rfind("hero.skeleton", 0), 0u) << e.what();
  }
}

// In RegionOutside, x 40 plus width 32 reaches 72, past the 64-pixel atlas. In KeysOutOfOrder, the
// second key moves to -0.5, before the first at 0. The names become part of the test names, so
// they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonDataErrors,
    ::testing::Values(
        BadFigure{"MissingAsset", "hero.png", "other.png",
                  "atlases[0]: asset \"assets/res/kelvo/other.png\" not found"},
        BadFigure{"UnknownParent", "\"parent\": \"root\"", "\"parent\": \"hip\"",
                  "bones[1]: parent \"hip\" is not a bone named before it"},
        BadFigure{"RegionOutside", "[32, 0, 32, 32]", "[40, 0, 32, 32]", "slots[1]: \"region\" must lie inside"},
        BadFigure{"UnknownSlot", "\"slots\": {\"hand\"", "\"slots\": {\"foot\"",
                  "animations.walk.slots.foot: slot \"foot\" does not exist"},
        BadFigure{"KeysOutOfOrder", "{\"time\": 0.5, \"angle\": 90}", "{\"time\": -0.5, \"angle\": 90}",
                  "animations.walk.bones.arm.rotate[1]: \"time\" -0.5"},
        BadFigure{"ZeroDuration", "\"duration\": 2", "\"duration\": 0", "animations.idle: \"duration\" must be"},
        BadFigure{"UnknownMember", "\"bones\": [{\"name\": \"root\"}", "\"bones\": [{\"name\": \"root\", \"z\": 1}",
                  "bones[0]: unknown member \"z\""},
        BadFigure{"NotJson", "\"atlases\"", "atlases", "hero.skeleton:"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every cut of the figure, and every value swapped for a string, an array or
// null, fails as a runtime error naming the entry (never another exception).
TEST(SkeletonDataTest, DamagedFiguresFailWithTheirEntrysName) {
  const std::string good = skeleton_test::kFigure;
  std::vector<std::string> damaged;
  // Prefixes of 0, 7, 14, ... characters, the empty text included.
  for (std::size_t n = 0; n < good.size(); n += 7) damaged.push_back(good.substr(0, n));
  for (std::size_t at = good.find(':'); at != std::string::npos; at = good.find(':', at + 1))
    for (const char* value : {" \"x\"", " [[]]", " null", " {}"}) {
      std::string text = good;
      // The value is taken to end at the first comma or closing bracket. A plain value is swapped
      // whole, but of [0, 0, 32, 64] only "[0" goes, which leaves broken JSON.
      const std::size_t end = text.find_first_of(",}]", at + 1);
      text.replace(at + 1, end - at - 1, value);
      damaged.push_back(text);
    }
  int failures = 0;
  for (const std::string& text : damaged) {
    try {
      skeleton_test::Figure(text);
    } catch (const std::runtime_error& e) {
      ++failures;
      EXPECT_EQ(std::string(e.what()).rfind("hero.skeleton", 0), 0u) << e.what();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "not a runtime error: " << e.what() << "\n" << text;
    }
  }
  // Some swaps leave a valid figure, such as an event name "step" turned into "x", so not all
  // texts have to fail. The bound catches a parser that accepts nearly anything.
  EXPECT_GT(failures, int(damaged.size()) / 2);
}

}  // namespace
