/*
 * Checks the engine's routines: coroutine bodies, or plain steppers, that a behaviour starts and
 * that wait for frames, times or other routines. Bodies write "<tag>@<frame>" notes into the probe
 * journal, so each expected list shows both the order of resuming and the frame in which it
 * happened. A routine's first step runs inside StartRoutine, which is why notes with the current
 * frame number appear before another frame has run. The other tests check how routines end, by
 * handle, name, deactivation, destruction or exception, and that the coroutine frames are freed.
 */
#include "engine/scene/routine.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/log.h"
#include "engine/scene/time.h"
#include "engine/support/probe.h"

using engine::Ref;
using engine::RoutineHandle;
using engine::SceneObject;
using engine::Time;
using engine::Wait;
using probe::Probe;
using Journal = std::vector<std::string>;

namespace {

void Note(const std::string& text) { Probe::Journal().push_back(text); }

// Counts destroyed coroutine frames (a local of the body).
struct FrameGuard {
  // Must outlive the coroutine frame, since the destructor writes through it whether the body
  // finished or was stopped half way.
  int* destroyed;
  ~FrameGuard() { ++*destroyed; }
};

// Notes "<tag>@<frame>" at the start and after every wait.
engine::Routine Waits(std::string tag, std::vector<Wait> waits, int* destroyed = nullptr) {
  // Stands in when no counter is passed. It is declared before the guard, so it is destroyed after
  // it and the guard's last write still has a target. Tag and waits are taken by value because the
  // body runs on after the caller's temporaries are gone.
  int unused = 0;
  FrameGuard guard{destroyed ? destroyed : &unused};
  Note(tag + "@" + std::to_string(Time::FrameCount()));
  for (Wait& w : waits) {
    co_await w;
    Note(tag + "@" + std::to_string(Time::FrameCount()));
  }
}

class Routines : public probe::EngineTest {
 protected:
  Routines() {
    // The owner of the routines; its Awake and OnEnable lines are taken out so that tests start
    // with an empty journal.
    m_owner = Make("Owner")->AddComponent<Probe>();
    TakeJournal();
  }
  // Runs frames and keeps only the routines' notes.
  Journal RunFrames(int frames) {
    // The result also includes notes written before this call, such as those from a routine's
    // first step, because the journal is emptied only after the frames have run.
    for (int i = 0; i < frames; ++i) m_engine.RunFrame();
    Journal notes;
    for (const std::string& line : TakeJournal())
      if (line.find('@') != std::string::npos) notes.push_back(line);
    return notes;
  }
  Ref<Probe> m_owner;
};

TEST_F(Routines, NextFrameAndEndOfFrameResumeAtTheirPlaceInTheFrame) {
  m_owner->hooks["Update"] = [](Probe& self) {
    self.hooks.erase("Update");
    self.StartRoutine(Waits("next", {engine::WaitForNextFrame{}}));
    self.StartRoutine(Waits("end", {engine::WaitForEndOfFrame{}, engine::WaitForEndOfFrame{}}));
  };
  m_engine.RunFrame();
  m_engine.RunFrame();
  // WaitForNextFrame resumes between Update and LateUpdate, WaitForEndOfFrame after LateUpdate.
  // The first end wait is over in the frame that began it ("end@1" twice), the second takes until
  // the end of frame 2.
  EXPECT_EQ(TakeJournal(), (Journal{"Owner:Start", "Owner:Update", "next@1", "end@1", "Owner:LateUpdate", "end@1",
                                    "Owner:FixedUpdate", "Owner:Update", "next@2", "Owner:LateUpdate", "end@2"}));
}

TEST_F(Routines, SecondsFollowScaledTimeAndRealtimeDoesNot) {
  Time::SetTimeScale(0.5);
  m_owner->StartRoutine(Waits("scaled", {engine::WaitForSeconds{0.25}}));
  m_owner->StartRoutine(Waits("real", {engine::WaitForSecondsRealtime{0.25}}));
  m_owner->StartRoutine(Waits("zero", {engine::WaitForSeconds{0}}));
  // At 60 frames per second: real time 0.25 s is frame 15, scaled 0.25 s
  // (at half speed) frame 30; waiting 0 s still waits one frame.
  EXPECT_EQ(RunFrames(40), (Journal{"scaled@0", "real@0", "zero@0", "zero@1", "real@15", "scaled@30"}));
  EXPECT_DOUBLE_EQ(Time::RealtimeSinceStartup(), 40.0 / 60.0);
  // 40 frames at half speed give 40/60 * 0.5 = 20/60 s of scaled time, while the real time above
  // is the full 40/60 s.
  EXPECT_NEAR(Time::TimeSinceStart(), 20.0 / 60.0, 1e-9);

  // Time scale 0 stops scaled waits, not real ones.
  Time::SetTimeScale(0);
  m_owner->StartRoutine(Waits("stopped", {engine::WaitForSeconds{0.01}}));
  m_owner->StartRoutine(Waits("running", {engine::WaitForSecondsRealtime{0.01}}));
  // 0.01 s is shorter than one frame of 1/60 s, so the real wait ends at the next frame, 41. The
  // scaled clock stands still and "stopped" never gets a second note.
  EXPECT_EQ(RunFrames(10), (Journal{"stopped@40", "running@40", "running@41"}));
  EXPECT_THROW(Time::SetTimeScale(-1), std::invalid_argument);
}

engine::Routine Parent(RoutineHandle* child, Probe& owner) {
  // The body keeps a pointer and a reference to objects of the test, so both have to live as long
  // as the routine runs.
  Note("parent@" + std::to_string(Time::FrameCount()));
  *child = owner.StartRoutine(Waits("child", {engine::WaitForNextFrame{}, engine::WaitForNextFrame{}}));
  co_await *child;
  Note("parent@" + std::to_string(Time::FrameCount()));
  co_await *child;  // already ended: goes straight on
  Note("parent done@" + std::to_string(Time::FrameCount()));
}

TEST_F(Routines, AwaitingAnotherRoutineResumesWhenItEnds) {
  RoutineHandle child;
  RoutineHandle parent = m_owner->StartRoutine(Parent(&child, *m_owner), "parent");
  EXPECT_TRUE(parent.IsRunning());
  EXPECT_EQ(parent.Name(), "parent");
  // The child starts inside the parent's first step and waits two frames. The parent resumes in
  // the frame in which the child ends, 2, and the second co_await costs no frame.
  EXPECT_EQ(RunFrames(3), (Journal{"parent@0", "child@0", "child@1", "child@2", "parent@2", "parent done@2"}));
  EXPECT_FALSE(parent.IsRunning());
  EXPECT_FALSE(child.IsRunning());
}

TEST_F(Routines, StopByHandleByNameAndAllFreesTheFrames) {
  int destroyed = 0;
  // A hundred waits are far more than the frames run here, so these routines end only by being
  // stopped.
  const std::vector<Wait> forever(100, engine::WaitForNextFrame{});
  RoutineHandle a = m_owner->StartRoutine(Waits("a", forever, &destroyed));
  RoutineHandle b1 = m_owner->StartRoutine(Waits("b", forever, &destroyed), "blink");
  RoutineHandle b2 = m_owner->StartRoutine(Waits("b", forever, &destroyed), "blink");
  RoutineHandle c = m_owner->StartRoutine(Waits("c", forever, &destroyed), "other");
  RunFrames(1);

  m_owner->StopRoutine(a);
  EXPECT_FALSE(a.IsRunning());
  EXPECT_EQ(destroyed, 1);
  // Stops both routines of that name. With the one stopped by handle that makes three freed
  // frames, and StopAllRoutines brings the count to four.
  m_owner->StopRoutine("blink");
  EXPECT_FALSE(b1.IsRunning());
  EXPECT_FALSE(b2.IsRunning());
  EXPECT_TRUE(c.IsRunning());
  m_owner->StopRoutine("");  // an empty name matches nothing
  EXPECT_TRUE(c.IsRunning());
  m_owner->StopAllRoutines();
  EXPECT_FALSE(c.IsRunning());
  EXPECT_EQ(destroyed, 4);
  EXPECT_EQ(m_engine.Routines().RunningCount(), 0u);
  EXPECT_TRUE(RunFrames(2).empty());
  m_owner->StopRoutine(a);  // stopping twice does nothing
}

// Takes a pointer to the handle because the first routine starts before the second handle is
// assigned. The wait for a frame delays the read until both are set.
engine::Routine AwaitOther(const RoutineHandle* other) {
  co_await engine::WaitForNextFrame{};
  co_await *other;
}

// Two routines awaiting each other never end by themselves; stopping them
// frees both (the sanitizer build's leak check sees a cycle left behind).
TEST_F(Routines, StoppingRoutinesThatAwaitEachOtherFreesThem) {
  RoutineHandle a, b;
  a = m_owner->StartRoutine(AwaitOther(&b));
  b = m_owner->StartRoutine(AwaitOther(&a));
  RunFrames(3);
  EXPECT_TRUE(a.IsRunning());
  EXPECT_TRUE(b.IsRunning());
  m_owner->StopAllRoutines();
  EXPECT_FALSE(a.IsRunning());
  EXPECT_FALSE(b.IsRunning());
  EXPECT_EQ(m_engine.Routines().RunningCount(), 0u);
}

TEST_F(Routines, DeactivationAndDestructionStopRoutinesButDisablingDoesNot) {
  const std::vector<Wait> forever(100, engine::WaitForNextFrame{});
  RoutineHandle r = m_owner->StartRoutine(Waits("r", forever));
  m_owner->SetEnabled(false);
  RunFrames(1);
  // The enabled flag does not matter to a running routine; the activity of the object does, as the
  // next part shows.
  EXPECT_TRUE(r.IsRunning());
  m_owner->SetEnabled(true);

  Ref<SceneObject> parent = Make("Parent");
  m_owner->GameObject()->SetParent(parent.Get());
  parent->SetActive(false);  // an ancestor's deactivation counts
  EXPECT_FALSE(r.IsRunning());

  engine::LogCapture log;
  // Starting on an inactive object does not throw. It logs an error and returns an empty handle,
  // which can still be asked whether it is running.
  RoutineHandle none = m_owner->StartRoutine(Waits("none", forever));
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_FALSE(none.IsRunning());
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "the GameObject of Probe 'Owner' is inactive"));

  parent->SetActive(true);
  RoutineHandle onComponent = m_owner->StartRoutine(Waits("x", forever));
  // Destroys the component alone; its object stays, and the routine ends all the same.
  engine::Object::DestroyImmediate(m_owner.Get());
  EXPECT_FALSE(onComponent.IsRunning());
}

