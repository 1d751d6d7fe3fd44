// PNG and JPEG encoding of a full 1080x1920 frame, as screenshots are saved.
#include <benchmark/benchmark.h>

#include "engine/graphics/image_codec.h"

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

using Encoder = std::vector<std::uint8_t> (*)(const engine::Texture2D&, int);

// `setting` is the PNG compression level or the JPEG quality.
void BM_EncodeFrame(benchmark::State& state, Encoder encode, int setting) {
  const engine::Texture2D& frame = Frame();
  std::size_t size = 0;
  for (auto _ : state) {
    auto bytes = encode(frame, setting);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK_CAPTURE(BM_EncodeFrame, Png_Level1, &engine::EncodeToPNG, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EncodeFrame, Jpg_Quality75, &engine::EncodeToJPG, 75)->Unit(benchmark::kMillisecond);

}  // namespace
