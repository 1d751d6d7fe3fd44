// Where the engine's real time comes from. The real clock reads the steady
// clock and sleeps to the target frame rate; the simulated clock (headless
// runs, tests: `--fps F`) advances exactly 1/F seconds per frame and never
// sleeps, so runs are deterministic.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the clock was made.
  virtual double Now() const = 0;
  // Called once at the start of every frame: waits (or advances) until the
  // frame may begin. targetFrameRate <= 0 means the platform default.
  virtual void BeginFrame(int targetFrameRate) = 0;
};

class RealClock final : public Clock {
 public:
  // Frames per second without a target frame rate: a phone screen's refresh
  // rate, so an idle game never spins a core.
  static constexpr int g_defaultFrameRate = 60;

  RealClock();
  double Now() const override;
  void BeginFrame(int targetFrameRate) override;

 private:
  std::chrono::steady_clock::time_point m_start;
  std::chrono::steady_clock::time_point m_lastFrame;
};

class SimulatedClock final : public Clock {
 public:
  // fps must be above 0 (std::invalid_argument otherwise).
  explicit SimulatedClock(double fps);
  double Now() const override { return static_cast<double>(m_frames) / m_fps; }
  void BeginFrame(int targetFrameRate) override;
  double Fps() const noexcept { return m_fps; }

 private:
  double m_fps;
  std::int64_t m_frames = 0;
};

}  // namespace engine
