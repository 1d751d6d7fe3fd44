// The scheduler's passes and timers, stepped with chosen deltas.
#include "events/schedule.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Ref;
using Framework::Event::OverAction;
using Framework::Event::Schedule;
using Framework::Event::ScheduleEvent;

// One scheduler and a journal of "<callback>@<pass>" lines; the pass that
// adopts a new timer counts as a pass.
struct Passes {
  Schedule s;
  std::vector<std::string> journal;
  // Raised before the Update it numbers, so callbacks see the number of the pass they run in. Pass
  // 1 adopts what was scheduled before it, which makes 2 the earliest pass a timer can appear in.
  int pass = 0;

  // The callback keeps a pointer to this object, so a Passes must stay where it is while its
  // timers can run. The name is captured by value.
  std::function<void()> Note(std::string name) {
    return [this, name] { journal.push_back(name + "@" + std::to_string(pass)); };
  }
  void Step(int count, float delta) {
    for (int i = 0; i < count; ++i) {
      ++pass;
      s.Update(delta);
    }
  }
};

struct TimingCase {
  const char* name;
  std::function<void(Passes&)> script;
  std::vector<std::string> expected;
  std::size_t activeAfter;
};

TEST(Schedule, Timing) {
  const std::vector<TimingCase> cases = {
      {"ScheduleOnce(0) waits while the delta is 0, then runs and is dropped in that pass",
       [](Passes& r) {
         // A delay of 0 is raised to g_minDelay, so passes 2 and 3 with delta 0 do not reach it.
         // Pass 4 is the first to move the clock.
         r.s.ScheduleOnce(0, r.Note("f"));
         r.Step(1, 0.02f);  // adopts
         r.Step(2, 0.0f);
         r.Step(1, 0.02f);
         r.Step(3, 0.02f);
       },
       {"f@4"},
       0},
      {"ScheduleOnce(1) with passes of 0.5 runs once, at clock 1",
       [](Passes& r) {
         r.s.ScheduleOnce(1, r.Note("f"));
         r.Step(8, 0.5f);
       },
       {"f@3"},
       0},
      {"ScheduleUpdate(2, f, 1, 5, g) runs at clock 2, 3, 4 and 5, then g in the same pass",
       [](Passes& r) {
         // Pass 1 adopts, so the clock after pass n is (n - 1) * 0.5: clock 2 falls in pass 5 and
         // clock 5 in pass 11. With a delay the first run comes at the delay itself, not one
         // interval later.
         r.s.ScheduleUpdate(2, r.Note("f"), 1, 5, OverAction{r.Note("g")});
         r.Step(14, 0.5f);
       },
       {"f@5", "f@7", "f@9", "f@11", "g@11"},
       0},
      {"a delay of 3 with a lifetime of 2 never runs; the overAction comes at clock 2",
       [](Passes& r) {
         // The lifetime is counted from adoption and includes the delay, so it ends in pass 5,
         // before the first run would be due.
         r.s.ScheduleUpdate(3, r.Note("f"), 1, 2, OverAction{r.Note("g")});
         r.Step(10, 0.5f);
       },
       {"g@5"},
       0},
      {"without delay and interval 0 it runs in every pass that steps it",
       [](Passes& r) {
         r.s.ScheduleUpdate(r.Note("f"), 0, 0);
         r.Step(4, 0.1f);
       },
       {"f@2", "f@3", "f@4"},
       1},
      {"after a long pass it catches up one nominal run per pass",
       [](Passes& r) {
         // Without a delay the first run is due after one interval, at clock 1. The long pass ends
         // at clock 4 with four runs due. Pass 3 makes one of them, and passes 4 to 6 make the
         // others although they add just 0.01 each.
         r.s.ScheduleUpdate(r.Note("f"), 1, 0);
         r.Step(1, 0.0f);    // adopts
         r.Step(1, 0.5f);    // clock 0.5
         r.Step(1, 3.5f);    // clock 4.0: nominal 1
         r.Step(10, 0.01f);  // nominal 2, 3, 4; then nothing until clock 5
       },
       {"f@3", "f@4", "f@5", "f@6"},
       1},
      {"unscheduled before its first pass, it is adopted and dropped without running",
       [](Passes& r) {
         r.s.UnSchedule(r.s.ScheduleUpdate(r.Note("f"), 0, 0));
         r.Step(3, 0.1f);
       },
       {},
       0},
      {"a paused timer does not age",
       [](Passes& r) {
         // Passes 3 to 22 go by while the timer is paused at clock 0.5. Pass 23 takes it to 1.0,
         // where it runs.
         auto t = r.s.ScheduleUpdate(r.Note("f"), 1, 0);
         r.Step(2, 0.5f);  // clock 0.5
         r.s.Pause(t);
         r.Step(20, 0.5f);
         r.s.Play(t);
         r.Step(2, 0.5f);  // clock 1.0, 1.5
       },
       {"f@23"},
       1},
      {"Pause() holds every step, adoption and removal until Start",
       [](Passes& r) {
         auto t = r.s.ScheduleUpdate(r.Note("f"), 0, 0);
         r.Step(1, 0.1f);
         r.s.Pause();
         r.s.ScheduleUpdate(r.Note("g"), 0, 0);
         // While the scheduler is paused this only marks t, which still counts as active below.
         r.s.UnSchedule(t);
         r.Step(3, 0.1f);
         EXPECT_EQ(r.s.activeCount(), 1u);
         EXPECT_EQ(r.s.pendingCount(), 1u);
         r.s.Start();
         r.Step(2, 0.1f);  // t is stopped: dropped; g adopted, then runs
       },
       {"g@6"},
       1},
      {"a timer scheduled by a callback runs from the next pass on",
       [](Passes& r) {
         bool once = false;
         // The callback owns its copy of once, and mutable lets it change that copy between runs.
         // g is queued during pass 2 and adopted at the end of that pass, so it first runs in pass
         // 3.
         r.s.ScheduleUpdate(
             [&r, once]() mutable {
               r.Note("f")();
               if (!once) r.s.ScheduleUpdate(r.Note("g"), 0, 0);
               once = true;
             },
             0, 0);
         r.Step(3, 0.1f);
       },
       {"f@2", "f@3", "g@3"},
       2},
      {"Play after Stop lets the timer run once more before it is dropped",
       [](Passes& r) {
         auto t = r.s.ScheduleUpdate(r.Note("f"), 0, 0);
         r.Step(1, 0.1f);
         // Play lifts the stop for the step in pass 2 but does not call off the removal, so passes
         // 3 and 4 show nothing.
         t->Stop();
         t->Play();
         r.Step(3, 0.1f);
       },
       {"f@2"},
       0},
      {"timers run in the order they were scheduled",
       [](Passes& r) {
         // All three are due in pass 2 at clock 0.5. b has the shorter delay and still runs after
         // a, since due times do not reorder timers.
         r.s.ScheduleOnce(0.3f, r.Note("a"));
         r.s.ScheduleOnce(0.1f, r.Note("b"));
         r.s.ScheduleUpdate(r.Note("c"), 0, 0);
         r.Step(2, 0.5f);
       },
       {"a@2", "b@2", "c@2"},
       1},
  };
  for (const TimingCase& c : cases) {
    SCOPED_TRACE(c.name);
    Passes r;
    c.script(r);
    EXPECT_EQ(r.journal, c.expected);
    EXPECT_EQ(r.s.activeCount(), c.activeAfter);
  }
}

