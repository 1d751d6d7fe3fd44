#include "engine/graphics/rasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using engine::Color32;
using engine::DrawParams;
using engine::FrameBuffer;
using engine::PixelRect;
using engine::Rasterizer;
using engine::RasterVertex;
using engine::TextureFilter;
using engine::TextureView;
using engine::TextureWrap;

namespace {

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kHalfWhite{255, 255, 255, 128};

RasterVertex V(float x, float y, Color32 c = kWhite, float u = 0, float v = 0) { return {x, y, u, v, c}; }

// An axis-aligned quad [x0, x1] x [y0, y1] with uv (0,0)..(1,1).
void Quad(Rasterizer& r, float x0, float y0, float x1, float y1, const DrawParams& p, Color32 c = kWhite) {
  const RasterVertex v[4] = {V(x0, y0, c, 0, 0), V(x0, y1, c, 0, 1), V(x1, y1, c, 1, 1), V(x1, y0, c, 1, 0)};
  const int idx[6] = {0, 1, 2, 2, 3, 0};
  r.DrawTriangles(v, idx, p);
}

// Pixels whose alpha is not `expected`, inside `area`, and non-zero alpha
// outside it.
int WrongCoverage(const FrameBuffer& fb, const PixelRect& area, std::uint8_t expected) {
  int wrong = 0;
  for (int y = 0; y < fb.Height(); ++y)
    for (int x = 0; x < fb.Width(); ++x) {
      const bool in = x >= area.x0 && x < area.x1 && y >= area.y0 && y < area.y1;
      if (fb.GetPixel(x, y).a != (in ? expected : 0)) ++wrong;
    }
  return wrong;
}

// A square split into a fan of triangles around `centre`, drawn half-alpha
// onto transparent black: a pixel drawn twice reads alpha 192, a gap 0.
struct FanCase {
  const char* name;
  float cx, cy;
  int boundaryPoints;  // per side
  bool alternateWinding;
};

TEST(Rasterizer, TrianglesSharingEdgesNeitherOverlapNorLeaveGaps) {
  const FanCase cases[] = {
      {"centre on a pixel centre", 10.5f, 10.5f, 2, false},
      {"centre on a pixel corner", 10.0f, 10.0f, 3, true},
      {"off-grid centre", 7.3f, 12.9f, 5, true},
      {"many thin triangles", 3.1f, 17.7f, 13, false},
  };
  for (const FanCase& c : cases) {
    SCOPED_TRACE(c.name);
    FrameBuffer fb(24, 24);
    Rasterizer r(fb);
    // The square [0.25, 20.25]^2 covers the centres of pixels 0..19 and has
    // boundary points at pixel centres, so inner edges run through centres.
    std::vector<std::pair<float, float>> ring;
    const float lo = 0.25f, hi = 20.25f;
    auto side = [&](float ax, float ay, float bx, float by) {
      for (int i = 0; i < c.boundaryPoints; ++i) {
        const float t = float(i) / float(c.boundaryPoints);
        ring.push_back({ax + (bx - ax) * t, ay + (by - ay) * t});
      }
    };
    side(lo, lo, hi, lo);
    side(hi, lo, hi, hi);
    side(hi, hi, lo, hi);
    side(lo, hi, lo, lo);
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const auto [ax, ay] = ring[i];
      const auto [bx, by] = ring[(i + 1) % ring.size()];
      if (c.alternateWinding && i % 2)
        r.DrawTriangle(V(c.cx, c.cy, kHalfWhite), V(bx, by, kHalfWhite), V(ax, ay, kHalfWhite), {});
      else
        r.DrawTriangle(V(c.cx, c.cy, kHalfWhite), V(ax, ay, kHalfWhite), V(bx, by, kHalfWhite), {});
    }
    EXPECT_EQ(WrongCoverage(fb, {0, 0, 20, 20}, 128), 0);
  }
}

