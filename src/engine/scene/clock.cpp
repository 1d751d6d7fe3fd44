/*
 * Paces the frames and measures seconds since a clock was made. The real clock sleeps at the start
 * of a frame, while the simulated one only counts frames.
 */
#include "engine/scene/clock.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <thread>

namespace engine {

RealClock::RealClock() : m_start(std::chrono::steady_clock::now()), m_lastFrame(m_start) {}

double RealClock::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

void RealClock::BeginFrame(int targetFrameRate) {
  const int rate = targetFrameRate > 0 ? targetFrameRate : g_defaultFrameRate;
  const auto frame =
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / rate));
  // The interval counts from the last wake-up, so lost time is not made up: at 60 a frame that
  // took 30 ms is followed at once, without shorter ones after it.
  std::this_thread::sleep_until(m_lastFrame + frame);
  m_lastFrame = std::chrono::steady_clock::now();
}

SimulatedClock::SimulatedClock(double fps) : m_fps(fps) {
  // An infinite rate is refused as well, since Now() divides by it and would stay at 0.
  if (!(fps > 0) || !std::isfinite(fps))
    throw std::invalid_argument("Simulated clock needs a frame rate above 0, got " + std::to_string(fps));
}

void SimulatedClock::BeginFrame(int) { ++m_frames; }

}  // namespace engine
