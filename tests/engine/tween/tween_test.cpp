/*
 * Compares the easing curves with each other and with their formulas, then plays tweens on a real
 * engine frame by frame. Tweens are made through Varlo with a getter and a setter, or through
 * shortcuts on a transform, and move only when the engine runs a frame. The fixture shares one
 * animated float and a text trace to which callbacks append, so a single string comparison checks
 * which callbacks ran, how often and in what order. A tween made between frames is not stepped by
 * the next frame, which is why frame counts are mostly written as 1 + n.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/tween/varlo.h"

using engine::Ease;
using engine::EaseValue;
using engine::LoopType;
using engine::Ref;
using engine::Varlo;

namespace {

// The curves' families: each Out curve mirrors its In curve, each InOut one
// (but Back's, whose overshoot is scaled) is the In curve squeezed into the
// first half and the Out curve into the second, and all of them run from 0
// to 1.
TEST(EaseCurves, FamiliesMirrorAndJoinTheirInCurve) {
  // Each row is In, Out, InOut, and the checks below index it in that order. Elastic is not in the
  // table: its InOut curve has a period divisor of 4.5 where the In and Out curves have 3, so it
  // is not two squeezed halves.
  const Ease families[][3] = {
      {Ease::InSine, Ease::OutSine, Ease::InOutSine},       {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
      {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
      {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
      {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},       {Ease::InBack, Ease::OutBack, Ease::InOutBack},
      {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
  };
  for (const auto& f : families) {
    // Multiples of 0.125 are exact in binary, so t reaches 0.5 and 1 exactly, nine samples in all.
    for (float t = 0; t <= 1.0001f; t += 0.125f) {
      SCOPED_TRACE("curve " + std::to_string(int(f[0])) + " at " + std::to_string(t));
      // The mirror rule in numbers: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
      EXPECT_NEAR(EaseValue(f[1], t), 1 - EaseValue(f[0], 1 - t), 1e-5);
      if (f[0] == Ease::InBack)
        continue;
      else if (t < 0.5f)
        EXPECT_NEAR(EaseValue(f[2], t), EaseValue(f[0], 2 * t) / 2, 1e-5);
      else
        EXPECT_NEAR(EaseValue(f[2], t), 0.5f + EaseValue(f[1], 2 * t - 1) / 2, 1e-5);
    }
    for (Ease e : f) {
      EXPECT_NEAR(EaseValue(e, 0), 0, 1e-6) << int(e);
      EXPECT_NEAR(EaseValue(e, 1), 1, 1e-6) << int(e);
    }
  }
}

TEST(EaseCurves, ValuesOfTheFormulas) {
  const double pi = std::acos(-1.0);
  // The expected values are worked out in double, independently of the code under test. InBack at
  // 0.5, for instance, is 0.3377 - 0.4254 = -0.0877.
  const struct {
    Ease ease;
    float t;
    double expected;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3},
      {Ease::InSine, 0.5f, 1 - std::cos(pi / 4)},
      {Ease::InQuad, 0.5f, 0.25},
      {Ease::OutQuad, 0.5f, 0.75},
      {Ease::InCubic, 0.5f, 0.125},
      {Ease::InQuart, 0.5f, 0.0625},
      {Ease::InQuint, 0.5f, 0.03125},
      {Ease::InExpo, 0.5f, std::pow(2.0, -5)},
      {Ease::InCirc, 0.6f, 1 - std::sqrt(1 - 0.36)},
      {Ease::InBack, 0.5f, 2.70158 * 0.125 - 1.70158 * 0.25},  // dips below 0
      {Ease::InOutBack, 0.25f, 2 * 0.0625 * ((1.70158 * 1.525 + 1) * 0.5 - 1.70158 * 1.525)},
      {Ease::OutBounce, 1 / 2.75f, 1.0},  // the first landing
      {Ease::OutBounce, 0.5f, 7.5625 * (0.5 - 1.5 / 2.75) * (0.5 - 1.5 / 2.75) + 0.75},
      {Ease::OutElastic, 0.1f, std::pow(2.0, -1) * std::sin((1 - 0.75) * 2 * pi / 3) + 1},
      {Ease::InElastic, 0.9f, -std::pow(2.0, -1) * std::sin((9 - 10.75) * 2 * pi / 3)},
      {Ease::InOutElastic, 0.25f, -std::pow(2.0, -5) * std::sin((5 - 11.125) * 2 * pi / 4.5) / 2},
      {Ease::OutQuad, -1, 0},  // clamped
      {Ease::OutQuad, 2, 1},
  };
  for (const auto& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5) << int(c.ease) << " at " << c.t;
}

// An engine at 64 frames per second: every frame is 1/64 s, so the times
// below add up exactly.
class Tweens : public ::testing::Test {
 protected:
  // The tween reaches x only through these two functions, so a test can change x before the start
  // value is read, and two running tweens made here would overwrite each other.
  Ref<engine::TweenerOf<float>> ToX(float end, float duration) {
    return Varlo::To<float>([this] { return x; }, [this](const float& v) { x = v; }, end, duration);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) m_engine.RunFrame();
  }
  void Note(const std::string& what) { trace += what + " "; }
  // The number of the frame being run. The fixture's first RunFrame is frame 1, so a tween made
  // before it has its first step in frame 2.
  static std::string Frame() { return std::to_string(engine::Time::FrameCount()); }

  engine::Engine m_engine{engine::EngineConfig{64.0}};
  float x = 0;
  std::string trace;
};

TEST_F(Tweens, PlayFromTheFrameAfterTheirMakingWithTheDefaultEase) {
  auto t = ToX(100, 1);
  t->OnStart([this] { Note("start@" + Frame()); }).OnComplete([this] { Note("complete@" + Frame()); }).OnKill([this] {
    Note("kill");
  });
  EXPECT_EQ(t->ease(), Ease::OutQuad);
  Frames(1);  // made before this frame: not stepped yet
  EXPECT_EQ(x, 0);
  // 32 steps of 1/64 s are half the duration, where OutQuad gives 1 - 0.5 * 0.5 = 0.75 of the way
  // to 100.
  Frames(32);  // 0.5 s
  EXPECT_FLOAT_EQ(x, 75);
  EXPECT_EQ(t->Elapsed(), 0.5);
  // The 64th step falls in frame 1 + 64 = 65. Completion is reported before the kill, and the five
  // further frames below must add nothing to the trace.
  Frames(32);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(trace, "start@2 complete@65 kill ");
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(Varlo::ActiveCount(), 0u);
  Frames(5);
  EXPECT_EQ(trace, "start@2 complete@65 kill ");
}

TEST_F(Tweens, WaitTheirDelayAndReadTheStartValueThen) {
  auto t = ToX(10, 0.5f);
  t->SetDelay(0.25f).SetEase(Ease::Linear);
  Frames(1);
  x = 4;  // changed before the delay has passed: the tween starts from here
  // 16 frames are exactly the 0.25 s delay, so x is still untouched. The next frame is the first
  // step, 1/32 of the 0.5 s duration, over the distance 10 - 4 = 6.
  Frames(16);
  EXPECT_EQ(x, 4);
  Frames(1);
  EXPECT_FLOAT_EQ(x, 4 + 6.0f / 32);
}

TEST_F(Tweens, LoopRestartingOrBackAndForth) {
  const struct {
    LoopType type;
    int loops;
    int frames;  // of 1/64 s; a cycle is 32
    float expected;
    bool active;
  } cases[] = {
      {LoopType::Restart, 3, 16, 50, true},    // halfway through the first cycle
      {LoopType::Restart, 3, 48, 50, true},    // halfway through the second
      {LoopType::Yoyo, 3, 48, 50, true},       // halfway back
      {LoopType::Yoyo, 3, 56, 25, true},       // three quarters back
      {LoopType::Yoyo, 2, 64, 0, false},       // an even yoyo ends at the start
      {LoopType::Restart, 2, 64, 100, false},  // a restart ends at the end
      {LoopType::Yoyo, -1, 400, 50, true},     // for ever
  };
  // A yoyo runs its odd cycles backwards: 56 frames are one cycle and 24 of 32 frames back, so 100
  // * (1 - 0.75) = 25. The endless one after 400 frames is 12.5 cycles in, halfway through a
  // forward cycle, so 50.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.type)) + " x" + std::to_string(c.loops) + " after " + std::to_string(c.frames));
    // The start value is read from x, so what the previous case left there would shift the
    // results.
    x = 0;
    auto t = ToX(100, 0.5f);
    t->SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    Frames(1 + c.frames);
    EXPECT_FLOAT_EQ(x, c.expected);
    EXPECT_EQ(t->IsActive(), c.active);
    // A case that ends while its tween is active would otherwise leave it writing x during the
    // next case.
    t->Kill();
  }
}

TEST_F(Tweens, KillByIdentifierWithOrWithoutCompletion) {
  auto a = ToX(100, 1);
  float y = 0;
  auto b = Varlo::To<float>([&] { return y; }, [&](const float& v) { y = v; }, 50, 1);
  auto unnamed = ToX(7, 1);
  // It targets x like the first tween; playing, it would spoil the value checked below.
  unnamed->Pause();
  a->SetId("a").SetEase(Ease::Linear).OnComplete([this] { Note("a:complete"); }).OnKill([this] { Note("a:kill"); });
  b->SetId("b").OnComplete([this] { Note("b:complete"); }).OnKill([this] { Note("b:kill"); });
  Frames(1 + 16);
  EXPECT_EQ(Varlo::Kill(""), 0u);  // a blank identifier reaches nothing
  // Killing without completion skips OnComplete but still calls OnKill. With completion, as for
  // "b", the end value is set and OnComplete runs before OnKill.
  EXPECT_EQ(Varlo::Kill("a", false), 1u);
  EXPECT_FLOAT_EQ(x, 25);  // stays where it stood
  EXPECT_EQ(Varlo::Kill("b", true), 1u);
  EXPECT_EQ(y, 50);  // brought to its end first
  EXPECT_EQ(trace, "a:kill b:complete b:kill ");
  // A killed tween is no longer found by its identifier, so a second kill counts none.
  EXPECT_EQ(Varlo::Kill("a"), 0u);
  EXPECT_TRUE(unnamed->IsActive());
  EXPECT_EQ(Varlo::ActiveCount(), 1u);
}

TEST_F(Tweens, EndQuietlyWhenTheirTargetIsDestroyed) {
  Ref<engine::SceneObject> box = engine::SceneObject::Create("Box");
  auto move = engine::DOLocalMoveY(box->GetTransform(), 100, 1);
  move->OnComplete([this] { Note("complete"); }).OnKill([this] { Note("kill"); });
  auto other = engine::DOLocalMoveX(box->GetTransform(), 10, 1);
  Frames(11);
  EXPECT_GT(box->GetTransform().LocalPosition().y, 0);
  EXPECT_GT(box->GetTransform().LocalPosition().x, 0);
  // The shortcuts register the transform as the target, so both tweens are found by its address.
  // The trace holds one "kill" because only the first has callbacks.
  EXPECT_EQ(Varlo::KillTarget(&box->GetTransform(), false), 2u);
  EXPECT_EQ(trace, "kill ");
  trace.clear();

  auto again = engine::DOLocalMoveY(box->GetTransform(), 100, 1);
  again->OnComplete([this] { Note("complete"); }).OnKill([this] { Note("kill"); });
  Frames(3);
  // Unlike KillTarget above, losing the target ends the tween without calling OnKill, and without
  // a line in the log.
  engine::Object::DestroyImmediate(box.Get());
  engine::LogCapture log;
  Frames(3);
  EXPECT_FALSE(again->IsActive());
  EXPECT_EQ(trace, "");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Tweens, SequencesPlaceTweensAndCallbacksOnOneTimeLine) {
  float y = 0, z = 0;
  auto s = Varlo::CreateSequence();
  auto tx = ToX(10, 0.25f);
  auto ty = Varlo::To<float>([&] { return y; }, [&](const float& v) { y = v; }, 10, 0.25f);
  auto tz = Varlo::To<float>([&] { return z; }, [&](const float& v) { z = v; }, 10, 0.125f);
  for (auto* t : {&tx, &ty, &tz}) (*t)->SetEase(Ease::Linear);
  // The time line: x from 0 to 0.25, its callback at 0.25, a gap to 0.375, y from 0.375 to 0.625
  // and z beside it from 0.375 to 0.5. Join starts a piece with the one appended before it, while
  // InsertCallback takes an absolute time. Callbacks at 0.125, 0.25 and 0.625 s therefore fall in
  // frames 1 + 8, 1 + 16 and 1 + 40.
  s->Append(tx)
      .AppendCallback([this] { Note("after-x@" + Frame()); })
      .AppendInterval(0.125f)
      .Append(ty)
      .Join(tz)
      .InsertCallback(0.125f, [this] { Note("at-0.125@" + Frame()); })
      .OnComplete([this] { Note("done@" + Frame()); });
  EXPECT_EQ(s->Duration(), 0.625f);
  // A tween that already belongs to a sequence is refused.
  EXPECT_THROW(s->Append(tx), std::logic_error);
  Frames(1 + 8);  // 0.125 s
  EXPECT_FLOAT_EQ(x, 5);
  EXPECT_EQ(y, 0);
  Frames(16);  // 0.375 s: the interval is over, y and z start together
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 0);
  Frames(8);  // 0.5 s
  EXPECT_FLOAT_EQ(y, 5);
  EXPECT_EQ(z, 10);
  Frames(8);
  EXPECT_EQ(y, 10);
  EXPECT_EQ(trace, "at-0.125@9 after-x@17 done@41 ");
  EXPECT_FALSE(s->IsActive());
  EXPECT_EQ(Varlo::ActiveCount(), 0u);
}

TEST_F(Tweens, RestartingSequencesReplayTheirPieces) {
  auto s = Varlo::CreateSequence();
  s->Append(ToX(10, 0.25f)).AppendCallback([this] { Note("cue"); });
  s->SetLoops(3, LoopType::Restart);
  // A cycle is 16 frames, so 24 frames are 8 into the second. The piece runs from 0 again with the
  // default OutQuad: 0.75 * 10 = 7.5.
  Frames(1 + 24);  // halfway into the second cycle: the piece started again
  EXPECT_FLOAT_EQ(x, 7.5f);
  EXPECT_EQ(trace, "cue ");
  // 54 stepped frames in total, past the 48 that three cycles take; each cycle gives its cue once.
  Frames(30);
  EXPECT_EQ(trace, "cue cue cue ");
  EXPECT_EQ(x, 10);
  EXPECT_FALSE(s->IsActive());
}

TEST_F(Tweens, RelativeAndFromTweens) {
  x = 5;
  auto rel = ToX(10, 0.25f);
  // Makes the end value an offset from the start: 5 + 10 = 15.
  rel->SetRelative();
  Frames(1 + 16);
  EXPECT_EQ(x, 15);
  auto from = ToX(-20, 0.25f);
  // Swaps the direction: the given value becomes the start and is applied at once, and the value x
  // had, 15, becomes the end.
  from->From();
  EXPECT_EQ(x, -20);  // at once
  Frames(1 + 16);
  EXPECT_EQ(x, 15);
  auto fromRel = ToX(3, 0.25f);
  // With true the given value is an offset, so the start is 15 + 3 = 18.
  fromRel->From(true);
  EXPECT_EQ(x, 18);
}

TEST_F(Tweens, UnscaledTweensPlayWhileTimeIsStopped) {
  auto scaled = ToX(10, 0.25f);
  float y = 0;
  auto unscaled = Varlo::To<float>([&] { return y; }, [&](const float& v) { y = v; }, 10, 0.25f);
  // Puts this tween on unscaled time, so it takes its full 16 steps while the time scale is 0.
  unscaled->SetUpdate(true);
  engine::Time::SetTimeScale(0);
  Frames(1 + 16);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 10);
  engine::Time::SetTimeScale(1);
  // No extra frame is needed here: the scaled tween's unstepped first frame already passed while
  // time stood still.
  Frames(16);
  EXPECT_EQ(x, 10);
}

TEST_F(Tweens, PauseRestartAndComplete) {
  auto t = ToX(100, 1);
  t->SetEase(Ease::Linear);
  Frames(1 + 16);
  t->Pause();
  Frames(10);
  EXPECT_FLOAT_EQ(x, 25);
  // Rewinds to the start value at once and also lifts the pause. The 8 frames that follow all
  // count, giving 8/64 of 100 = 12.5.
  t->Restart();
  EXPECT_EQ(x, 0);
  Frames(8);
  EXPECT_FLOAT_EQ(x, 12.5f);
  t->Complete();
  EXPECT_EQ(x, 100);
  EXPECT_FALSE(t->IsActive());
  t->Restart();  // an ended tween stays ended
  EXPECT_EQ(x, 100);
}

TEST_F(Tweens, CallbackErrorsAreLoggedAndTheTweenGoesOn) {
  engine::LogCapture log;
  auto t = ToX(10, 0.125f);
  t->OnUpdate([] { throw std::runtime_error("update broke"); }).OnComplete([this] { Note("complete"); });
  // The tween takes 8 steps, and OnUpdate throws in each, the completing one included: one line in
  // the log and 7 repeats.
  Frames(1 + 8 + 1);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(trace, "complete ");
  // One error per frame; the log writes a message repeated in consecutive
  // frames once, then counts the repeats.
  engine::Log::FlushRepeats();
  EXPECT_EQ(log.Count(engine::LogSeverity::Error, "update broke"), 1u);
  EXPECT_EQ(log.Count(engine::LogSeverity::Error, "repeated 7 more times"), 1u);
}

TEST_F(Tweens, ASetterThatThrowsEndsOnlyItsTween) {
  engine::LogCapture log;
  // A throwing setter is treated more strictly than a throwing callback: the tween ends after one
  // logged error, and OnKill is not called.
  auto broken =
      Varlo::To<float>([] { return 0.0f; }, [](const float&) { throw std::runtime_error("setter broke"); }, 1, 0.25f);
  broken->OnKill([this] { Note("kill"); });
  auto fine = ToX(10, 0.25f);
  Frames(1 + 16);
  EXPECT_FALSE(broken->IsActive());
  EXPECT_EQ(x, 10);
  EXPECT_EQ(trace, "");
  EXPECT_EQ(log.Count(engine::LogSeverity::Error, "setter broke"), 1u);
}

TEST_F(Tweens, CallbacksMayMakeAndKillTweens) {
  auto first = ToX(10, 0.125f);
  Ref<engine::TweenerOf<float>> second;
  // Runs inside the engine's frame, while tweens are being stepped, so both making a tween and
  // killing all of them must work at that moment. The handle lives outside the callback so that
  // the new tween can be examined afterwards.
  first->OnComplete([&] {
    second = ToX(0, 0.125f);
    Varlo::KillAll();
  });
  Frames(10);
  // Shows that the callback ran at all; without it the next line would use an empty handle.
  ASSERT_TRUE(second.Raw());
  EXPECT_FALSE(second->IsActive());  // killed while it was still being added
  EXPECT_EQ(x, 10);
}

}  // namespace