TEST(Rasterizer, RandomMeshOfSharedEdgesCoversEachPixelOnce) {
  // A grid of jittered points, each cell split into two triangles along a
  // random diagonal with random winding.
  std::mt19937 rng(7);
  // Small enough that every cell stays convex.
  std::uniform_real_distribution<float> jitter(-0.2f, 0.2f);
  constexpr int n = 9;
  float px[n + 1][n + 1], py[n + 1][n + 1];
  for (int j = 0; j <= n; ++j)
    for (int i = 0; i <= n; ++i) {
      const bool border = i == 0 || j == 0 || i == n || j == n;
      px[j][i] = 2.25f + i * 4.0f + (border ? 0 : jitter(rng) * 4);
      py[j][i] = 2.25f + j * 4.0f + (border ? 0 : jitter(rng) * 4);
    }
  FrameBuffer fb(40, 40);
  Rasterizer r(fb);
  auto tri = [&](int ai, int aj, int bi, int bj, int ci, int cj) {
    RasterVertex a = V(px[aj][ai], py[aj][ai], kHalfWhite), b = V(px[bj][bi], py[bj][bi], kHalfWhite),
                 c = V(px[cj][ci], py[cj][ci], kHalfWhite);
    if (rng() % 2) std::swap(b, c);
    r.DrawTriangle(a, b, c, {});
  };
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      if (rng() % 2) {
        tri(i, j, i + 1, j, i + 1, j + 1);
        tri(i, j, i + 1, j + 1, i, j + 1);
      } else {
        tri(i, j, i + 1, j, i, j + 1);
        tri(i + 1, j, i + 1, j + 1, i, j + 1);
      }
    }
  // The outer square [2.25, 38.25]^2 holds the centres of pixels 2..37.
  EXPECT_EQ(WrongCoverage(fb, {2, 2, 38, 38}, 128), 0);
}

TEST(Rasterizer, ClipsToTheClipRectangleAndTheTarget) {
  FrameBuffer fb(16, 16);
  Rasterizer r(fb);
  DrawParams p;
  p.clip = {4, 5, 30, 9};  // reaches past the right edge of the target
  r.DrawTriangle(V(-100, -100), V(100, -100), V(0, 100), p);
  EXPECT_EQ(WrongCoverage(fb, {4, 5, 16, 9}, 255), 0);

  // Far-away vertices are clipped before rasterizing and still cover what
  // they should (up to the largest floats, where the clip's cut points must
  // land on the clip edges, not as far off as double rounding puts them);
  // off-screen, degenerate and non-finite triangles draw nothing.
  for (float far : {1e9f, 3e38f}) {
    FrameBuffer big(16, 16);
    Rasterizer rb(big);
    rb.DrawTriangle(V(-far, -far), V(far, -far), V(0, far), {});
    rb.DrawTriangle(V(far * 0.5f, far * 0.8f), V(-far * 0.4f, -far * 0.9f), V(-far * 0.8f, far * 0.85f), {});
    EXPECT_EQ(WrongCoverage(big, {0, 0, 16, 16}, 255), 0) << far;
  }

  FrameBuffer none(16, 16);
  Rasterizer rn(none);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  rn.DrawTriangle(V(20, 20), V(30, 20), V(25, 30), {});
  rn.DrawTriangle(V(-20, 2), V(-1, 2), V(-5, 12), {});
  rn.DrawTriangle(V(1, 1), V(8, 8), V(15, 15), {});
  rn.DrawTriangle(V(nan, 1), V(8, 1), V(4, 9), {});
  rn.DrawTriangle(V(0, 0), V(8, 0), V(4, std::numeric_limits<float>::infinity()), {});
  EXPECT_EQ(WrongCoverage(none, {}, 0), 0);

  // A bad index refuses its triangle alone.
  const RasterVertex v[3] = {V(0, 0), V(16, 0), V(0, 16)};
  const int idx[7] = {0, 1, 3, 0, 1, 2, 1};
  EXPECT_EQ(rn.DrawTriangles(v, idx, {}), 1);
  EXPECT_EQ(none.GetPixel(1, 1), kWhite);
}

