#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/component_singleton_lua.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/convert.h"
#include "engine/lua/lua_function.h"
#include "events/events_lua.h"
#include "events/schedule.h"

namespace events {

using engine::Ref;
using engine::lua::ArgTypeError;
using engine::lua::ClassBinding;
using engine::lua::LuaFunction;
using engine::lua::LuaValue;
using engine::lua::VarArgs;
using Framework::Event::Action;
using Framework::Event::OverAction;
using Framework::Event::Schedule;
using Framework::Event::ScheduleEvent;

namespace {

constexpr std::size_t kMaxCaptured = 4;

// Stack index of the first argument after self in a method call.
constexpr int kFirstArg = 2;

// A script function as a timer callback; nil gives an empty one, and a
// function of a state that has closed runs nothing.
template <class... A>
Action<A...> ScriptAction(const std::optional<LuaFunction>& function) {
  if (!function) return {};
  return [function = *function](const A&... args) {
    if (function.IsValid()) function.Invoke(args...);
  };
}

// The timer that make(captured...) schedules, for 0 to 4 captured values.
template <class Make>
Ref<ScheduleEvent> WithCaptured(const std::vector<LuaValue>& v, Make&& make) {
  switch (v.size()) {
    case 0:
      return make();
    case 1:
      return make(v[0]);
    case 2:
      return make(v[0], v[1]);
    case 3:
      return make(v[0], v[1], v[2]);
    default:
      return make(v[0], v[1], v[2], v[3]);
  }
}

// The values after the fixed parameters of ScheduleUpdate: up to four
// captured arguments, then an overAction. A function as the last of them is
// the overAction (so is a fifth value, which may also be nil).
struct UpdateExtras {
  std::vector<LuaValue> captured;
  std::optional<LuaFunction> overAction;
};

UpdateExtras SplitExtras(std::vector<LuaValue> values, int firstIndex) {
  if (values.size() > kMaxCaptured + 1) {
    throw ArgTypeError(firstIndex + static_cast<int>(kMaxCaptured) + 1,
                       "at most 4 arguments for the action and an overAction, got " + std::to_string(values.size()) +
                           " values after maxTime");
  }
  UpdateExtras extras;
  if (!values.empty()) {
    const LuaValue& last = values.back();
    const bool isFunction = last.GetKind() == LuaValue::Kind::Function;
    if (values.size() == kMaxCaptured + 1 && !isFunction && !last.IsNil()) {
      throw ArgTypeError(firstIndex + static_cast<int>(kMaxCaptured),
                         std::string("overAction: function expected, got ") + last.KindName());
    }
    if (isFunction || values.size() == kMaxCaptured + 1) {
      if (isFunction) extras.overAction = last.AsFunction();
      values.pop_back();
    }
  }
  extras.captured = std::move(values);
  return extras;
}

void CheckCaptured(const std::vector<LuaValue>& values, int firstIndex) {
  if (values.size() > kMaxCaptured) {
    throw ArgTypeError(firstIndex + static_cast<int>(kMaxCaptured),
                       "at most 4 arguments for the action, got " + std::to_string(values.size()));
  }
}

OverAction ScriptOverAction(const std::optional<LuaFunction>& function) { return OverAction{ScriptAction<>(function)}; }

Ref<ScheduleEvent> ScriptUpdate(Schedule& self, std::optional<float> delayTime,
                                const std::optional<LuaFunction>& action, float updateTime, float maxTime, VarArgs rest,
                                int restIndex) {
  const UpdateExtras extras = SplitExtras(std::move(rest.values), restIndex);
  return WithCaptured(extras.captured, [&](const auto&... captured) {
    auto callback = ScriptAction<std::remove_cvref_t<decltype(captured)>...>(action);
    if (delayTime)
      return self.ScheduleUpdate(*delayTime, std::move(callback), updateTime, maxTime, captured...,
                                 ScriptOverAction(extras.overAction));
    return self.ScheduleUpdate(std::move(callback), updateTime, maxTime, captured...,
                               ScriptOverAction(extras.overAction));
  });
}

}  // namespace

void BindSchedule(engine::lua::LuaState& state) {
  /// @lua class Framework.Event.Schedule
  /// The scheduler (a plain singleton: Framework.Event.Schedule.instance).
  /// Runs script functions after a delay, repeatedly at an interval, or both,
  /// for a bounded or unbounded lifetime; the host steps it every frame with
  /// the scaled frame delta. Up to four values given after the fixed
  /// arguments are captured and passed to the action on every run. A timer
  /// scheduled in one pass is first stepped in the next; timers run in the
  /// order they were scheduled, at most once per pass. An error in an action
  /// leaves the pass and reaches the engine log.
  auto binding = ClassBinding<Schedule>(state, "Framework.Event.Schedule");
  core::BindSingletonStatics(binding);
  binding
      /// @lua Framework.Event.Schedule:ScheduleOnce(delayTime: number, action: function|nil, ...) -> Framework.Event.ScheduleEvent
      /// Runs action(...) once, after max(delayTime, 0.0001) seconds.
      .Method("ScheduleOnce",
              [](Schedule& self, float delayTime, std::optional<LuaFunction> action, VarArgs rest) {
                CheckCaptured(rest.values, kFirstArg + 2);
                return WithCaptured(rest.values, [&](const auto&... captured) {
                  return self.ScheduleOnce(delayTime, ScriptAction<std::remove_cvref_t<decltype(captured)>...>(action),
                                           captured...);
                });
              })
      /// @lua Framework.Event.Schedule:ScheduleUpdate(delayTime: number, action: function|nil, updateTime: number, maxTime: number, ... [, overAction: function]) -> Framework.Event.ScheduleEvent
      /// Runs action(...) first after max(delayTime, 0.0001) seconds, then
      /// every max(updateTime, 0) seconds, until maxTime seconds have passed
      /// on the timer's clock (0: unlimited; below 0: the largest float);
      /// then overAction() once. A function as the last of the values after
      /// maxTime is the overAction, as is a fifth value.
      .Method("ScheduleUpdate",
              [](Schedule& self, float delayTime, std::optional<LuaFunction> action, float updateTime, float maxTime,
                 VarArgs rest) {
                return ScriptUpdate(self, delayTime, action, updateTime, maxTime, std::move(rest), kFirstArg + 4);
              })
      /// @lua Framework.Event.Schedule:ScheduleUpdate(action: function|nil, updateTime: number, maxTime: number, ... [, overAction: function]) -> Framework.Event.ScheduleEvent
      /// The same without delay: the first run comes after one interval (in
      /// the first pass for an interval of 0).
      .Method("ScheduleUpdate",
              [](Schedule& self, std::optional<LuaFunction> action, float updateTime, float maxTime, VarArgs rest) {
                return ScriptUpdate(self, std::nullopt, action, updateTime, maxTime, std::move(rest), kFirstArg + 3);
              })
      // The forms without argument come first (UnSchedule, Pause, Play): an
      // absent timer would fit the other ones, as nil.
      /// @lua Framework.Event.Schedule:UnSchedule()
      /// Drops every timer at once; from an action it also ends the pass.
      .Method("UnSchedule", [](Schedule& self) { self.UnSchedule(); })
      /// @lua Framework.Event.Schedule:UnSchedule(timer: Framework.Event.ScheduleEvent|nil)
      /// Stops the timer and drops it at the end of the next pass (of the
      /// current one, from an action); nil is ignored.
      .Method("UnSchedule", [](Schedule& self, Ref<ScheduleEvent> timer) { self.UnSchedule(timer); })
      /// @lua Framework.Event.Schedule:Pause()
      /// Pauses the scheduler: no timer advances, none is adopted or dropped.
      .Method("Pause", [](Schedule& self) { self.Pause(); })
      /// @lua Framework.Event.Schedule:Pause(timer: Framework.Event.ScheduleEvent|nil)
      /// Pauses one timer; nil is ignored.
      .Method("Pause", [](Schedule& self, Ref<ScheduleEvent> timer) { self.Pause(timer); })
      /// @lua Framework.Event.Schedule:Play()
      /// Resumes the scheduler.
      .Method("Play", [](Schedule& self) { self.Play(); })
      /// @lua Framework.Event.Schedule:Play(timer: Framework.Event.ScheduleEvent|nil)
      /// Resumes one timer; nil is ignored.
      .Method("Play", [](Schedule& self, Ref<ScheduleEvent> timer) { self.Play(timer); })
      /// @lua Framework.Event.Schedule:Start()
      /// Clears the scheduler's pause and stop flag (the host calls it at start-up).
      .Method("Start", &Schedule::Start)
      /// @lua Framework.Event.Schedule:Update(delta: number)
      /// One pass with delta seconds (the host calls it every frame).
      .Method("Update", &Schedule::Update)
      /// @lua Framework.Event.Schedule.play: boolean (R)
      /// Not paused.
      .Property("play", &Schedule::play)
      /// @lua Framework.Event.Schedule.pause: boolean (R)
      .Property("pause", &Schedule::pause)
      /// @lua Framework.Event.Schedule.stop: boolean (R)
      .Property("stop", &Schedule::stop)
      .Register();
}

}  // namespace events
