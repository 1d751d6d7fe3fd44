/*
 * Advances one timer's clock and decides in each step whether its callback runs and whether its
 * lifetime has ended. Callbacks run inside a Busy scope, so a Drop made from within one waits
 * until the outermost call returns.
 */
#include "events/schedule_event.h"

#include "events/schedule_time.h"

namespace Framework::Event {

// Brackets a callback call: a drop asked for while it runs is carried out
// once the last running callback of the timer has returned (or failed).
class ScheduleEvent::Busy {
 public:
  explicit Busy(ScheduleEvent& timer) : m_timer(timer) { ++m_timer.m_busy; }
  ~Busy() {
    if (--m_timer.m_busy == 0 && m_timer.m_dropPending) {
      m_timer.m_dropPending = false;
      m_timer.DropCallbacks();
    }
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  ScheduleEvent& m_timer;
};

ScheduleEvent::ScheduleEvent(float delayTime, float updateTime, float maxTime, std::function<void()> overAction)
    : m_delayTime(CheckTime("delayTime", delayTime)),
      m_updateTime(CheckTime("updateTime", updateTime)),
      m_maxTime(CheckTime("maxTime", maxTime)),
      m_overAction(std::move(overAction)) {}

void ScheduleEvent::SetUpdateTime(float seconds) { m_updateTime = CheckTime("updateTime", seconds); }

void ScheduleEvent::RunEvent() {
  const Busy busy(*this);
  Run();
}

void ScheduleEvent::Drop() noexcept {
  if (m_busy > 0)
    m_dropPending = true;
  else
    DropCallbacks();
}

bool ScheduleEvent::Update(float delta) { return Step(CheckDelta("ScheduleEvent.Update", delta)); }

bool ScheduleEvent::Step(float delta) {
  if (m_pause) return m_stop;
  m_realTime += delta;

  // A runTime of 0 marks the first run. With delay 2 and interval 3, one step of 9 runs only the
  // time 2; later steps catch up with 5 and 8.
  if (m_delayTime > 0 && m_realTime >= m_delayTime && m_runTime == 0) {
    m_runTime = m_delayTime;
    RunEvent();
  } else if ((m_delayTime == 0 || m_runTime > 0) && m_realTime >= m_runTime + m_updateTime &&
             (m_maxTime <= 0 || m_realTime <= m_maxTime)) {
    // Adding the interval, not copying realTime, keeps lateness from accumulating.
    m_runTime += m_updateTime;
    RunEvent();
  }

  if (m_maxTime > 0 && m_realTime >= m_maxTime) {
    // Set before overAction, so if it throws, later steps return early while the timer stays
    // paused.
    m_pause = m_stop = true;
    if (m_overAction) {
      const Busy busy(*this);
      m_overAction();
    }
  }
  return m_stop;
}

}  // namespace Framework::Event
