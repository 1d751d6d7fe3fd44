// Checks of the times that the scheduler and its timers take (seconds as
// 32-bit floats).
#pragma once

namespace Framework::Event {

// The value, or std::invalid_argument "<what> is not a number" for NaN.
float CheckTime(const char* what, float seconds);

// The value, or std::invalid_argument naming the operation when the delta of
// a step is negative, infinite or NaN.
float CheckDelta(const char* operation, float delta);

}  // namespace Framework::Event
