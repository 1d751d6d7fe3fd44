#include "events/schedule.h"

#include <algorithm>
#include <stdexcept>

#include "events/schedule_time.h"

namespace Framework::Event {

using engine::Ref;

namespace {

// Marks the pass as running for its duration, also when a callback fails.
class PassScope {
 public:
  explicit PassScope(bool& inPass) : m_inPass(inPass) { m_inPass = true; }
  ~PassScope() { m_inPass = false; }
  PassScope(const PassScope&) = delete;
  PassScope& operator=(const PassScope&) = delete;

 private:
  bool& m_inPass;
};

}  // namespace

Schedule::~Schedule() { UnSchedule(); }

float Schedule::ClampDelay(float delayTime) { return std::max(CheckTime("delayTime", delayTime), g_minDelay); }

float Schedule::ClampInterval(float updateTime) { return std::max(CheckTime("updateTime", updateTime), 0.0f); }

float Schedule::Lifetime(float maxTime) { return CheckTime("maxTime", maxTime) < 0 ? g_foreverTime : maxTime; }

Ref<ScheduleEvent> Schedule::Adopt(Ref<ScheduleEvent> timer) {
  m_willAdd.push_back(timer);
  return timer;
}

void Schedule::UnSchedule(const Ref<ScheduleEvent>& timer) {
  if (!timer) return;
  timer->Stop();
  m_willRemove.push_back(timer);
}

void Schedule::UnSchedule() {
  ++m_clears;
  // Moved out first: dropping a timer may end a callback's closure, which
  // may hold handles of its own.
  const auto active = std::exchange(m_schedule, {});
  const auto pending = std::exchange(m_willAdd, {});
  m_willRemove.clear();
  for (const auto& timer : active) timer->Drop();
  for (const auto& timer : pending) timer->Drop();
}

void Schedule::Pause(const Ref<ScheduleEvent>& timer) {
  if (timer) timer->Pause();
}

void Schedule::Play(const Ref<ScheduleEvent>& timer) {
  if (timer) timer->Play();
}

void Schedule::Update(float delta) {
  CheckDelta("Schedule.Update", delta);
  if (m_inPass) throw std::logic_error("Schedule.Update called from a timer callback during a pass");
  if (m_pause) return;
  const PassScope scope(m_inPass);
  const unsigned clears = m_clears;

  // By index: callbacks may schedule (m_willAdd grows, m_schedule does not)
  // or clear everything (then the pass ends here).
  for (std::size_t i = 0; i < m_schedule.size(); ++i) {
    const Ref<ScheduleEvent> timer = m_schedule[i];
    const bool finished = timer->Step(delta);
    if (m_clears != clears) return;
    if (finished) m_willRemove.push_back(timer);
  }

  if (!m_willAdd.empty()) {
    m_schedule.insert(m_schedule.end(), m_willAdd.begin(), m_willAdd.end());
    m_willAdd.clear();
  }
  if (!m_willRemove.empty()) ApplyRemovals();
}

void Schedule::ApplyRemovals() {
  const auto removals = std::exchange(m_willRemove, {});
  for (const auto& timer : removals) timer->m_marked = true;
  std::vector<Ref<ScheduleEvent>> dropped;
  std::erase_if(m_schedule, [&](const Ref<ScheduleEvent>& timer) {
    if (!timer->m_marked) return false;
    timer->m_marked = false;
    dropped.push_back(timer);
    return true;
  });
  for (const auto& timer : removals) timer->m_marked = false;  // listed but not active
  for (const auto& timer : dropped) timer->Drop();
}

}  // namespace Framework::Event