TEST(Rasterizer, BlendsTexelTimesVertexColourOverTheTarget) {
  struct Case {
    const char* name;
    Color32 dst, texel, vertex, expected;
  };
  const Case cases[] = {
      {"opaque replaces", {10, 20, 30, 40}, {200, 100, 50, 255}, kWhite, {200, 100, 50, 255}},
      {"tint multiplies", {0, 0, 0, 255}, {200, 100, 50, 255}, {128, 255, 0, 255}, {100, 100, 0, 255}},
      {"half over opaque blue", {0, 0, 255, 255}, {255, 0, 0, 255}, {255, 255, 255, 128}, {128, 0, 127, 255}},
      {"half over transparent", {0, 0, 0, 0}, {255, 255, 255, 128}, kWhite, {128, 128, 128, 128}},
      {"alpha of texel and vertex multiply",
       {0, 0, 0, 0},
       {255, 255, 255, 128},
       {255, 255, 255, 128},
       {64, 64, 64, 64}},
      {"transparent leaves the target", {1, 2, 3, 4}, {255, 0, 0, 0}, kWhite, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameBuffer fb(4, 4, c.dst);
    Rasterizer r(fb);
    DrawParams p;
    p.texture = {&c.texel, 1, 1, TextureFilter::Bilinear, TextureWrap::Clamp, c.texel.a == 255};
    Quad(r, 0, 0, 4, 4, p, c.vertex);
    EXPECT_EQ(fb.GetPixel(2, 1), c.expected);
  }
}

TEST(Rasterizer, InterpolatesVertexColours) {
  FrameBuffer fb(64, 1);
  Rasterizer r(fb);
  const RasterVertex v[4] = {V(0, 0, {255, 0, 0, 255}), V(0, 1, {255, 0, 0, 255}), V(64, 1, {0, 0, 255, 255}),
                             V(64, 0, {0, 0, 255, 255})};
  const int idx[6] = {0, 1, 2, 2, 3, 0};
  r.DrawTriangles(v, idx, {});
  // Pixel 31's centre lies at 31.5 / 64 of the way.
  EXPECT_NEAR(fb.GetPixel(31, 0).r, 255 * (1 - 31.5 / 64), 1);
  EXPECT_NEAR(fb.GetPixel(31, 0).b, 255 * 31.5 / 64, 1);
  EXPECT_NEAR(fb.GetPixel(0, 0).r, 253, 1);
  EXPECT_NEAR(fb.GetPixel(63, 0).b, 253, 1);
}

TEST(Rasterizer, PointAndBilinearSampling) {
  // Two texels, black and white, stretched over 8 pixels.
  const Color32 tex[2] = {{0, 0, 0, 255}, {255, 255, 255, 255}};
  auto row = [&](TextureFilter filter, TextureWrap wrap, float u1) {
    FrameBuffer fb(8, 1);
    Rasterizer r(fb);
    DrawParams p;
    p.texture = {tex, 2, 1, filter, wrap, true};
    const RasterVertex v[4] = {V(0, 0, kWhite, 0, 0), V(0, 1, kWhite, 0, 1), V(8, 1, kWhite, u1, 1),
                               V(8, 0, kWhite, u1, 0)};
    const int idx[6] = {0, 1, 2, 2, 3, 0};
    r.DrawTriangles(v, idx, p);
    std::vector<int> reds;
    for (int x = 0; x < 8; ++x) reds.push_back(fb.GetPixel(x, 0).r);
    return reds;
  };
  EXPECT_EQ(row(TextureFilter::Point, TextureWrap::Clamp, 1), (std::vector<int>{0, 0, 0, 0, 255, 255, 255, 255}));
  EXPECT_EQ(row(TextureFilter::Point, TextureWrap::Repeat, 2), (std::vector<int>{0, 0, 255, 255, 0, 0, 255, 255}));
  // Bilinear: texel centres at u = 0.25 and 0.75 (pixels 1.5 and 5.5),
  // clamped beyond them; pixel 3's centre is 3/8 of the way from black.
  const std::vector<int> bilinear = row(TextureFilter::Bilinear, TextureWrap::Clamp, 1);
  EXPECT_EQ(bilinear[0], 0);
  EXPECT_EQ(bilinear[1], 0);
  EXPECT_NEAR(bilinear[3], 96, 1);
  EXPECT_NEAR(bilinear[4], 159, 1);
  EXPECT_EQ(bilinear[6], 255);
  EXPECT_EQ(bilinear[7], 255);
  // Repeating bilinear blends across the seam: pixel 0 lies between the
  // last texel (white) and the first (black).
  EXPECT_NEAR(row(TextureFilter::Bilinear, TextureWrap::Repeat, 1)[0], 96, 1);
}

TEST(Rasterizer, OneToOneMappingReadsTexelsExactly) {
  // A 1:1 quad at an integer position reproduces the texture for either
  // filter; shifted by half a pixel, bilinear filtering mixes neighbours.
  std::mt19937 rng(3);
  std::vector<Color32> tex(16 * 8);
  for (Color32& c : tex) c = Color32(std::uint8_t(rng()), std::uint8_t(rng()), std::uint8_t(rng()), 255);
  for (TextureFilter filter : {TextureFilter::Point, TextureFilter::Bilinear}) {
    FrameBuffer fb(32, 32);
    Rasterizer r(fb);
    DrawParams p;
    p.texture = {tex.data(), 16, 8, filter, TextureWrap::Clamp, true};
    Quad(r, 5, 7, 21, 15, p);
    int wrong = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x) wrong += fb.GetPixel(5 + x, 7 + y) != tex[y * 16 + x];
    EXPECT_EQ(wrong, 0);
  }
  FrameBuffer fb(32, 32);
  Rasterizer r(fb);
  DrawParams p;
  p.texture = {tex.data(), 16, 8, TextureFilter::Bilinear, TextureWrap::Clamp, true};
  Quad(r, 5.5f, 7, 21.5f, 15, p);
  const Color32 a = tex[2 * 16 + 3], b = tex[2 * 16 + 4], got = fb.GetPixel(9, 9);
  EXPECT_NEAR(got.r, (a.r + b.r) / 2.0, 1);
  EXPECT_NEAR(got.g, (a.g + b.g) / 2.0, 1);
}