TEST(Schedule, ClampsOfTheSchedulingForms) {
  Schedule s;
  auto once = s.ScheduleOnce(-2, nullptr);
  EXPECT_EQ(once->delayTime(), Schedule::g_minDelay);
  // The lifetime equals the delay, so a once timer ends in the pass in which it runs.
  EXPECT_EQ(once->maxTime(), Schedule::g_minDelay);
  EXPECT_EQ(once->updateTime(), 0.0f);

  auto negative = s.ScheduleUpdate(nullptr, -1, -1);
  EXPECT_EQ(negative->delayTime(), 0.0f);
  EXPECT_EQ(negative->updateTime(), 0.0f);
  EXPECT_EQ(negative->maxTime(), std::numeric_limits<float>::max());
  EXPECT_EQ(s.ScheduleUpdate(nullptr, 1, 0)->maxTime(), 0.0f);  // 0 stays 0: unlimited too
  // A delay given as 0 is raised to the minimum, while the form without a delay keeps 0.
  EXPECT_EQ(s.ScheduleUpdate(0, nullptr, 1, 0)->delayTime(), Schedule::g_minDelay);
}

TEST(Schedule, CapturedArgumentsArePassedUnchangedOnEveryRun) {
  Schedule s;
  std::vector<std::string> seen;
  std::string text = "hit";
  s.ScheduleUpdate(
      [&](const std::string& what, int n, double x, char c) {
        seen.push_back(what + " " + std::to_string(n) + " " + std::to_string(x).substr(0, 3) + " " + c);
      },
      0, 0, text, 7, 1.5, 'z', OverAction{[&] { seen.push_back("over"); }});
  // The timer took its own copy of text when it was scheduled, so its runs still say "hit".
  text = "changed";
  s.ScheduleOnce(
      0, [&](const std::string& a, int b) { seen.push_back(a + std::to_string(b)); }, std::string("once"), 1);
  // The first pass adopts. The repeating timer runs in the second and third, the once timer in the
  // second. "over" stays out because a maxTime of 0 sets no end.
  for (int i = 0; i < 3; ++i) s.Update(0.5f);
  EXPECT_EQ(seen, (std::vector<std::string>{"hit 7 1.5 z", "once1", "hit 7 1.5 z"}));
}

