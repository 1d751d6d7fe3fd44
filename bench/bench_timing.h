// Timing of one call, for benchmarks that run a peer beside our code in the
// same iteration and report both.
#pragma once

#include <chrono>

namespace bench {

template <class F>
double Milliseconds(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace bench
