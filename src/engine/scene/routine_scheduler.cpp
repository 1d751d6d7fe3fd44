/*
 * Runs routine bodies step by step and keeps their waits between steps. Start, the two frame
 * passes and the waking of waiters go through Resume, which steps a body and either records its
 * next wait or finishes it. m_passDepth counts the nested passes and starts in progress; finished
 * entries stay in m_routines until it is back at 0, since the loops address the list by index.
 */
#include "engine/scene/routine_scheduler.h"

#include <algorithm>

#include "engine/base/guarded_call.h"
#include "engine/scene/time.h"

namespace engine {
namespace {
// Time sums of 1/fps steps drift by a few ulps; a wait is due within this.
constexpr double g_timeTolerance = 1e-9;
}  // namespace

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(const Behaviour& owner, std::unique_ptr<RoutineStepper> body, std::string name) {
  auto r = std::make_shared<RoutineState>();
  r->name = std::move(name);
  r->owner = &owner;
  r->body = std::move(body);
  // Listed before the first step, so a body can already be stopped by owner or name while it runs.
  m_routines.push_back(r);
  ++m_passDepth;
  Resume(r);
  --m_passDepth;
  if (m_passDepth == 0) Compact();
  return RoutineHandle(r);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& r) {
  for (;;) {
    if (r->done) return;
    r->running = true;
    std::optional<Wait> next;
    bool ok = CallGuarded([&] { next = r->body->Step(); });
    r->running = false;
    // A Stop made during the step just sets the flag, as a body can't be destroyed while it is
    // executing; the routine is finished here instead.
    if (r->stopRequested || !ok || !next) {
      Finish(*r);
      return;
    }
    // Awaiting a routine that has already ended goes straight on.
    if (auto* w = std::get_if<WaitForRoutine>(&*next); w && !w->routine.IsRunning()) continue;
    BeginWait(*r, std::move(*next));
    return;
  }
}

void RoutineScheduler::BeginWait(RoutineState& r, Wait wait) {
  r.wait = std::move(wait);
  r.waitFrame = m_time.frameCount;
  // Tickets grow with each wait and let the end-of-frame pass tell old waits from new ones.
  r.ticket = ++m_tickets;
  if (auto* s = std::get_if<WaitForSeconds>(&r.wait)) r.deadline = m_time.time + s->seconds;
  if (auto* s = std::get_if<WaitForSecondsRealtime>(&r.wait)) r.deadline = m_time.Realtime() + s->seconds;
}

void RoutineScheduler::Finish(RoutineState& r) {
  if (r.done) return;
  // Set before the body is freed: destructors of its locals may call Stop again, which returns at
  // once for a finished routine.
  r.done = true;
  bool stopped = r.stopRequested;
  // Freeing the body destroys a coroutine frame and its locals.
  std::unique_ptr<RoutineStepper> body = std::move(r.body);
  body.reset();
  // Drop the handle of an awaited routine: routines awaiting each other
  // would otherwise keep each other's state alive.
  r.wait = Wait{};
  // Routines waiting for a stopped one resume in the next frame pass.
  if (!stopped) WakeWaitersOf(r);
}

void RoutineScheduler::WakeWaitersOf(const RoutineState& finished) {
  // No Compact follows the loop: this is reached through Resume, whose outermost caller compacts
  // once the depth is back at 0.
  ++m_passDepth;
  for (std::size_t i = 0; i < m_routines.size(); ++i) {
    std::shared_ptr<RoutineState> r = m_routines[i];
    if (r->done || r->running) continue;
    auto* w = std::get_if<WaitForRoutine>(&r->wait);
    if (w && w->routine.m_state.get() == &finished) Resume(r);
  }
  --m_passDepth;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  RoutineState* r = handle.m_state.get();
  if (!r || r->done) return;
  r->stopRequested = true;
  if (!r->running) Finish(*r);
}

void RoutineScheduler::Stop(const Behaviour& owner, std::string_view name) {
  // Routines started without a name hold "", so an empty name would otherwise stop all unnamed
  // ones of the owner.
  if (name.empty()) return;
  for (std::size_t i = 0; i < m_routines.size(); ++i) {
    std::shared_ptr<RoutineState> r = m_routines[i];
    if (r->owner == &owner && r->name == name) Stop(RoutineHandle(r));
  }
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
  for (std::size_t i = 0; i < m_routines.size(); ++i) {
    std::shared_ptr<RoutineState> r = m_routines[i];
    if (r->owner == &owner) Stop(RoutineHandle(r));
  }
}

void RoutineScheduler::StopEverything() {
  for (std::size_t i = 0; i < m_routines.size(); ++i) Stop(RoutineHandle(m_routines[i]));
  if (m_passDepth == 0) Compact();
}

void RoutineScheduler::RunFrameWaits() {
  ++m_passDepth;
  const std::size_t count = m_routines.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<RoutineState> r = m_routines[i];
    if (r->done || r->running) continue;
    // A wait begun in frame 7 can be due from frame 8 on, even one of 0 seconds, so a body looping
    // on such a wait still gives up the rest of its frame.
    const bool laterFrame = r->waitFrame < m_time.frameCount;
    bool due = false;
    if (std::holds_alternative<WaitForNextFrame>(r->wait))
      due = laterFrame;
    else if (std::holds_alternative<WaitForSeconds>(r->wait))
      due = laterFrame && m_time.time + g_timeTolerance >= r->deadline;
    else if (std::holds_alternative<WaitForSecondsRealtime>(r->wait))
      due = laterFrame && m_time.Realtime() + g_timeTolerance >= r->deadline;
    else if (auto* w = std::get_if<WaitForRoutine>(&r->wait))
      due = !w->routine.IsRunning();
    if (due) Resume(r);
  }
  --m_passDepth;
  if (m_passDepth == 0) Compact();
}

void RoutineScheduler::RunEndOfFrameWaits() {
  ++m_passDepth;
  // If the last ticket is 12, a body that waits for the end of the frame again during this pass
  // gets a higher one and is left for the next pass.
  const std::uint64_t lastTicket = m_tickets;
  const std::size_t count = m_routines.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<RoutineState> r = m_routines[i];
    if (r->done || r->running) continue;
    if (std::holds_alternative<WaitForEndOfFrame>(r->wait) && r->ticket <= lastTicket) Resume(r);
  }
  --m_passDepth;
  if (m_passDepth == 0) Compact();
}

std::size_t RoutineScheduler::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(m_routines.begin(), m_routines.end(), [](const auto& r) { return !r->done; }));
}

void RoutineScheduler::Compact() {
  std::erase_if(m_routines, [](const std::shared_ptr<RoutineState>& r) { return r->done; });
}

}  // namespace engine