engine::Routine StopsItsOwnObject(Probe& owner, int* destroyed) {
  FrameGuard guard{destroyed};
  co_await engine::WaitForNextFrame{};
  // A coroutine must not be destroyed while its body is executing, so the stop takes effect at the
  // next co_await. The note below is still written, the last one is not, and the guard is
  // destroyed once.
  owner.GameObject()->SetActive(false);  // stops this very routine
  Note("after stop@" + std::to_string(Time::FrameCount()));
  co_await engine::WaitForNextFrame{};
  Note("never@");
}

engine::Routine Throws(std::string tag) {
  Note(tag + "@" + std::to_string(Time::FrameCount()));
  co_await engine::WaitForNextFrame{};
  throw std::runtime_error("routine.lua:9: boom");
}

TEST_F(Routines, StoppingItselfAndThrowingEndTheRoutineCleanly) {
  int destroyed = 0;
  RoutineHandle self = m_owner->StartRoutine(StopsItsOwnObject(*m_owner, &destroyed));
  EXPECT_EQ(RunFrames(3), (Journal{"after stop@1"}));
  EXPECT_FALSE(self.IsRunning());
  EXPECT_EQ(destroyed, 1);

  // The routine above left the owner's object inactive, and nothing could be started on it.
  m_owner->GameObject()->SetActive(true);
  engine::LogCapture log;
  RoutineHandle bad = m_owner->StartRoutine(Throws("bad"));
  // The handle is a parameter, not a capture: parameters are copied into the coroutine frame,
  // while captures would stay in the lambda object, which is gone after this statement.
  m_owner->StartRoutine([](RoutineHandle h) -> engine::Routine {
    co_await h;
    Note("waiter@" + std::to_string(Time::FrameCount()));
  }(bad));
  // Three frames have passed, so "bad" starts at 3 and throws at 4. Its waiter is released in that
  // same frame: a failed routine counts as ended.
  EXPECT_EQ(RunFrames(2), (Journal{"bad@3", "waiter@4"}));
  EXPECT_FALSE(bad.IsRunning());
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "routine.lua:9: boom"));
}

// A body stepped without a C++ coroutine (as a Lua coroutine will be)
// uses the same waits.
class Countdown : public engine::RoutineStepper {
 public:
  explicit Countdown(int steps) : m_steps(steps) {}
  // Called once at the start and again after each returned wait; nullopt ends the routine. With 2
  // steps it is called three times, the last finding 0.
  std::optional<Wait> Step() override {
    Note("countdown@" + std::to_string(Time::FrameCount()));
    if (m_steps-- == 0) return std::nullopt;
    return Wait(engine::WaitForSecondsRealtime{0.1});
  }

 private:
  int m_steps;
};

TEST_F(Routines, PlainSteppersUseTheSameWaits) {
  RoutineHandle h = m_owner->StartRoutine(std::make_unique<Countdown>(2));
  // 0.1 s is 6 frames at 60 per second, hence the notes at 0, 6 and 12.
  EXPECT_EQ(RunFrames(20), (Journal{"countdown@0", "countdown@6", "countdown@12"}));
  EXPECT_FALSE(h.IsRunning());
}

}  // namespace
