// The software rasterizer against the memory-bandwidth floor: a 1080x1920
// frame cleared and covered with 500 alpha-blended 64x64 textured quads,
// beside a plain copy of one frame's bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/graphics/rasterizer.h"

namespace {

using engine::Color32;
using engine::FrameBuffer;
using engine::Rasterizer;
using engine::RasterVertex;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kQuads = 500;
constexpr int kSide = 64;

// A translucent texture with a soft edge, like a UI icon.
const std::vector<Color32>& Icon() {
  static const std::vector<Color32> icon = [] {
    std::vector<Color32> t(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x)
        t[y * kSide + x] = Color32(std::uint8_t(x * 4), std::uint8_t(y * 4), 160, std::uint8_t(64 + (x + y)));
    return t;
  }();
  return icon;
}

// `scale` 1 with integer positions maps texels 1:1; other values make every
// pixel sample bilinearly.
void BM_Quads(benchmark::State& state, float scale, float offset) {
  FrameBuffer fb(kWidth, kHeight);
  Rasterizer r(fb);
  engine::DrawParams p;
  p.texture = {Icon().data(), kSide, kSide, engine::TextureFilter::Bilinear, engine::TextureWrap::Clamp, false};
  std::mt19937 rng(1);
  std::vector<RasterVertex> verts;
  std::vector<int> indices;
  const float side = kSide * scale;
  for (int q = 0; q < kQuads; ++q) {
    const float x = float(rng() % (kWidth - 80)) + offset, y = float(rng() % (kHeight - 80)) + offset;
    const int base = int(verts.size());
    verts.push_back({x, y, 0, 0, {255, 255, 255, 255}});
    verts.push_back({x, y + side, 0, 1, {255, 255, 255, 255}});
    verts.push_back({x + side, y + side, 1, 1, {255, 255, 255, 255}});
    verts.push_back({x + side, y, 1, 0, {255, 255, 255, 255}});
    for (int i : {0, 1, 2, 2, 3, 0}) indices.push_back(base + i);
  }
  for (auto _ : state) {
    fb.Clear(Color32(0, 0, 0, 255));
    r.DrawTriangles(verts, indices, p);
    benchmark::DoNotOptimize(fb.Row(0));
  }
}
BENCHMARK_CAPTURE(BM_Quads, OneToOne, 1.0f, 0.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Quads, Bilinear, 1.0f, 0.3f)->Unit(benchmark::kMillisecond);

void BM_FrameCopy(benchmark::State& state) {
  std::vector<Color32> a(std::size_t(kWidth) * kHeight, Color32(1, 2, 3, 4)), b(a.size());
  for (auto _ : state) {
    std::memcpy(static_cast<void*>(b.data()), a.data(), a.size() * sizeof(Color32));
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FrameCopy)->Unit(benchmark::kMillisecond);

}  // namespace
