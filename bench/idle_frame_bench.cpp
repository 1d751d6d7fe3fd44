// An idle frame of the example game: examples/hello run as `make run` runs
// it, past its replay and its last click effect (frames 500 to 699, when
// nothing moves), timed from the end of one frame to the end of the next,
// with every allocation in the frame counted by a hook on the global
// allocation functions. Beside it, plain_ns: a plain walk over the same scene objects and their
// components, the floor of anything that visits them all per frame.
// Beside that, the frame against its cost before the per-frame paths lost
// their walks, casts and copies (goal: at most half of it, no allocation).
//
//   idle_frame   ombrix_ns, allocations (per frame), plain_ns, ratio,
//                vs_original
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "example_run.h"

namespace {

// Allocations made while counting is on (the benchmark runs on one thread;
// the counter is only read between frames).
bool g_counting = false;
long g_allocations = 0;

constexpr std::int64_t kFirst = 500, kLast = 699;

// The idle frame's cost on the reference machine before that work: each
// frame walked every drawn object for its masks, with casts and
// allocating component queries, and copied its stage list.
constexpr double kOriginalNs = 11000;

int Walk(const engine::SceneObject& obj) {
  int n = 0;
  for (const engine::Ref<engine::Component>& c : obj.Components())
    if (c) n += c->Type().IsA(engine::Component::StaticType());
  for (const engine::Ref<engine::SceneObject>& child : obj.Children())
    if (child) n += Walk(*child);
  return n;
}

void BM_IdleFrame(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> frames;
  std::vector<long> allocations;
  double plain = 0;
  Clock::time_point last;
  frames.reserve(kLast - kFirst);
  allocations.reserve(kLast - kFirst);
  const std::string error = bench::RunExample(kLast + 1, [&] {
    g_counting = false;  // the benchmark's own records are not the frame's
    const std::int64_t frame = engine::Time::FrameCount();
    const Clock::time_point now = Clock::now();
    if (frame > kFirst && frame <= kLast) {
      frames.push_back(std::chrono::duration<double>(now - last).count());
      allocations.push_back(g_allocations);
    }
    if (frame == kLast) {
      // The plain walk, timed over many rounds.
      const auto start = Clock::now();
      int visited = 0;
      for (int round = 0; round < 1000; ++round)
        for (const engine::Ref<engine::SceneObject>& root : engine::Engine::Current().GetScene().Roots())
          if (root) visited += Walk(*root);
      benchmark::DoNotOptimize(visited);
      plain = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / 1000;
    }
    g_allocations = 0;
    g_counting = frame >= kFirst && frame < kLast;
    last = Clock::now();
  });
  if (!error.empty() || frames.empty()) {
    state.SkipWithError(error.empty() ? "the example ended early" : error.c_str());
    return;
  }
  std::size_t i = 0;
  double total = 0;
  long allocated = 0;
  for (auto _ : state) {
    const std::size_t k = i++ % frames.size();
    state.SetIterationTime(frames[k]);
    total += frames[k];
    allocated += allocations[k];
  }
  const double n = double(state.iterations());
  state.counters["ombrix_ns"] = total / n * 1e9;
  state.counters["allocations"] = double(allocated) / n;
  state.counters["plain_ns"] = plain;
  state.counters["ratio"] = total / n * 1e9 / plain;
  state.counters["vs_original"] = total / n * 1e9 / kOriginalNs;
}
BENCHMARK(BM_IdleFrame)->Name("idle_frame")->UseManualTime()->Iterations(kLast - kFirst)->Unit(benchmark::kMicrosecond);

}  // namespace

// The counting hook: every allocation of the program passes here. Kept out
// of line, so that no caller sees new and delete meet malloc and free.
[[gnu::noinline]] void* operator new(std::size_t size) {
  if (g_counting) ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
