/*
 * Drives the engine on a simulated clock and checks what a frame does with time, stages and
 * requests to quit. Probes hang callbacks on named stages, and the tests read counters and lists
 * that those callbacks fill. Because a frame is exactly 1/60 s, fixed steps, clock values and
 * frame counts can be worked out beforehand. Time scale, fixed delta and the maximum delta then
 * change how much scaled time a frame adds.
 */
#include "engine/scene/frame_loop.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/log.h"
#include "engine/platform/application.h"
#include "engine/scene/time.h"
#include "engine/support/probe.h"

using engine::Time;
using probe::Probe;

namespace {

class Frames : public probe::EngineTest {
 protected:
  // Fixed steps made in each of `frames` frames.
  std::vector<int> FixedStepsPerFrame(int frames) {
    std::vector<int> steps;
    for (int i = 0; i < frames; ++i) {
      // The count before the frame is subtracted, so each entry holds the steps of that frame
      // alone.
      int before = m_fixed;
      m_engine.RunFrame();
      steps.push_back(m_fixed - before);
    }
    return steps;
  }
  void CountFixedSteps() {
    Probe& p = *Make("Fixed")->AddComponent<Probe>();
    p.hooks["FixedUpdate"] = [this](Probe&) {
      ++m_fixed;
      // Read inside the fixed step, where DeltaTime must give the fixed delta and not that of the
      // frame.
      m_fixedDelta = Time::DeltaTime();
    };
  }
  int m_fixed = 0;
  double m_fixedDelta = 0;
};

// Frame 1 has gathered 0.0167 s, too little for a step of 0.02 s. Frame 2 reaches 0.0333 s, makes
// one step and keeps 0.0133 s for the next. After frame 6 the sum is 0.1 s, which is five steps.
TEST_F(Frames, FixedStepsAccumulateScaledTime) {
  CountFixedSteps();
  // 1/60 s frames against 0.02 s steps: 5 steps every 6 frames.
  EXPECT_EQ(FixedStepsPerFrame(6), (std::vector<int>{0, 1, 1, 1, 1, 1}));
  // With the six frames above this makes 60 frames, one second, and 1 / 0.02 gives 50 steps.
  FixedStepsPerFrame(54);
  EXPECT_EQ(m_fixed, 50);  // one second
  EXPECT_DOUBLE_EQ(m_fixedDelta, 0.02);

  // Twice the speed: twice the steps; a longer fixed delta: fewer.
  Time::SetTimeScale(2);
  m_fixed = 0;
  // 60 frames at double speed are two scaled seconds, hence 100 steps.
  FixedStepsPerFrame(60);
  EXPECT_EQ(m_fixed, 100);
  Time::SetTimeScale(1);
  Time::SetFixedDeltaTime(0.05);
  m_fixed = 0;
  // One second in steps of 0.05 s is 20 steps.
  FixedStepsPerFrame(60);
  EXPECT_EQ(m_fixed, 20);
  EXPECT_THROW(Time::SetFixedDeltaTime(0), std::invalid_argument);
}

TEST_F(Frames, MaximumDeltaCapsScaledTime) {
  CountFixedSteps();
  // The cap lies below the frame time of 1/60 s, so it applies to every frame: ten frames add 0.1
  // s of scaled time, or five steps of 0.02 s, while the unscaled delta stays as it was.
  Time::SetMaximumDeltaTime(0.01);
  FixedStepsPerFrame(10);
  EXPECT_DOUBLE_EQ(Time::DeltaTime(), 0.01);
  EXPECT_DOUBLE_EQ(Time::UnscaledDeltaTime(), 1.0 / 60);
  EXPECT_NEAR(Time::TimeSinceStart(), 0.1, 1e-12);
  EXPECT_EQ(m_fixed, 5);
}

TEST_F(Frames, TimeValuesOnTheSimulatedClock) {
  EXPECT_EQ(Time::FrameCount(), 0);
  double inUpdate = -1;
  // The hook notes the clock during the update, which shows that time moves on before the stages
  // run, not after the frame.
  Make("T")->AddComponent<Probe>()->hooks["Update"] = [&](Probe&) { inUpdate = Time::RealtimeSinceStartup(); };
  m_engine.RunFrame();
  EXPECT_EQ(Time::FrameCount(), 1);
  EXPECT_DOUBLE_EQ(inUpdate, 1.0 / 60);
  // Run returns the number of frames it made; with the one above that is 60, or one second.
  EXPECT_EQ(m_engine.Run(59), 59);
  EXPECT_EQ(Time::FrameCount(), 60);
  EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 1.0);
  EXPECT_NEAR(Time::UnscaledTime(), 1.0, 1e-12);
  EXPECT_EQ(Time::TargetFrameRate(), -1);
  Time::SetTargetFrameRate(30);  // the simulated clock does not sleep for it
  EXPECT_EQ(Time::TargetFrameRate(), 30);
  EXPECT_THROW(engine::SimulatedClock(0), std::invalid_argument);
}

