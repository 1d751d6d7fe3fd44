// The software rasterizer beside pixman, the compositor under most 2D
// stacks: a 1080x1920 frame cleared and covered with 500 alpha-blended
// 64x64 textured quads, drawn one to one and with a bilinear sample (a
// +0.3 px offset). Each iteration draws the scene with both, and the
// counters give ombrix_ms, pixman_ms and their ratio; the two pictures must
// agree within kTolerance per channel, or the benchmark fails. A plain copy
// of one frame's bytes shows the memory-bandwidth floor.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "engine/graphics/rasterizer.h"
#include "engine/graphics/span_kernels.h"

namespace {

using engine::Color32;
using engine::FrameBuffer;
using engine::Rasterizer;
using engine::RasterVertex;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
constexpr int kQuads = 500;
constexpr int kSide = 64;
// Both round differently (pixman's bilinear weights have 7 bits, ours 8).
constexpr int kTolerance = 3;

// A translucent texture with a soft edge, like a UI icon, premultiplied as
// both renderers keep their textures.
const std::vector<Color32>& Icon() {
  static const std::vector<Color32> icon = [] {
    std::vector<Color32> t(kSide * kSide);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x)
        t[y * kSide + x] = Color32(std::uint8_t(x * 4), std::uint8_t(y * 4), 160, std::uint8_t(64 + (x + y)));
    engine::spans::Premultiply(t.data(), t.data(), t.size());
    return t;
  }();
  return icon;
}

struct Placement {
  int x, y;
};

std::vector<Placement> Placements() {
  std::mt19937 rng(1);
  std::vector<Placement> out;
  for (int q = 0; q < kQuads; ++q) {
    const int x = int(rng() % (kWidth - 80)), y = int(rng() % (kHeight - 80));
    out.push_back({x, y});
  }
  return out;
}

class OmbrixScene {
 public:
  explicit OmbrixScene(float offset) : m_fb(kWidth, kHeight), m_raster(m_fb) {
    m_params.texture = {Icon().data(), kSide, kSide, engine::TextureFilter::Bilinear, engine::TextureWrap::Clamp,
                        false,         true};
    for (const Placement& p : Placements()) {
      const float x = float(p.x) + offset, y = float(p.y) + offset, side = kSide;
      const int base = int(m_verts.size());
      m_verts.push_back({x, y, 0, 0, {255, 255, 255, 255}});
      m_verts.push_back({x, y + side, 0, 1, {255, 255, 255, 255}});
      m_verts.push_back({x + side, y + side, 1, 1, {255, 255, 255, 255}});
      m_verts.push_back({x + side, y, 1, 0, {255, 255, 255, 255}});
      for (int i : {0, 1, 2, 2, 3, 0}) m_indices.push_back(base + i);
    }
  }
  void Draw() {
    m_fb.Clear(Color32(0, 0, 0, 255));
    m_raster.DrawTriangles(m_verts, m_indices, m_params);
  }
  const Color32* Pixels() const { return m_fb.Pixels().data(); }

 private:
  FrameBuffer m_fb;
  Rasterizer m_raster;
  engine::DrawParams m_params;
  std::vector<RasterVertex> m_verts;
  std::vector<int> m_indices;
};

// The same scene in pixman: the frame's rows in the same memory order, a
// bilinear filter with edge padding (our clamp) and the offset as the
// transform's translation.
class PixmanScene {
 public:
  explicit PixmanScene(float offset) : m_pixels(std::size_t(kWidth) * kHeight), m_icon(Icon()) {
    m_dst = pixman_image_create_bits(PIXMAN_a8b8g8r8, kWidth, kHeight, reinterpret_cast<uint32_t*>(m_pixels.data()),
                                     kWidth * 4);
    m_src =
        pixman_image_create_bits(PIXMAN_a8b8g8r8, kSide, kSide, reinterpret_cast<uint32_t*>(m_icon.data()), kSide * 4);
    if (offset != 0) {
      pixman_transform_t t;
      pixman_transform_init_translate(&t, pixman_double_to_fixed(-offset), pixman_double_to_fixed(-offset));
      pixman_image_set_transform(m_src, &t);
      pixman_image_set_filter(m_src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
      pixman_image_set_repeat(m_src, PIXMAN_REPEAT_PAD);
    }
    m_places = Placements();
  }
  ~PixmanScene() {
    pixman_image_unref(m_src);
    pixman_image_unref(m_dst);
  }
  PixmanScene(const PixmanScene&) = delete;
  PixmanScene& operator=(const PixmanScene&) = delete;

  void Draw() {
    const pixman_color_t black = {0, 0, 0, 0xffff};
    const pixman_rectangle16_t all = {0, 0, kWidth, kHeight};
    pixman_image_fill_rectangles(PIXMAN_OP_SRC, m_dst, &black, 1, &all);
    for (const Placement& p : m_places)
      pixman_image_composite32(PIXMAN_OP_OVER, m_src, nullptr, m_dst, 0, 0, 0, 0, p.x, p.y, kSide, kSide);
  }
  const Color32* Pixels() const { return m_pixels.data(); }

 private:
  std::vector<Color32> m_pixels;
  std::vector<Color32> m_icon;
  std::vector<Placement> m_places;
  pixman_image_t* m_dst = nullptr;
  pixman_image_t* m_src = nullptr;
};

// "" when the frames agree within kTolerance, else where they differ most.
std::string Compare(const Color32* a, const Color32* b) {
  int worst = 0;
  std::size_t at = 0;
  for (std::size_t i = 0; i < std::size_t(kWidth) * kHeight; ++i) {
    const int d = std::max(
        {std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b), std::abs(a[i].a - b[i].a)});
    if (d > worst) {
      worst = d;
      at = i;
    }
  }
  if (worst <= kTolerance) return "";
  return "pixels differ from pixman's by " + std::to_string(worst) + " at (" + std::to_string(at % kWidth) + ", " +
         std::to_string(at / kWidth) + ")";
}

void BM_Quads(benchmark::State& state, float offset) {
  OmbrixScene ours(offset);
  PixmanScene peer(offset);
  ours.Draw();
  peer.Draw();
  if (const std::string diff = Compare(ours.Pixels(), peer.Pixels()); !diff.empty()) {
    state.SkipWithError(diff.c_str());
    return;
  }
  double oursMs = 0, peerMs = 0;
  for (auto _ : state) {
    oursMs += bench::Milliseconds([&] { ours.Draw(); });
    peerMs += bench::Milliseconds([&] { peer.Draw(); });
    benchmark::DoNotOptimize(ours.Pixels());
    benchmark::DoNotOptimize(peer.Pixels());
  }
  const double n = double(state.iterations());
  state.counters["ombrix_ms"] = oursMs / n;
  state.counters["pixman_ms"] = peerMs / n;
  state.counters["ratio"] = oursMs / peerMs;
}
BENCHMARK_CAPTURE(BM_Quads, OneToOne, 0.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Quads, Bilinear, 0.3f)->Unit(benchmark::kMillisecond);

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
