/*
 * Checks the pixel-span kernels against plain per-pixel arithmetic written out here, and demands
 * exact equality. Seeded random rows go through a kernel into one copy of the destination and
 * through the formula into a second, and the two copies are then compared whole. The bilinear test
 * instead holds the run sampler to the single-sample function, then pins that function to a fixed
 * order of blends.
 */
#include "engine/graphics/span_kernels.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace spans = engine::spans;
using engine::Color32;

namespace {

// Adding 127 before dividing rounds to nearest, and as 255 is odd no tie can occur: 127 gives 254
// / 255 = 0 and 128 gives 255 / 255 = 1.
std::uint8_t Div255(std::uint32_t x) { return static_cast<std::uint8_t>((x + 127) / 255); }

// Rounded to nearest, as the kernels promise (x * 255 never lands on .5).
std::uint8_t Scaled(std::uint32_t v, std::uint32_t by) { return static_cast<std::uint8_t>((v * by * 2 + 255) / 510); }

// The weight is out of 256 and the 128 rounds halves up. Weight 0 returns a exactly, but 255 stops
// short of b: from 0 to 255 it gives (65025 + 128) >> 8 = 254.
std::uint8_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  return static_cast<std::uint8_t>((a * (256 - w) + b * w + 128) >> 8);
}

Color32 Lerp(Color32 a, Color32 b, std::uint32_t w) {
  return {Lerp(a.r, b.r, w), Lerp(a.g, b.g, w), Lerp(a.b, b.b, w), Lerp(a.a, b.a, w)};
}

// Premultiplied pixels, with runs of opaque and clear ones so that the
// kernels' shortcuts for whole groups are taken too.
std::vector<Color32> Pixels(std::mt19937& rng, std::size_t n) {
  std::vector<Color32> out(n);
  // One draw decides the alpha of the whole row: 0 leaves it random, 1 makes it opaque, 2 clears
  // the first half.
  const int run = int(rng() % 3);
  for (std::size_t i = 0; i < n; ++i) {
    std::uint8_t a = std::uint8_t(rng());
    if (run == 1) a = 255;
    if (run == 2 && i < n / 2) a = 0;
    // Scaling by alpha keeps a channel at or below it, so s + Div255(d * (255 - alpha)) in the
    // Over formula is at most 255 and can't wrap in a byte.
    auto ch = [&] { return Scaled(std::uint8_t(rng()), a); };
    out[i] = Color32(ch(), ch(), ch(), a);
  }
  return out;
}