TEST(Rasterizer, GreyPowerMovesTowardsLuminance) {
  const Color32 red{255, 0, 0, 255};
  for (float power : {0.0f, 0.5f, 1.0f}) {
    FrameBuffer fb(2, 2);
    Rasterizer r(fb);
    DrawParams p;
    p.grayPower = power;
    Quad(r, 0, 0, 2, 2, p, red);
    const double lum = 0.299 * 255;
    const Color32 got = fb.GetPixel(0, 0);
    EXPECT_NEAR(got.r, 255 + (lum - 255) * power, 1) << power;
    EXPECT_NEAR(got.g, lum * power, 1) << power;
    EXPECT_EQ(got.a, 255);
  }
}

// An axis-aligned quad draws as one rectangle: the same pixels and (within
// rounding) colours as its two triangles drawn one by one, for any corner it starts at,
// either winding, any offset, scale, filter, wrap and clip.
TEST(Rasterizer, RectangleQuadsDrawAsTheirTwoTriangles) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-6, 40), size(0.5f, 30), uv(-1.5f, 2.5f);
  std::vector<Color32> tex(9 * 5);
  for (Color32& c : tex)
    c = Color32(std::uint8_t(rng()), std::uint8_t(rng()), std::uint8_t(rng()), std::uint8_t(rng()));
  // A texture of one colour, and one of one colour but a corner texel: a
  // rectangle whose samples read only the one colour is drawn as a fill.
  std::vector<Color32> flat(9 * 5, Color32(40, 90, 160, 180)), patched(flat);
  patched.back() = Color32(255, 0, 0, 255);
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    const bool snapped = round % 3 == 0, oneToOne = round % 4 < 2;
    float x0 = pos(rng), y0 = pos(rng);
    if (snapped) {
      x0 = std::round(x0);
      y0 = std::round(y0);
    }
    const float x1 = x0 + (oneToOne ? 9 : size(rng)), y1 = y0 + (oneToOne ? 5 : size(rng));
    const float u0 = oneToOne ? 0 : uv(rng), v0 = oneToOne ? 0 : uv(rng);
    const float u1 = oneToOne ? 1 : uv(rng), v1 = oneToOne ? 1 : uv(rng);
    const Color32 tint = round % 5 == 0 ? kWhite : Color32(200, 255, 90, std::uint8_t(rng()));
    RasterVertex corners[4] = {V(x0, y0, tint, u0, v0), V(x0, y1, tint, u0, v1), V(x1, y1, tint, u1, v1),
                               V(x1, y0, tint, u1, v0)};
    if (round % 2) std::swap(corners[1], corners[3]);
    const int start = int(rng() % 4);
    RasterVertex v[4];
    for (int k = 0; k < 4; ++k) v[k] = corners[(start + k) % 4];
    DrawParams p;
    const int kind = (round / 3) % 4;
    p.texture = {kind == 0   ? flat.data()
                 : kind == 1 ? patched.data()
                             : tex.data(),
                 9,
                 5,
                 round % 7 == 0 ? TextureFilter::Point : TextureFilter::Bilinear,
                 round % 3 == 1 ? TextureWrap::Repeat : TextureWrap::Clamp,
                 false,
                 round % 6 == 0};
    if (round % 8 == 0) p.clip = {3, 2, 30, 25};
    FrameBuffer quad(48, 48, {10, 20, 30, 255}), pair(48, 48, {10, 20, 30, 255});
    Rasterizer rq(quad), rp(pair);
    const int idx[6] = {0, 1, 2, 2, 3, 0};
    rq.DrawTriangles(v, idx, p);
    rp.DrawTriangle(v[0], v[1], v[2], p);
    rp.DrawTriangle(v[2], v[3], v[0], p);
    // The same quad as a triangle list, with its shared corners repeated,
    // draws as the rectangle too.
    FrameBuffer list(48, 48, {10, 20, 30, 255});
    const RasterVertex listed[6] = {v[0], v[1], v[2], v[2], v[3], v[0]};
    const int sequence[6] = {0, 1, 2, 3, 4, 5};
    Rasterizer(list).DrawTriangles(listed, sequence, p);
    EXPECT_EQ(list.Pixels(), quad.Pixels());
    int worst = 0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x) {
        const Color32 a = quad.GetPixel(x, y), b = pair.GetPixel(x, y);
        worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
      }
    // Texture coordinates are fitted through other corners, which can move
    // a sample by a rounding step of its weight; an enlarged rectangle
    // mixes along its rows before down them, which rounds once more.
    EXPECT_LE(worst, 2);
  }
}

