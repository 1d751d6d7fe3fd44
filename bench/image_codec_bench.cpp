// PNG and JPEG encoding of a full 1080x1920 frame, as screenshots are saved.
#include <benchmark/benchmark.h>

#include "engine/image_codec.h"

namespace {

// A frame with smooth areas and detail, like a game screen.
const engine::Texture2D& Frame() {
  static const engine::Ref<engine::Texture2D> frame = [] {
    auto t = engine::MakeRef<engine::Texture2D>(1080, 1920);
    std::vector<engine::Color32> pixels(1080 * 1920);
    for (int y = 0; y < 1920; ++y)
      for (int x = 0; x < 1080; ++x)
        pixels[static_cast<std::size_t>(y) * 1080 + static_cast<std::size_t>(x)] =
            engine::Color32(std::uint8_t(x / 5), std::uint8_t(y / 8), std::uint8_t((x * y) >> 7), 255);
    t->SetPixels32(pixels);
    return t;
  }();
  return *frame;
}

void BM_EncodePng_Level1(benchmark::State& state) {
  const engine::Texture2D& frame = Frame();
  std::size_t size = 0;
  for (auto _ : state) {
    auto bytes = engine::EncodeToPNG(frame, 1);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_EncodePng_Level1)->Unit(benchmark::kMillisecond);

void BM_EncodeJpg_Quality75(benchmark::State& state) {
  const engine::Texture2D& frame = Frame();
  std::size_t size = 0;
  for (auto _ : state) {
    auto bytes = engine::EncodeToJPG(frame, 75);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_EncodeJpg_Quality75)->Unit(benchmark::kMillisecond);

}  // namespace