// Every length from 0 to 40 runs the vector groups (four and eight
// pixels) and every tail, at offsets that leave the pointers unaligned.
TEST(SpanKernels, MatchThePlainFormulaAtEveryLengthAndOffset) {
  std::mt19937 rng(11);
  for (int n = 0; n <= 40; ++n)
    for (int offset : {0, 1, 3}) {
      SCOPED_TRACE(::testing::Message() << "n " << n << " offset " << offset);
      // Four spare pixels make room for the largest offset, 3, and leave at least one behind the
      // span. LerpNeighbours also reads the pixel just past its span.
      const std::vector<Color32> src = Pixels(rng, n + 4), dst = Pixels(rng, n + 4), next = Pixels(rng, n + 5);
      auto over = [](Color32 s, Color32 d) {
        const std::uint32_t ia = 255 - s.a;
        return Color32(std::uint8_t(s.r + Div255(d.r * ia)), std::uint8_t(s.g + Div255(d.g * ia)),
                       std::uint8_t(s.b + Div255(d.b * ia)), std::uint8_t(s.a + Div255(d.a * ia)));
      };
      // Both copies start as dst and are compared in full, so a kernel that writes before the
      // offset or past n pixels fails too.
      std::vector<Color32> got(dst), want(dst);
      spans::Over(got.data() + offset, src.data() + offset, n);
      for (int i = offset; i < offset + n; ++i) want[i] = over(src[i], dst[i]);
      EXPECT_EQ(got, want) << "Over";

      const Color32 one = src[std::size_t(offset)];
      got = dst;
      want = dst;
      spans::OverColor(got.data() + offset, one, n);
      for (int i = offset; i < offset + n; ++i) want[i] = over(one, dst[i]);
      EXPECT_EQ(got, want) << "OverColor";

      const Color32 c(200, 13, 255, 77);
      got = dst;
      want = dst;
      spans::Modulate(got.data() + offset, src.data() + offset, n, c);
      for (int i = offset; i < offset + n; ++i)
        want[i] =
            Color32(Div255(src[i].r * c.r), Div255(src[i].g * c.g), Div255(src[i].b * c.b), Div255(src[i].a * c.a));
      EXPECT_EQ(got, want) << "Modulate";

      for (unsigned power : {0u, 1u, 77u, 128u, 255u, 256u}) {
        got = dst;
        want = dst;
        spans::Gray(got.data() + offset, n, power);
        for (int i = offset; i < offset + n; ++i) {
          const Color32 c = dst[i];
          const int lum = (19595 * c.r + 38470 * c.g + 7471 * c.b + 32768) >> 16, p = int(power);
          // The arithmetic is signed because lum - v can be negative: v 200, lum 100 and power 128
          // give -12672 >> 8 = -50, so 150. Power 256 lands on lum itself.
          auto ch = [&](int v) { return std::uint8_t(v + (((lum - v) * p + 128) >> 8)); };
          want[i] = Color32(ch(c.r), ch(c.g), ch(c.b), c.a);
        }
        EXPECT_EQ(got, want) << "Gray " << power;
      }

      // Steps that enlarge, keep and shrink, from a point inside a texel.
      for (const std::int64_t du : {std::int64_t{21000}, std::int64_t{65536}, std::int64_t{90000}}) {
        got = dst;
        want = dst;
        std::vector<Color32> row(std::size_t(n) * 2 + 4);
        for (std::size_t k = 0; k < row.size(); ++k) row[k] = next[k % next.size()];
        const std::int64_t u0 = 12345;
        spans::LerpAlong(got.data() + offset, n, row.data(), u0, du);
        for (int i = 0; i < n; ++i) {
          // Positions have 16 fractional bits, and the top eight of them are the weight: 12345 is
          // texel 0 with weight 48.
          const std::int64_t u = u0 + du * i;
          const Color32 a = row[std::size_t(u >> 16)], b = row[std::size_t(u >> 16) + 1];
          want[std::size_t(offset + i)] = Lerp(a, b, std::uint32_t((u >> 8) & 255));
        }
        EXPECT_EQ(got, want) << "LerpAlong " << du;
      }

      got = dst;
      want = dst;
      spans::Premultiply(got.data() + offset, next.data() + offset, std::size_t(n));
      for (int i = offset; i < offset + n; ++i) {
        const Color32 t = next[i];
        want[i] = Color32(Div255(t.r * t.a), Div255(t.g * t.a), Div255(t.b * t.a), t.a);
      }
      EXPECT_EQ(got, want) << "Premultiply";

      for (unsigned w : {0u, 1u, 77u, 255u}) {
        got = dst;
        want = dst;
        spans::LerpRows(got.data() + offset, src.data() + offset, next.data() + offset, n, w);
        for (int i = offset; i < offset + n; ++i) want[i] = Lerp(src[i], next[i], w);
        EXPECT_EQ(got, want) << "LerpRows " << w;
        got = dst;
        want = dst;
        spans::LerpNeighbours(got.data() + offset, next.data() + offset, n, w);
        for (int i = offset; i < offset + n; ++i) want[i] = Lerp(next[i], next[i + 1], w);
        EXPECT_EQ(got, want) << "LerpNeighbours " << w;
      }
    }
}

TEST(SpanKernels, BilinearAlongSamplesEachPixelAsTheSingleSample) {
  std::mt19937 rng(5);
  constexpr int kSide = 64;
  const std::vector<Color32> tex = Pixels(rng, kSide * kSide);
  struct Case {
    std::int64_t du, dv;
    std::ptrdiff_t below;  // one row on, or the same row (clamped at an edge)
  };
  for (const Case& c : {Case{65536, 0, kSide}, Case{40000, 0, 0}, Case{150001, 0, kSide}, Case{-30000, 41000, kSide},
                        Case{47000, 47000, kSide}}) {
    const int n = 40;
    // Stepping left starts at column 61 and is at column 43 after 39 steps, so it stays inside the
    // row.
    const std::int64_t u0 = c.du < 0 ? (61LL << 16) : 12345, v0 = 70000;
    std::vector<Color32> got(n);
    spans::BilinearAlong(got.data(), n, tex.data(), kSide, c.below, u0, v0, c.du, c.dv);
    for (int i = 0; i < n; ++i) {
      const std::int64_t u = u0 + c.du * i, v = v0 + c.dv * i;
      const Color32* a = tex.data() + (v >> 16) * kSide + (u >> 16);
      EXPECT_EQ(got[i], spans::Bilinear(a[0], a[1], a[c.below], a[c.below + 1], unsigned((u >> 8) & 255),
                                        unsigned((v >> 8) & 255)))
          << "du " << c.du << " dv " << c.dv << " pixel " << i;
    }
  }
  // Rows first, then along the row, each step rounded.
  const Color32 a0(0, 0, 0, 0), a1(255, 255, 255, 255), b0(255, 0, 0, 255), b1(0, 255, 0, 255);
  // The row blends give (64, 0, 0, 64) and (191, 255, 191, 255); halfway between them is (128,
  // 128, 96, 160).
  EXPECT_EQ(spans::Bilinear(a0, a1, b0, b1, 128, 64), Lerp(Lerp(a0, b0, 64), Lerp(a1, b1, 64), 128));
}

}  // namespace
