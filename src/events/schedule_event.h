// Framework::Event::ScheduleEvent: one timer of the scheduler, and the timer
// records that carry a callback with 0 to 4 captured arguments.
//
// All times are seconds as 32-bit floats. A timer keeps its own clock
// (realTime), the sum of the deltas it was stepped with while not paused.
// Its runs are anchored on nominal times: delay, delay + interval,
// delay + 2 * interval, ... (without delay: interval, 2 * interval, ...),
// at most one run per step, so after a long frame it catches up one run per
// step. The lifetime (maxTime, on the timer's clock, delay included; 0 or
// less is unlimited) ends it: it stops, and its overAction runs once, after a
// run at that very time if there is one.
//
// Timers are shared: the scheduler and whoever keeps the handle it returned
// refer to the same record. Once the scheduler has dropped a timer it lets go
// of its callbacks and captured arguments (so a script closure that keeps
// its own handle does not keep itself alive); the record stays readable.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "engine/base/ref_counted.h"

namespace Framework::Event {

// The callback of a timer with captured arguments of types A...
template <class... A>
using Action = std::function<void(const A&...)>;

class ScheduleEvent : public engine::RefCounted {
 public:
  // The settings as the scheduler computed them; the timer starts neither
  // paused nor stopped, with both clocks at 0. Throws std::invalid_argument
  // for a time that is not a number (NaN).
  ScheduleEvent(float delayTime, float updateTime, float maxTime, std::function<void()> overAction = {});

  // The interval between runs; a new value applies from the next step.
  float updateTime() const noexcept { return m_updateTime; }
  // Throws std::invalid_argument for NaN.
  void SetUpdateTime(float seconds);
  // The nominal time of the latest run; 0 until the first.
  float runTime() const noexcept { return m_runTime; }
  // The timer's clock.
  float realTime() const noexcept { return m_realTime; }
  float delayTime() const noexcept { return m_delayTime; }
  float maxTime() const noexcept { return m_maxTime; }
  bool pause() const noexcept { return m_pause; }
  bool play() const noexcept { return !m_pause; }
  bool stop() const noexcept { return m_stop; }

  void Pause() noexcept { m_pause = true; }
  // Resumes the clock; a stopped timer stays stopped.
  void Play() noexcept { m_pause = false; }
  void Stop() noexcept { m_pause = m_stop = true; }

  // Steps the timer by delta seconds: advances its clock, runs it when a
  // nominal time has come, ends it when its lifetime is used up. Returns
  // whether it is finished. An error of a callback propagates, with the run
  // already counted as done. A negative, infinite or NaN delta throws
  // std::invalid_argument.
  bool Update(float delta);

  // The timer's work (Run): nothing here; the records below call their
  // callback.
  void RunEvent();

  std::string DebugName() const override { return "ScheduleEvent"; }

 protected:
  virtual void Run() {}
  // Lets go of the callbacks and captured arguments. Never called while one
  // of them runs: a drop asked for meanwhile waits until the call returns.
  virtual void DropCallbacks() noexcept { m_overAction = nullptr; }

 private:
  friend class Schedule;
  class Busy;

  // Update without the check of the delta (the scheduler checked it).
  bool Step(float delta);
  // The scheduler has dropped the timer.
  void Drop() noexcept;

  float m_delayTime;
  float m_updateTime;
  float m_maxTime;
  float m_runTime = 0;
  float m_realTime = 0;
  std::function<void()> m_overAction;
  bool m_pause = false;
  bool m_stop = false;
  int m_busy = 0;  // callbacks running now
  bool m_dropPending = false;
  bool m_marked = false;  // listed for removal in the current pass
};

// A timer whose work is a callback taking the arguments captured when it was
// scheduled; the arguments are passed unchanged on every run. An empty
// callback runs nothing.
template <class... A>
class EventActionOf : public ScheduleEvent {
  static_assert(sizeof...(A) <= 4, "a timer callback takes at most 4 arguments");

 public:
  using ActionType = Action<A...>;

  EventActionOf(ActionType action, float delayTime, float updateTime, float maxTime, std::function<void()> overAction,
                A... args)
      : ScheduleEvent(delayTime, updateTime, maxTime, std::move(overAction)),
        m_action(std::move(action)),
        m_args(std::in_place, std::move(args)...) {}

 protected:
  void Run() override {
    if (m_action) std::apply(m_action, *m_args);
  }
  void DropCallbacks() noexcept override {
    ScheduleEvent::DropCallbacks();
    m_action = nullptr;
    m_args.reset();
  }

 private:
  ActionType m_action;
  std::optional<std::tuple<A...>> m_args;
};

using EventAction = EventActionOf<>;
template <class T>
using EventActionT = EventActionOf<T>;
template <class T, class U>
using EventActionTU = EventActionOf<T, U>;
template <class T, class U, class V>
using EventActionTUV = EventActionOf<T, U, V>;
template <class T, class U, class V, class W>
using EventActionTUVW = EventActionOf<T, U, V, W>;

}  // namespace Framework::Event
