// Frame-stepped routines: bodies that run a little, wait, and go on later.
//
// A routine is started on a behaviour (Behaviour::StartRoutine) and runs at
// once up to its first wait. Waits are plain values, so a body written as a
// C++ coroutine and a body stepped by other means (a Lua coroutine) use the
// same ones:
//   WaitForNextFrame        - resume in the next frame, after the updates
//   WaitForEndOfFrame       - resume at the end of this frame
//   WaitForSeconds{s}       - resume in the first later frame whose scaled
//                             time is at least s past the wait's start
//   WaitForSecondsRealtime{s} - same with real time since start-up
//   WaitForRoutine{handle}  - resume when that routine has ended
//
// A C++ body is a coroutine returning Routine:
//   Routine Blink(Image& img) {
//     for (;;) { img.SetEnabled(!img.Enabled()); co_await WaitForSeconds{0.5}; }
//   }
// `co_await` takes the waits above or a RoutineHandle. Take parameters by
// value or by reference to things that outlive the routine: the routine is
// stopped when its behaviour's object is deactivated or destroyed, never
// later.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace engine {

struct RoutineState;

// Refers to a started routine. Empty handles (routines that could not start)
// are never running.
class RoutineHandle {
 public:
  RoutineHandle() = default;

  bool IsRunning() const noexcept;
  bool IsEmpty() const noexcept { return !m_state; }
  // The name given at start ("" when none, or for an empty handle).
  const std::string& Name() const noexcept;

  friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) noexcept { return a.m_state == b.m_state; }

 private:
  friend class RoutineScheduler;
  explicit RoutineHandle(std::shared_ptr<RoutineState> state) : m_state(std::move(state)) {}
  std::shared_ptr<RoutineState> m_state;
};

struct WaitForNextFrame {};
struct WaitForEndOfFrame {};
struct WaitForSeconds {
  double seconds = 0;
};
struct WaitForSecondsRealtime {
  double seconds = 0;
};
struct WaitForRoutine {
  RoutineHandle routine;
};

using Wait = std::variant<WaitForNextFrame, WaitForEndOfFrame, WaitForSeconds, WaitForSecondsRealtime, WaitForRoutine>;

// A routine body as the scheduler sees it.
class RoutineStepper {
 public:
  virtual ~RoutineStepper() = default;
  // Runs the body up to its next wait and returns that wait, or nothing when
  // the body has ended. An exception ends the routine (it is logged).
  virtual std::optional<Wait> Step() = 0;
};

// Return type of C++ coroutine bodies. Lazy: nothing runs before the first
// Step. Destroying a Routine frees the coroutine frame wherever it stands.
class Routine final : public RoutineStepper {
 public:
  struct promise_type {
    std::optional<Wait> wait;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    std::suspend_always await_transform(Wait w) {
      wait = std::move(w);
      return {};
    }
    std::suspend_always await_transform(RoutineHandle h) { return await_transform(Wait(WaitForRoutine{std::move(h)})); }
  };

  Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() override;

  std::optional<Wait> Step() override;

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : m_handle(h) {}
  std::coroutine_handle<promise_type> m_handle;
};

}  // namespace engine