TEST(Schedule, AnErrorLeavesThePassAndTheNextPassCompletesIt) {
  Schedule s;
  std::vector<std::string> journal;
  bool fail = true;
  auto failing = s.ScheduleOnce(0, [&] {
    journal.push_back("a");
    if (fail) throw std::runtime_error("boom");
  });
  s.ScheduleUpdate([&] { journal.push_back("b"); }, 0, 0);
  auto removed = s.ScheduleUpdate([&] { journal.push_back("d"); }, 0, 0);
  s.Update(0.1f);  // adopts

  // Queued before the failing pass, as is the removal below, to show that both wait until a pass
  // gets through its steps.
  s.ScheduleUpdate([&] { journal.push_back("c"); }, 0, 0);
  s.UnSchedule(removed);
  EXPECT_THROW(s.Update(0.1f), std::runtime_error);
  EXPECT_EQ(journal, (std::vector<std::string>{"a"}));  // b and d not stepped
  // The failing timer, b and the unscheduled one are all still active, because the error left the
  // pass before removal and adoption.
  EXPECT_EQ(s.activeCount(), 3u);
  EXPECT_EQ(s.pendingCount(), 1u);
  EXPECT_FALSE(failing->stop());  // its end of life was not reached

  fail = false;
  journal.clear();
  s.Update(0.1f);  // the once timer counts its run as done: it only ends now
  EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
  EXPECT_TRUE(failing->stop());
  // The completed pass dropped two timers and adopted c, which gives two.
  EXPECT_EQ(s.activeCount(), 2u);  // b and c
  journal.clear();
  s.Update(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"b", "c"}));
}

TEST(Schedule, UnScheduleAllFromACallbackEndsThePass) {
  Schedule s;
  std::vector<std::string> journal;
  s.ScheduleUpdate(
      [&] {
        journal.push_back("a");
        s.UnSchedule();
      },
      0, 0);
  s.ScheduleUpdate([&] { journal.push_back("b"); }, 0, 0);
  s.Update(0.1f);
  s.ScheduleUpdate([&] { journal.push_back("pending"); }, 0, 0);
  // The first callback drops the active timers and the queued one, so b is not stepped in this
  // pass and "pending" is not adopted at its end.
  s.Update(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
  EXPECT_EQ(s.activeCount(), 0u);
  EXPECT_EQ(s.pendingCount(), 0u);
  s.Update(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
}

TEST(Schedule, DroppedTimersLetGoOfTheirCallbacksButNeverWhileOneRuns) {
  Schedule s;
  auto token = std::make_shared<int>(5);
  auto once = s.ScheduleOnce(0, [token] {});
  auto forever = s.ScheduleUpdate([token](const std::shared_ptr<int>&) {}, 1, 0, token, OverAction{[token] {}});
  // The local token, the capture in once, the capture in forever, forever's captured argument and
  // its overAction make five owners.
  EXPECT_EQ(token.use_count(), 5);
  s.Update(0.1f);
  s.Update(0.1f);  // once runs and is dropped
  EXPECT_EQ(token.use_count(), 4);
  once->RunEvent();  // a dropped timer runs nothing
  s.UnSchedule(forever);
  s.Update(0.1f);
  // Both handles are still in scope, so it was the drop that released the captures and the
  // argument, not the end of the timer objects.
  EXPECT_EQ(token.use_count(), 1);

  // A callback that drops every timer, its own included, still owns its
  // captures until it returns (address sanitizer builds see any slip).
  int seen = 0;
  s.ScheduleUpdate(
      [&s, &seen, token] {
        s.UnSchedule();
        // Reads the capture after UnSchedule has dropped the very timer that is running.
        seen = *token;
      },
      0, 0);
  s.Update(0.1f);
  s.Update(0.1f);
  EXPECT_EQ(seen, 5);
  EXPECT_EQ(token.use_count(), 1);
}

TEST(Schedule, BadTimesAndNestedPassesAreRefused) {
  Schedule s;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_THROW(s.ScheduleOnce(nan, nullptr), std::invalid_argument);
  EXPECT_THROW(s.ScheduleUpdate(nullptr, nan, 0), std::invalid_argument);
  EXPECT_THROW(s.ScheduleUpdate(1, nullptr, 1, nan), std::invalid_argument);
  // NaN is refused before anything is queued. Negative delays are not errors: they are clamped.
  EXPECT_EQ(s.pendingCount(), 0u);
  for (float delta : {nan, inf, -0.5f}) EXPECT_THROW(s.Update(delta), std::invalid_argument) << delta;
  auto t = s.ScheduleUpdate(nullptr, 1, 0);
  EXPECT_THROW(t->Update(nan), std::invalid_argument);
  EXPECT_THROW(t->SetUpdateTime(nan), std::invalid_argument);

  // The first pass adopts this timer and the second runs it. The nested call throws, and the
  // exception passes through the callback and out of the outer Update.
  s.ScheduleUpdate([&] { s.Update(0.1f); }, 0, 0);
  s.Update(0.1f);
  try {
    s.Update(0.1f);
    ADD_FAILURE() << "a nested pass went through";
  } catch (const std::logic_error& e) {
    // std::invalid_argument is also a logic_error, so the text is what tells this refusal from a
    // bad delta.
    EXPECT_STREQ(e.what(), "Schedule.Update called from a timer callback during a pass");
  }
  // The nesting timer has to go first, or it could raise the same error again. The pass that
  // follows shows that the scheduler is not left marked as inside a pass.
  s.UnSchedule();
  s.Update(0.1f);  // the scheduler is usable again
}

}  // namespace