// Clears the rasterizer holds back give the pixels of clears written at
// once, whatever is drawn next: opaque rectangles over all or part of them,
// translucent ones, triangles, a second clear over all or part of the
// first, or nothing.
TEST(Rasterizer, HeldBackClearsGiveThePixelsOfClearsWrittenAtOnce) {
  struct Step {
    enum Kind { Clear, OpaqueQuad, TranslucentQuad, Triangle } kind;
    PixelRect area;
  };
  const PixelRect all{0, 0, 12, 10}, part{2, 3, 9, 8};
  const std::vector<std::vector<Step>> cases = {
      {{Step::Clear, all}, {Step::OpaqueQuad, all}},
      {{Step::Clear, all}, {Step::OpaqueQuad, {-5, -5, 20, 20}}},
      {{Step::Clear, all}, {Step::OpaqueQuad, part}},
      {{Step::Clear, part}, {Step::OpaqueQuad, all}, {Step::TranslucentQuad, part}},
      {{Step::Clear, all}, {Step::TranslucentQuad, all}},
      {{Step::Clear, all}, {Step::Triangle, all}},
      {{Step::Clear, all}, {Step::Clear, all}, {Step::OpaqueQuad, part}},
      {{Step::Clear, all}, {Step::Clear, part}, {Step::OpaqueQuad, part}},
      {{Step::Clear, part}, {Step::Clear, all}},
      {{Step::Clear, all}},
  };
  for (std::size_t k = 0; k < cases.size(); ++k) {
    SCOPED_TRACE(k);
    FrameBuffer lazy(12, 10, {9, 9, 9, 255}), eager(lazy);
    {
      Rasterizer rl(lazy), re(eager);
      int clears = 0;
      for (const Step& step : cases[k]) {
        const Color32 fill(std::uint8_t(40 + 60 * clears), 100, 30, 255);
        const Color32 colour = step.kind == Step::OpaqueQuad ? Color32(200, 50, 60, 255) : kHalfWhite;
        const PixelRect& r = step.area;
        switch (step.kind) {
          case Step::Clear:
            rl.Clear(fill, r);
            eager.Clear(fill, r);
            ++clears;
            break;
          case Step::OpaqueQuad:
          case Step::TranslucentQuad:
            for (Rasterizer* raster : {&rl, &re})
              Quad(*raster, float(r.x0), float(r.y0), float(r.x1), float(r.y1), {}, colour);
            break;
          case Step::Triangle:
            for (Rasterizer* raster : {&rl, &re})
              raster->DrawTriangle(V(float(r.x0), float(r.y0), colour), V(float(r.x1), float(r.y0), colour),
                                   V(float(r.x0), float(r.y1), colour), {});
            break;
        }
      }
    }  // the held-back clear is written as the rasterizer goes
    EXPECT_EQ(lazy.Pixels(), eager.Pixels());
  }
}

