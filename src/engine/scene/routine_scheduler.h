// Runs the routines started on behaviours (see routine.h for the waits).
//
// Where routines resume within a frame (see frame_loop.h): after the frame
// updates, routines waiting for the next frame, for seconds or for a routine
// that was stopped; at the end of the frame, routines waiting for the end of
// the frame. A routine that ends resumes the routines waiting for it at
// once. Within one pass routines resume in the order they were started.
//
// A stopped routine's body is freed at once, unless it is the body that is
// running right now (it stopped itself or its own object): then it is freed
// as soon as its step returns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/routine.h"

namespace engine {

class Behaviour;
struct TimeState;

struct RoutineState {
  std::string name;
  const Behaviour* owner = nullptr;  // non-owning; routines stop before their owner goes
  std::unique_ptr<RoutineStepper> body;
  Wait wait;
  std::int64_t waitFrame = 0;  // frame in which the current wait began
  double deadline = 0;
  std::uint64_t ticket = 0;  // order in which waits began
  bool done = false;
  bool running = false;
  bool stopRequested = false;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const TimeState& time) : m_time(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Registers the routine and runs it up to its first wait.
  RoutineHandle Start(const Behaviour& owner, std::unique_ptr<RoutineStepper> body, std::string name);

  void Stop(const RoutineHandle& handle);
  // Every running routine of `owner` started with that name.
  void Stop(const Behaviour& owner, std::string_view name);
  void StopAll(const Behaviour& owner);
  void StopEverything();

  void RunFrameWaits();
  void RunEndOfFrameWaits();

  std::size_t RunningCount() const;

 private:
  void Resume(const std::shared_ptr<RoutineState>& r);
  void BeginWait(RoutineState& r, Wait wait);
  void Finish(RoutineState& r);
  void WakeWaitersOf(const RoutineState& finished);
  void Compact();

  const TimeState& m_time;
  std::vector<std::shared_ptr<RoutineState>> m_routines;
  std::uint64_t m_tickets = 0;
  int m_passDepth = 0;  // >0 while a pass walks m_routines
};

}  // namespace engine