TEST_F(Frames, StagesRunInOrderAndStagesCanBeInserted) {
  EXPECT_EQ(m_engine.Frame().StageNames(),
            (std::vector<std::string>{"DeviceReplies", "Start", "FixedUpdate", "WebRequests", "Update", "Routines",
                                      "LateUpdate", "EndOfFrame", "Destroy"}));
  // Each callback adds its name, so the list shows the order in which the stages really ran.
  std::vector<std::string> order;
  Make("A")->AddComponent<Probe>()->hooks["LateUpdate"] = [&](Probe&) { order.push_back("late"); };
  m_engine.Frame().InsertBefore("EndOfFrame", "Render", [&] { order.push_back("render"); });
  m_engine.Frame().InsertAfter("LateUpdate", "Layout", [&] { order.push_back("layout"); });
  // A neighbour that does not exist and a stage name already in use are both refused with an
  // exception.
  EXPECT_THROW(m_engine.Frame().InsertBefore("Nope", "X", [] {}), std::invalid_argument);
  EXPECT_THROW(m_engine.Frame().Append("Render", [] {}), std::invalid_argument);
  m_engine.RunFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"late", "layout", "render"}));

  // A stage that throws is logged; the rest of the frame still runs.
  engine::LogCapture log;
  // Broken sits between Layout and Render, so "render" in the list proves that the stages behind a
  // failing one are still reached.
  m_engine.Frame().InsertBefore("Render", "Broken", [] { throw std::runtime_error("stage broke"); });
  order.clear();
  m_engine.RunFrame();
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "stage broke"));
  EXPECT_EQ(order, (std::vector<std::string>{"late", "layout", "render"}));
  EXPECT_TRUE(m_engine.Frame().Remove("Broken"));
  EXPECT_FALSE(m_engine.Frame().Remove("Broken"));

  // Running a frame from inside a frame is refused.
  m_engine.Frame().Append("Nested", [this] { m_engine.RunFrame(); });
  // The refusal comes out in the log, and the outer RunFrame returns normally.
  m_engine.RunFrame();
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "RunFrame was called from inside a frame"));
}

TEST_F(Frames, QuitRequestEndsRun) {
  // The request is made during frame 3, and that frame still counts, so Run without a limit
  // returns 3.
  Make("Q")->AddComponent<Probe>()->hooks["Update"] = [this](Probe&) {
    if (Time::FrameCount() == 3) m_engine.RequestQuit();
  };
  EXPECT_EQ(m_engine.Run(), 3);
  EXPECT_TRUE(m_engine.QuitRequested());
}

TEST_F(Frames, TheGamesQuitEndsRunToo) {
  Make("Q")->AddComponent<Probe>()->hooks["Update"] = [](Probe&) {
    if (Time::FrameCount() == 2) engine::Application::Quit();
  };
  EXPECT_EQ(m_engine.Run(10), 2);
  // The quit was asked for through static Application state, which would otherwise carry over into
  // later tests.
  engine::Application::Reset();
}

}  // namespace