TEST(Rasterizer, PremultipliedTexturesFilterWithoutDarkFringes) {
  // Opaque white beside transparent black, stretched over 8 pixels and
  // drawn over white: weighed by coverage, the blend stays white; straight
  // colours mix in the transparent texel's black.
  const Color32 straight[2] = {{255, 255, 255, 255}, {0, 0, 0, 0}};
  auto draw = [&](bool premultiplied) {
    FrameBuffer fb(8, 1, kWhite);
    Rasterizer r(fb);
    DrawParams p;
    p.texture = {straight, 2, 1, TextureFilter::Bilinear, TextureWrap::Clamp, false, premultiplied};
    Quad(r, 0, 0, 8, 1, p);
    return fb.GetPixel(3, 0);
  };
  EXPECT_EQ(draw(true), kWhite);
  EXPECT_LT(draw(false).r, 230);
}

}  // namespace

TEST(Rasterizer, TextureCoordinatesFarOffOrNotFiniteStayOnTheTexture) {
  // Black and white texels; every vertex of a 4x2 quad gets the same u.
  // Non-finite coordinates draw nothing (like non-finite positions); huge
  // ones read the edge texel when clamped and some texel when repeated.
  const Color32 tex[2] = {{0, 0, 0, 255}, {255, 255, 255, 255}};
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    float u, v;
    int red;  // expected red of every pixel when clamped; -1 = nothing drawn
  };
  const Case cases[] = {{nan, 0.5f, -1},    {0.5f, nan, -1},   {inf, 0.5f, -1},   {-inf, 0.5f, -1},
                        {1e30f, 0.5f, 255}, {-1e30f, 0.5f, 0}, {3e9f, -3e9f, 255}};
  for (TextureFilter filter : {TextureFilter::Point, TextureFilter::Bilinear})
    for (TextureWrap wrap : {TextureWrap::Clamp, TextureWrap::Repeat})
      for (const Case& c : cases) {
        FrameBuffer fb(4, 2);
        Rasterizer r(fb);
        DrawParams p;
        p.texture = {tex, 2, 1, filter, wrap, true};
        const RasterVertex v[4] = {V(0, 0, kWhite, c.u, c.v), V(0, 2, kWhite, c.u, c.v), V(4, 2, kWhite, c.u, c.v),
                                   V(4, 0, kWhite, c.u, c.v)};
        const int idx[6] = {0, 1, 2, 2, 3, 0};
        r.DrawTriangles(v, idx, p);
        for (int y = 0; y < 2; ++y)
          for (int x = 0; x < 4; ++x) {
            const Color32 got = fb.GetPixel(x, y);
            SCOPED_TRACE(::testing::Message() << "u " << c.u << " v " << c.v << " filter " << int(filter) << " wrap "
                                              << int(wrap) << " pixel " << x << "," << y);
            if (c.red < 0)
              EXPECT_EQ(got.a, 0);
            else if (wrap == TextureWrap::Clamp)
              EXPECT_EQ(got, Color32(std::uint8_t(c.red), std::uint8_t(c.red), std::uint8_t(c.red), 255));
            else
              EXPECT_EQ(got.a, 255);
          }
      }
}
