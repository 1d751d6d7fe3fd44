// What the scheduler and the event bus cost per timer and per listener.
//
//   schedule_pass/waiting   one pass over 10,000 timers that only advance their clocks
//   schedule_pass/running   one pass over 10,000 timers that all run (interval 0)
//   schedule_pass/script    the same with script functions as callbacks
//   event_raise/host        an event with one argument raised to 100 host listeners
//   event_raise/script      the same raised from a script to 100 script listeners
//
// Each reports time_per_item: the time per timer stepped or listener called.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/lua/lua_error.h"
#include "engine/lua/lua_state.h"
#include "events/event_listener.h"
#include "events/events_lua.h"
#include "events/schedule.h"

namespace {

using Framework::Event::EventCallback;
using Framework::Event::EventListener;
using Framework::Event::Schedule;

constexpr int kTimers = 10000;
constexpr int kListeners = 100;

std::int64_t g_sink = 0;

void PerItem(benchmark::State& state, std::int64_t itemsPerIteration) {
  const auto items = static_cast<std::int64_t>(state.iterations()) * itemsPerIteration;
  state.SetItemsProcessed(items);
  // Seconds per item, shown with an SI prefix (5.2n is 5.2 ns).
  state.counters["time_per_item"] =
      benchmark::Counter(static_cast<double>(items), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void RunChunk(const engine::lua::LuaState& lua, const std::string& source) {
  try {
    lua.DoChunk(source, "=bench");
  } catch (const engine::lua::LuaError& e) {
    std::cerr << "benchmark chunk failed: " << e.what() << "\n";
    std::abort();
  }
}

void BM_SchedulePass_Waiting(benchmark::State& state) {
  Schedule s;
  for (int i = 0; i < kTimers; ++i) s.ScheduleOnce(1e30f, [] { ++g_sink; });
  s.Update(0);  // adopts
  for (auto _ : state) s.Update(0.016f);
  PerItem(state, kTimers);
}
BENCHMARK(BM_SchedulePass_Waiting)->Name("schedule_pass/waiting");

void BM_SchedulePass_Running(benchmark::State& state) {
  Schedule s;
  for (int i = 0; i < kTimers; ++i) s.ScheduleUpdate([](const int& n) { g_sink += n; }, 0, 0, 1);
  s.Update(0);
  for (auto _ : state) s.Update(0.016f);
  PerItem(state, kTimers);
}
BENCHMARK(BM_SchedulePass_Running)->Name("schedule_pass/running");

void BM_SchedulePass_Script(benchmark::State& state) {
  engine::lua::LuaState lua;
  events::BindEvents(lua);
  Schedule& s = Schedule::instance();
  s.UnSchedule();
  RunChunk(lua, R"(
    local S = Framework.Event.Schedule.instance
    count = 0
    local function tick(n) count = count + n end
    for i = 1, )" + std::to_string(kTimers) +
                    R"( do S:ScheduleUpdate(tick, 0, 0, 1) end
  )");
  s.Update(0);
  for (auto _ : state) s.Update(0.016f);
  PerItem(state, kTimers);
  s.UnSchedule();
}
BENCHMARK(BM_SchedulePass_Script)->Name("schedule_pass/script");

struct Listener {
  void On(int n) { g_sink += n; }
};

void BM_EventRaise_Host(benchmark::State& state) {
  EventListener<> bus;
  Listener listeners[kListeners];
  for (Listener& l : listeners) bus.AddEvent("tick", EventCallback::Method(&l, &Listener::On));
  for (auto _ : state) bus.OnEvent("tick", 1);
  PerItem(state, kListeners);
  benchmark::DoNotOptimize(g_sink);
}
BENCHMARK(BM_EventRaise_Host)->Name("event_raise/host");

void BM_EventRaise_Script(benchmark::State& state) {
  engine::lua::LuaState lua;
  events::BindEvents(lua);
  RunChunk(lua, R"(
    local E = Framework.Event.EventListener.instance
    count = 0
    for i = 1, )" + std::to_string(kListeners) +
                    R"( do
      E:AddEvent("tick", function(n) count = count + n + i - i end)  -- i: one closure each
    end
    function Raise() E:OnEvent("tick", 1) end
  )");
  const engine::lua::LuaFunction raise = lua.Global().GetFunction("Raise");
  for (auto _ : state) raise.Invoke();
  PerItem(state, kListeners);
  if (EventListener<>::instance().Count("tick") != kListeners) state.SkipWithError("the listeners are missing");
  EventListener<>::instance().Clear();
}
BENCHMARK(BM_EventRaise_Script)->Name("event_raise/script");

}  // namespace
