// Frame time. The engine keeps one TimeState, advanced once per frame by its
// clock (see clock.h); Time reads it through the current engine.
//
// In the first frame FrameCount() is 1. Every frame: UnscaledDeltaTime() is
// the real time since the previous frame (with the simulated clock exactly
// 1/fps); DeltaTime() is that, capped at MaximumDeltaTime(), times
// TimeScale(); TimeSinceStart() ("time") sums DeltaTime(). Inside a fixed step
// DeltaTime() reads FixedDeltaTime() and TimeSinceStart() the fixed time.
#pragma once

#include <cstdint>

namespace engine {

class Clock;

struct TimeState {
  const Clock* clock = nullptr;
  std::int64_t frameCount = 0;
  double frameStart = 0;  // real time at which the current frame began
  double deltaTime = 0;
  double unscaledDeltaTime = 0;
  double time = 0;
  double unscaledTime = 0;
  double fixedTime = 0;
  double timeScale = 1;
  double fixedDeltaTime = 0.02;
  double maximumDeltaTime = 1.0 / 3.0;
  int targetFrameRate = -1;
  bool inFixedStep = false;

  // Real time since start-up as the clock reads it now.
  double Realtime() const;
};

class Time {
 public:
  static double DeltaTime();
  static double UnscaledDeltaTime();
  static double RealtimeSinceStartup();
  static double TimeSinceStart();
  static double UnscaledTime();
  static double FixedTime();
  static std::int64_t FrameCount();

  static double TimeScale();
  // 0 stops scaled time; negative values throw std::invalid_argument.
  static void SetTimeScale(double scale);
  static double FixedDeltaTime();
  // Must be above 0, else std::invalid_argument.
  static void SetFixedDeltaTime(double seconds);
  static double MaximumDeltaTime();
  static void SetMaximumDeltaTime(double seconds);
  // Frames per second the real clock sleeps to; -1 (or any value <= 0)
  // means the platform default (RealClock::g_defaultFrameRate, 60). The
  // simulated clock ignores it.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace engine
