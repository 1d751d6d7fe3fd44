// The scheduler and the event bus as scripts see them.
#include "events/events_lua.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/lua/lua_error.h"
#include "engine/lua/lua_state.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "events/event_listener.h"
#include "events/schedule.h"
#include "support/lua_chunk.h"

namespace {

using Framework::Event::EventCallback;
using Framework::Event::EventListener;
using Framework::Event::InvalidCastError;
using Framework::Event::Schedule;

// Steps the scheduler every frame with the scaled delta, as the start-up
// component does.
class ScheduleStepper : public engine::Behaviour {
  OMBRIX_COMPONENT(ScheduleStepper, engine::Behaviour)

 protected:
  // The delta is the scaled one, so a time scale of 0 keeps the timers still while frames go on.
  void Update() override { Schedule::instance().Update(static_cast<float>(engine::Time::DeltaTime())); }
};
OMBRIX_DEFINE_TYPE(ScheduleStepper, "Tests.ScheduleStepper") {}

class EventsLua : public ::testing::Test {
 protected:
  EventsLua() {
    // The scheduler and the buses are process-wide singletons, so timers and listeners of an
    // earlier test would otherwise still be there.
    Reset();
    events::BindEvents(lua);
  }
  // The destructor body runs before the member lua is destroyed. Script functions held by the
  // singletons are therefore dropped while their Lua state still exists; the other order would
  // leave callbacks into a closed state.
  ~EventsLua() override { Reset(); }
  static void Reset() {
    Schedule::instance().UnSchedule();
    Schedule::instance().Start();
    EventListener<>::instance().Clear();
    // Scripts see one EventListener, but string keys live in the text bus and number keys in the
    // bus keyed by double, so both must be emptied.
    EventListener<double>::instance().Clear();
  }
  // Runs a chunk; a failed Lua assert fails the test with its message.
  void Run(std::string_view source) { test_support::RunChunk(lua, source); }
  // This runs as a chunk of its own, so a test must keep journal as a global; a local of its Run
  // chunk would not be visible here.
  std::string Journal() {
    return std::string(*lua.DoChunk("return table.concat(journal, ' ')", "=journal").front().AsString());
  }

