/*
 * Reads and writes frame timing through the current engine's TimeState, looked up afresh on each
 * call, so no value is kept here between calls. The setters that throw do so before they write,
 * which leaves the old setting in force after a rejected value.
 */
#include "engine/scene/time.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/scene/clock.h"
#include "engine/scene/engine.h"

namespace engine {
namespace {
TimeState& State() { return Engine::Current().GetTime(); }
}  // namespace

// With no clock attached this reads 0.
double TimeState::Realtime() const { return clock ? clock->Now() : 0.0; }

double Time::DeltaTime() {
  const TimeState& t = State();
  // TimeSinceStart() branches on the same flag, so inside a fixed step delta and time come from
  // the same timeline.
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
double Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
double Time::RealtimeSinceStartup() { return State().Realtime(); }
double Time::TimeSinceStart() {
  const TimeState& t = State();
  return t.inFixedStep ? t.fixedTime : t.time;
}
double Time::UnscaledTime() { return State().unscaledTime; }
double Time::FixedTime() { return State().fixedTime; }
std::int64_t Time::FrameCount() { return State().frameCount; }

double Time::TimeScale() { return State().timeScale; }
void Time::SetTimeScale(double scale) {
  // The negated comparison also rejects NaN, for which scale >= 0 is false; isfinite then stops
  // positive infinity.
  if (!(scale >= 0) || !std::isfinite(scale))
    throw std::invalid_argument("Time scale must be 0 or more, got " + std::to_string(scale));
  State().timeScale = scale;
}

double Time::FixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(double seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds))
    throw std::invalid_argument("Fixed delta time must be above 0, got " + std::to_string(seconds));
  State().fixedDeltaTime = seconds;
}

double Time::MaximumDeltaTime() { return State().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(double seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds))
    throw std::invalid_argument("Maximum delta time must be above 0, got " + std::to_string(seconds));
  State().maximumDeltaTime = seconds;
}

int Time::TargetFrameRate() { return State().targetFrameRate; }
// Zero and negatives are stored as -1, so setting -30 reads back as -1.
void Time::SetTargetFrameRate(int fps) { State().targetFrameRate = fps > 0 ? fps : -1; }

}  // namespace engine
