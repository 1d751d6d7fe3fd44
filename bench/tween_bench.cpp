// What stepping tweens costs per tween, beside a plain loop that evaluates
// the same easing into the same values.
//
//   tween_step   one step of 10,000 running host tweens (float values, the
//                default ease OutQuad, looping for ever so that none ends),
//                timed alternately with the plain loop over 10,000 values
//
// Reports tween_ns and plain_ns per tween and their ratio (goal: tween_ns at
// most 30).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/tween/varlo.h"

namespace {

constexpr int kTweens = 10000;

void BM_TweenStep(benchmark::State& state) {
  engine::Engine engine(engine::EngineConfig{60.0});
  std::vector<float> values(kTweens, 0.0f), plain(kTweens, 0.0f);
  for (int i = 0; i < kTweens; ++i) {
    float* v = &values[i];
    engine::Varlo::To<float>([v] { return *v; }, [v](const float& x) { *v = x; }, 100.0f + i, 1.0f + i * 1e-4f)
        ->SetLoops(-1, engine::LoopType::Yoyo);
  }
  engine::TweenRunner& runner = engine::Varlo::Runner();
  runner.Step(0, 0);  // adopts the new tweens
  using Clock = std::chrono::steady_clock;
  double tweenNs = 0, plainNs = 0, elapsed = 0;
  std::int64_t rounds = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    runner.Step(1.0 / 60, 1.0 / 60);
    tweenNs += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    elapsed += 1.0 / 60;
    start = Clock::now();
    for (int i = 0; i < kTweens; ++i) {
      const float duration = 1.0f + i * 1e-4f;
      const float t = float(elapsed / duration - std::floor(elapsed / duration));
      plain[i] = (100.0f + i) * engine::EaseValue(engine::Ease::OutQuad, t);
    }
    benchmark::DoNotOptimize(plain.data());
    plainNs += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    ++rounds;
  }
  benchmark::DoNotOptimize(values.data());
  const double perTween = double(rounds) * kTweens;
  state.counters["tween_ns"] = tweenNs / perTween;
  state.counters["plain_ns"] = plainNs / perTween;
  state.counters["ratio"] = tweenNs / plainNs;
}
BENCHMARK(BM_TweenStep)->Name("tween_step");

}  // namespace
