// Framework::Event::Schedule: the scheduler, a plain singleton that runs
// callbacks after a delay, repeatedly at an interval, or both, for a bounded
// or unbounded lifetime.
//
//   auto& schedule = Framework::Event::Schedule::instance();
//   schedule.ScheduleOnce(1.5f, [] { ... });
//   schedule.ScheduleOnce(1.5f, [](const std::string& s, int n) { ... }, std::string("x"), 3);
//   auto t = schedule.ScheduleUpdate([] { ... }, 10, 0);      // every 10 s, forever
//   schedule.ScheduleUpdate(2, f, 1, 5, OverAction{g});       // runs at 2, 3, 4, 5, then g
//   schedule.UnSchedule(t);
//
// It has no clock of its own: the start-up component calls Start once and
// Update every frame with the scaled frame delta (so with the time scale at
// 0 no timer advances).
//
// One pass (Update): when paused, nothing at all happens. Otherwise every
// active timer is stepped in the order of adoption (see schedule_event.h);
// then the timers scheduled since the last pass are adopted (appended), and
// the finished and unscheduled ones are dropped. So a timer scheduled before
// or during pass N is first stepped in pass N+1. An error of a callback is
// not caught: it leaves the pass at once (the later timers are not stepped,
// pending additions and removals wait for the next complete pass) and
// reaches the caller of Update. UnSchedule() from a callback also ends the
// pass at once, with every list empty.
//
// Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/singleton.h"
#include "engine/base/ref_counted.h"
#include "events/schedule_event.h"

namespace Framework::Event {

// The callback a ScheduleUpdate form calls when the timer's lifetime is used
// up; it comes last, after the captured arguments.
struct OverAction {
  std::function<void()> action;
};

namespace detail {
template <class... R>
constexpr bool LastIsOverAction() {
  if constexpr (sizeof...(R) == 0)
    return false;
  else
    return std::is_same_v<std::remove_cvref_t<std::tuple_element_t<sizeof...(R) - 1, std::tuple<R...>>>, OverAction>;
}
}  // namespace detail

class Schedule : public Framework::Singleton::Singleton<Schedule> {
 public:
  static constexpr std::string_view g_typeName = "Schedule";
  // The shortest delay of a timer with delay.
  static constexpr float g_minDelay = 0.0001f;
  // The lifetime of a timer scheduled with a negative maxTime.
  static constexpr float g_foreverTime = std::numeric_limits<float>::max();

  Schedule() = default;
  ~Schedule() override;

  // Runs action(args...) once, after max(delayTime, 0.0001) seconds.
  template <class... A>
  engine::Ref<ScheduleEvent> ScheduleOnce(float delayTime, std::type_identity_t<Action<A...>> action, A... args) {
    const float delay = ClampDelay(delayTime);
    return Adopt(
        engine::MakeRef<EventActionOf<A...>>(std::move(action), delay, 0.0f, delay, nullptr, std::move(args)...));
  }

  // Runs action(args...) first after max(delayTime, 0.0001) seconds, then
  // every max(updateTime, 0) seconds, until maxTime seconds have passed on
  // the timer's clock (0: unlimited; below 0: the largest float). The
  // arguments after maxTime are the captured ones, optionally followed by an
  // OverAction.
  template <class F, class... R>
  engine::Ref<ScheduleEvent> ScheduleUpdate(float delayTime, F&& action, float updateTime, float maxTime, R&&... rest) {
    return MakeUpdate(ClampDelay(delayTime), std::forward<F>(action), updateTime, maxTime, std::forward<R>(rest)...);
  }
  // The same without delay: the first run comes after one interval (at once
  // for interval 0).
  template <class F, class... R>
  requires(!std::is_arithmetic_v<std::remove_cvref_t<F>>) engine::Ref<ScheduleEvent> ScheduleUpdate(F&& action,
                                                                                                    float updateTime,
                                                                                                    float maxTime,
                                                                                                    R&&... rest) {
    return MakeUpdate(0.0f, std::forward<F>(action), updateTime, maxTime, std::forward<R>(rest)...);
  }

  // Stops the timer and drops it at the end of the next pass (or of the
  // current one, from a callback). A null handle is ignored.
  void UnSchedule(const engine::Ref<ScheduleEvent>& timer);
  // Drops every timer, active or pending, at once.
  void UnSchedule();
  // Pause or resume one timer (null handles are ignored), or the scheduler.
  void Pause(const engine::Ref<ScheduleEvent>& timer);
  void Play(const engine::Ref<ScheduleEvent>& timer);
  void Pause() noexcept { m_pause = true; }
  void Play() noexcept { m_pause = false; }
  // Clears the pause and the stop flag; called once at start-up.
  void Start() noexcept { m_pause = m_stop = false; }

  // One pass with the frame delta; a negative, infinite or NaN delta throws
  // std::invalid_argument, and so does a pass started from a callback of
  // another pass.
  void Update(float delta);

  bool play() const noexcept { return !m_pause; }
  bool pause() const noexcept { return m_pause; }
  bool stop() const noexcept { return m_stop; }

  // Active timers, and timers waiting for adoption.
  std::size_t activeCount() const noexcept { return m_schedule.size(); }
  std::size_t pendingCount() const noexcept { return m_willAdd.size(); }

 private:
  static float ClampDelay(float delayTime);
  static float ClampInterval(float updateTime);
  static float Lifetime(float maxTime);

  template <class F, class... R>
  engine::Ref<ScheduleEvent> MakeUpdate(float delay, F&& action, float updateTime, float maxTime, R&&... rest) {
    constexpr bool hasOver = detail::LastIsOverAction<R...>();
    constexpr std::size_t count = sizeof...(R) - (hasOver ? 1 : 0);
    auto all = std::forward_as_tuple(std::forward<R>(rest)...);
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
      using Timer = EventActionOf<std::remove_cvref_t<std::tuple_element_t<I, std::tuple<R...>>>...>;
      std::function<void()> over;
      if constexpr (hasOver) over = std::get<count>(all).action;
      return Adopt(engine::MakeRef<Timer>(typename Timer::ActionType(std::forward<F>(action)), delay,
                                          ClampInterval(updateTime), Lifetime(maxTime), std::move(over),
                                          std::get<I>(all)...));
    }
    (std::make_index_sequence<count>{});
  }

  engine::Ref<ScheduleEvent> Adopt(engine::Ref<ScheduleEvent> timer);
  void ApplyRemovals();

  std::vector<engine::Ref<ScheduleEvent>> m_schedule;
  std::vector<engine::Ref<ScheduleEvent>> m_willAdd;
  std::vector<engine::Ref<ScheduleEvent>> m_willRemove;
  bool m_pause = false;
  bool m_stop = false;
  bool m_inPass = false;
  // Counts UnSchedule() calls, so that a pass sees one made by a callback.
  unsigned m_clears = 0;
};

}  // namespace Framework::Event