  engine::lua::LuaState lua;
};

TEST_F(EventsLua, TimersCallScriptFunctionsWithTheirCapturedArguments) {
  // Taken after the bindings are made, so their own references do not count. Only what the timers
  // fail to release would show as a difference at the end.
  const int baseline = lua.LiveReferences();
  // The nil among the captured arguments must keep its place, and the table must arrive as the
  // same object. S:Update(0) takes in the waiting timers without running them, so "every" is
  // dropped after adoption and never writes, while "after" is scheduled too late for that pass.
  // The handle is global because a later chunk reads it.
  Run(R"lua(
    local S = Framework.Event.Schedule.instance
    assert(rawequal(S, Framework.Event.Schedule.instance) and S.play and not S.stop)
    journal = {}
    local function note(text) journal[#journal + 1] = text end
    local shared = {}
    S:ScheduleOnce(0.5, function(a, b, c, d)
      note(("once %s %s %s %s"):format(a, b, c, d == shared))
    end, 1, "two", nil, shared)
    handle = S:ScheduleUpdate(1, function(x) note("tick " .. x) end, 1, 3, "x", function() note("over") end)
    local every = S:ScheduleUpdate(function() note("every") end, 0, 0)
    assert(handle.updateTime == 1 and handle.play and not handle.pause and not handle.stop and handle.runTime == 0)
    S:UnSchedule(nil); S:Pause(nil); S:Play(nil)
    S:Update(0)  -- adopts
    S:UnSchedule(every)
    S:ScheduleUpdate(function() note("after") end, 0.5, 0)
  )lua");
  // Six steps of 0.5 carry the clock to 3. The first runs the once timer and adopts "after", which
  // then runs in the other five. The ticks come at 1, 2 and 3; the last one reaches maxTime 3, so
  // "over" follows it in the same pass.
  for (int i = 0; i < 6; ++i) Schedule::instance().Update(0.5f);
  EXPECT_EQ(Journal(), "once 1 two nil true tick x after after tick x after after tick x over after");
  Run(R"lua(
    assert(handle.stop and handle.runTime == 3 and handle.realTime == 3)
    Framework.Event.Schedule.instance:UnSchedule()
  )lua");
  // Dropped timers hold no script values, though the script keeps a handle.
  lua.Collect();
  EXPECT_EQ(lua.LiveReferences(), baseline);
}

TEST_F(EventsLua, TheLastFunctionAfterMaxTimeIsTheOverAction) {
  // A function in last place after maxTime is taken as the overAction and not passed on: the first
  // call gives note only "a" and "b". With five values the fifth is always that slot, and nil
  // there means no overAction. The third call shows the same rule for the form with a leading
  // number.
  Run(R"lua(
    local S = Framework.Event.Schedule.instance
    journal = {}
    local function note(...) journal[#journal + 1] = table.concat({...}, ",") end
    local function over() note("over") end
    S:ScheduleUpdate(note, 0, 1, "a", "b", over)
    S:ScheduleUpdate(note, 0, 1, 1, 2, 3, 4, nil)  -- a fifth value is the overAction slot
    S:ScheduleUpdate(0.5, note, 0, 1, "d", over)
  )lua");
  // The zero step only adopts the timers. The step of 1 runs each action once and, as maxTime is
  // 1, its overAction directly after it, timer by timer in the order they were scheduled.
  Schedule::instance().Update(0);
  Schedule::instance().Update(1);
  EXPECT_EQ(Journal(), "a,b over 1,2,3,4 d over");

  // Argument numbers leave out self. In ScheduleOnce(1, f, 1, 2, 3, 4, 5) the values start at
  // argument 3, so the fifth value, the first one too many, is argument 7.
  const struct {
    const char* call;
    const char* message;
  } errors[] = {
      {"S:ScheduleOnce(1, f, 1, 2, 3, 4, 5)",
       "bad argument #7 to 'ScheduleOnce' (at most 4 arguments for the action, got 5)"},
      {"S:ScheduleUpdate(f, 1, 0, 1, 2, 3, 4, 5)",
       "bad argument #8 to 'ScheduleUpdate' (overAction: function expected, got integer)"},
      {"S:ScheduleUpdate(1, f, 1, 0, 1, 2, 3, 4, f, f)",
       "bad argument #10 to 'ScheduleUpdate' (at most 4 arguments for the action and an overAction, got 6 values after "
       "maxTime)"},
      {"S:ScheduleUpdate(1, 1, 0)", "no overload of 'ScheduleUpdate' takes (number, number, number)"},
      {"S:ScheduleOnce(0/0, f)", "delayTime is not a number"},
      {"S:Update(-1)", "Schedule.Update: the delta must be a finite number of seconds, 0 or more; got -1"},
  };
  for (const auto& e : errors) {
    SCOPED_TRACE(e.call);
    // The pcall inside the chunk turns the error into a returned value, so DoChunk itself
    // succeeds. f is print, which serves here as just any function.
    const std::string chunk = std::string("local S, f = Framework.Event.Schedule.instance, print\n") +
                              "local ok, err = pcall(function() " + e.call + " end)\n" + "assert(not ok)\nreturn err";
    const std::string message(*lua.DoChunk(chunk, "=test").front().AsString());
    // A search rather than an exact match, since Lua may put the chunk name and line before the
    // text.
    EXPECT_NE(message.find(e.message), std::string::npos) << message;
  }
  // A refused call must leave no timer behind, so nothing may be waiting after all six.
  EXPECT_EQ(Schedule::instance().pendingCount(), 0u);
}

TEST_F(EventsLua, AnErrorInAScriptTimerReachesTheEngineLogAndThePassResumes) {
  engine::LogCapture log;
  engine::Engine eng{engine::EngineConfig{4.0}};  // frames of 0.25 s
  // The stepper makes the scheduler run inside an engine frame, so the script error travels out
  // through Update and ends in the engine log instead of in the test.
  engine::SceneObject::Create("Launch")->AddComponent<ScheduleStepper>();
  // The failing timer is scheduled first, so it breaks the pass before the repeating one has its
  // turn. The flag makes it fail only once: if it were wrongly run again, it would write "never
  // again" into the journal.
  Run(R"lua(
    journal = {}
    local S = Framework.Event.Schedule.instance
    local failed = false
    S:ScheduleOnce(0.5, function(what)
      if not failed then failed = true; error("timer " .. what) end
      journal[#journal + 1] = "never again"
    end, "boom")
    S:ScheduleUpdate(function() journal[#journal + 1] = tostring(Framework.Event.Schedule.instance.play) end, 0.25, 0)
  )lua");
  for (int i = 0; i < 4; ++i) eng.RunFrame();  // adopts, then clock 0.25, 0.5 (fails), 0.75
  EXPECT_EQ(log.Count(engine::LogSeverity::Error, "test:6: timer boom"), 1u);
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "stack traceback:"));
  // The two entries come from clock 0.25 and 0.75. Their text is the scheduler's play flag, which
  // shows that it still plays after the failure.
  EXPECT_EQ(Journal(), "true true");  // not stepped in the failing pass

  engine::Time::SetTimeScale(0);  // no timer advances
  for (int i = 0; i < 3; ++i) eng.RunFrame();
  EXPECT_EQ(Journal(), "true true");
}

// One script object fronts two buses, so the counts must add up over both: "hit" and 7 make two
// keys, and asking for "7" makes a third, because a string key is not converted to a number.
TEST_F(EventsLua, EventsWithStringAndNumberKeysReachScriptListeners) {
  // The third AddEvent repeats a and is ignored. The newest listener runs first, hence b:2 before
  // a:1,x, while GetEventList gives the oldest first. Under "bad" the failing listener is the
  // newer one, so the flag older stays false if the error really stops the dispatch.
  Run(R"lua(
    local E = Framework.Event.EventListener.instance
    assert(rawequal(E, Framework.Event.EventListener.instance))
    local got = {}
    local function a(...) got[#got + 1] = "a:" .. table.concat({...}, ",") end
    local function b(...) got[#got + 1] = "b:" .. select("#", ...) end
    E:AddEvent("hit", a); E:AddEvent("hit", b); E:AddEvent("hit", a)
    assert(E:Count("hit") == 2 and E:Contains("hit", a) and not E:Contains("hit", print))
    E:AddEvent(7, a)
    E:OnEvent("hit", 1, "x")
    E:OnEvent(7.0, 9)  -- 7 and 7.0 are one key
    assert(table.concat(got, " ") == "b:2 a:1,x a:9", table.concat(got, " "))
    assert(E:Count() == 2 and E.count == 2)
    assert(E:RemoveEvent(7, a) and not E:RemoveEvent(7, a))
    assert(E:Count("7") == 0 and E:Count() == 3)  -- "7" is a key of its own
    local list = E:GetEventList("hit")
    assert(#list == 2 and list[1] == a and list[2] == b)

    local older = false
    E:AddEvent("bad", function() older = true end)
    E:AddEvent("bad", function() error("listener boom") end)
    local ok, err = pcall(E.OnEvent, E, "bad")
    assert(not ok and err:find("listener boom") and not older, err)

    local errors = {
      {function() E:OnEvent("hit", 1, 2, 3, 4, 5) end, "bad argument #6 to 'OnEvent' (an event carries at most 4 values, got 5)"},
      {function() E:AddEvent({}, a) end, "bad argument #1 to 'AddEvent' (string|number expected, got table)"},
      {function() E:Count({}) end, "no overload of 'Count' takes (table)"},
      {function() E:AddEvent(0/0, a) end, "bad argument #1 to 'AddEvent' (the event key is NaN)"},
      {function() E:AddEvent("k", nil) end, "bad argument #2 to 'AddEvent' (function expected, got nil)"},
      {function() E:AddEvent(3) end, "bad argument #2 to 'AddEvent' (function expected, got no value)"},
      {function() E:RemoveEvent("k", nil) end, "bad argument #2 to 'RemoveEvent' (function expected, got nil)"},
    }
    for _, case in ipairs(errors) do
      local ok, err = pcall(case[1])
      assert(not ok and err:find(case[2], 1, true), err)
    end
    assert(E:Count("k") == 0 and #E:GetEventList("k") == 0 and E:Count(3) == 0)
    E:Clear()
    assert(E:Count() == 0)
  )lua");
}

TEST_F(EventsLua, AListenerErrorReachesTheEngineLogWithOneTraceback) {
  engine::LogCapture log;
  engine::Engine eng{engine::EngineConfig{4.0}};
  engine::SceneObject::Create("Launch")->AddComponent<ScheduleStepper>();
  // The error crosses two script calls on its way out: the listener called by OnEvent, and the
  // timer function raise, which called OnEvent.
  Run(R"lua(
    local E = Framework.Event.EventListener.instance
    local function listener() error("listener boom") end
    E:AddEvent("bad", listener)
    local function raise() E:OnEvent("bad") end
    Framework.Event.Schedule.instance:ScheduleOnce(0, raise)
  )lua");
  // The first frame adopts the timer and the second runs it. The third would log the error again
  // if the failed timer were kept.
  for (int i = 0; i < 3; ++i) eng.RunFrame();
  ASSERT_EQ(log.Count(engine::LogSeverity::Error, "test:3: listener boom"), 1u);
  for (const engine::LogLine& line : log.Lines()) {
    if (line.text.find("listener boom") == std::string::npos) continue;
    SCOPED_TRACE(line.text);
    const std::size_t first = line.text.find("stack traceback:");
    ASSERT_NE(first, std::string::npos);
    // A second heading would mean that the error was given another traceback while passing through
    // the outer call.
    EXPECT_EQ(line.text.find("stack traceback:", first + 1), std::string::npos);
    // The one traceback runs from the listener out through OnEvent.
    const std::size_t listener = line.text.find("test:3:", first);
    const std::size_t raise = line.text.find("in method 'OnEvent'", first);
    EXPECT_LT(listener, raise);
    EXPECT_NE(line.text.find("test:5: in", raise), std::string::npos);
  }
}

void HostListener(int) {}

TEST_F(EventsLua, HostAndScriptListenersShareTheTextBus) {
  // The listener goes in from C++ with a fixed signature, on the same bus that the script reaches
  // by a string key. One script value does not match one int: the signatures differ although both
  // have one argument, so the call is refused and not converted.
  EventListener<>::instance().AddEvent("host", &HostListener);
  Run(R"lua(
    local E = Framework.Event.EventListener.instance
    local ok, err = pcall(E.OnEvent, E, "host", 1)
    assert(not ok and err:find("OnEvent 'host' raised with a script's 1 argument reached a listener of another " ..
                               "signature (1 argument) at position 0", 1, true), err)
    E:AddEvent("script", function() end)
  )lua");
  try {
    // The other direction: an int raised from C++ meets a script function. That listener has no
    // fixed number of arguments, so the message says "a script function" where it would otherwise
    // give a count.
    EventListener<>::instance().OnEvent("script", 5);
    ADD_FAILURE() << "no error";
  } catch (const InvalidCastError& e) {
    EXPECT_STREQ(
        e.what(),
        "OnEvent 'script' raised with 1 argument reached a listener of another signature (a script function) at "
        "position 0");
  }
}

}  // namespace
