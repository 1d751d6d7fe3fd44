// Screenshots of the example game (examples/hello, run as `make run` runs
// it, to frame 90 of its replay), measured inside that frame:
//
//   ombrix_draw_encode_ms  a screenshot of the scene drawn afresh
//                          (Display::Screenshot: bands drawn and encoded
//                          on 8 threads)
//   ombrix_draw_ms         the scene drawn afresh alone
//   ombrix_encode_ms       the same frame encoded alone (8 threads)
//   ombrix_encode1_ms      encoded on one thread
//   libpng_ms              libpng at level 1 with the Sub filter, as
//                          screenshots were written before
//
// with the ratios screenshot_ratio (draw and encode over encode alone),
// encode_ratio and encode1_ratio (ours over libpng) and size_ratio (our
// file's size over libpng's). Every encoding is decoded again with libpng
// and must give the frame's pixels, and the screenshot's drawing in bands
// must give the same bytes as the drawing of the whole frame, or the
// benchmark fails.
#include <benchmark/benchmark.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "engine/display/display.h"
#include "engine/graphics/image_codec.h"
#include "engine/graphics/png_encoder.h"
#include "engine/scene/time.h"
#include "example_run.h"

namespace {

using engine::Color32;

constexpr std::int64_t kFrame = 90;

// ---- the peer: libpng, as the engine used it ----

struct PeerState {
  std::vector<std::uint8_t>* out;
  std::jmp_buf jump;
};

void PeerError(png_structp png, png_const_charp) {
  std::longjmp(static_cast<PeerState*>(png_get_error_ptr(png))->jump, 1);
}
void PeerWarning(png_structp, png_const_charp) {}
void PeerWrite(png_structp png, png_bytep data, png_size_t size) {
  auto* state = static_cast<PeerState*>(png_get_io_ptr(png));
  state->out->insert(state->out->end(), data, data + size);
}
void PeerFlush(png_structp) {}

// RGB at level 1, every row filtered with Sub; false when libpng fails.
bool LibpngEncode(const Color32* pixels, int w, int h, std::vector<std::uint8_t>& out) {
  out.clear();
  std::vector<png_bytep> rows(static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    rows[std::size_t(y)] =
        reinterpret_cast<png_bytep>(const_cast<Color32*>(pixels + std::size_t(h - 1 - y) * std::size_t(w)));
  PeerState state{&out, {}};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, PeerError, PeerWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(state.jump)) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &state, PeerWrite, PeerFlush);
  png_set_compression_level(png, 1);
  png_set_filter(png, 0, PNG_FILTER_SUB);
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// ---- the measurement, run from a stage at the end of the frame ----

// The benchmark in progress, for the stage below; null between runs.
benchmark::State* g_state = nullptr;

// "" when the PNG decodes to the frame's colours (alpha aside).
std::string Check(const std::vector<std::uint8_t>& png, const engine::FrameBuffer& fb, const char* who) {
  try {
    const auto tex = engine::DecodeImage(png, who);
    if (tex->width() != fb.Width() || tex->height() != fb.Height()) return std::string(who) + ": wrong size";
    const std::vector<Color32>& got = tex->Pixels();
    for (std::size_t i = 0; i < got.size(); ++i) {
      const Color32 want = fb.Pixels()[i];
      if (got[i].r != want.r || got[i].g != want.g || got[i].b != want.b)
        return std::string(who) + ": pixel " + std::to_string(i) + " differs";
    }
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

void Measure() {
  benchmark::State& state = *g_state;
  g_state = nullptr;  // measured
  engine::PngEncoder parallel, single;
  engine::PngOptions eight, one;
  eight.alpha = one.alpha = false;
  eight.threads = 8;
  one.threads = 1;
  std::vector<std::uint8_t> ours, ours1, peer;
  const engine::FrameBuffer& fb = engine::Display::Pixels();
  parallel.Encode(fb.Pixels().data(), fb.Width(), fb.Height(), eight, ours);
  single.Encode(fb.Pixels().data(), fb.Width(), fb.Height(), one, ours1);
  if (!LibpngEncode(fb.Pixels().data(), fb.Width(), fb.Height(), peer)) {
    state.SkipWithError("libpng failed");
    return;
  }
  const engine::FrameBuffer whole = fb;
  std::vector<std::uint8_t> shot;
  engine::Display::Invalidate();
  engine::Display::Screenshot(shot);
  if (engine::Display::Pixels().Pixels() != whole.Pixels()) {
    state.SkipWithError("the screenshot's bands differ from the whole frame's drawing");
    return;
  }
  for (const std::string& why :
       {Check(ours, fb, "ours"), Check(ours1, fb, "ours on one thread"), Check(shot, whole, "the screenshot")})
    if (!why.empty()) {
      state.SkipWithError(why.c_str());
      return;
    }
  double drawEncode = 0, draw = 0, encode = 0, encode1 = 0, libpng = 0;
  for (auto _ : state) {
    drawEncode += bench::Milliseconds([&] {
      engine::Display::Invalidate();
      engine::Display::Screenshot(shot);
    });
    draw += bench::Milliseconds([&] {
      engine::Display::Invalidate();
      benchmark::DoNotOptimize(engine::Display::Pixels().Pixels().data());
    });
    encode += bench::Milliseconds([&] { parallel.Encode(fb.Pixels().data(), fb.Width(), fb.Height(), eight, ours); });
    encode1 += bench::Milliseconds([&] { single.Encode(fb.Pixels().data(), fb.Width(), fb.Height(), one, ours1); });
    libpng += bench::Milliseconds([&] { LibpngEncode(fb.Pixels().data(), fb.Width(), fb.Height(), peer); });
  }
  const double n = double(state.iterations());
  state.counters["ombrix_draw_encode_ms"] = drawEncode / n;
  state.counters["ombrix_draw_ms"] = draw / n;
  state.counters["ombrix_encode_ms"] = encode / n;
  state.counters["ombrix_encode1_ms"] = encode1 / n;
  state.counters["libpng_ms"] = libpng / n;
  state.counters["screenshot_ratio"] = drawEncode / encode;
  state.counters["encode_ratio"] = encode / libpng;
  state.counters["encode1_ratio"] = encode1 / libpng;
  state.counters["size_ratio"] = double(ours1.size()) / double(peer.size());
  state.counters["bytes"] = double(ours.size());
}

void BM_HelloScreenshot(benchmark::State& state) {
  g_state = &state;
  const std::string error = bench::RunExample(kFrame + 1, [] {
    if (g_state && engine::Time::FrameCount() == kFrame) Measure();
  });
  const bool measured = !g_state;
  g_state = nullptr;
  if (!error.empty())
    state.SkipWithError(error.c_str());
  else if (!measured)
    state.SkipWithError("the example ended before the measured frame");
}
// One run of the game holds every iteration.
BENCHMARK(BM_HelloScreenshot)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
