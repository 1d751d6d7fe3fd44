#include "engine/graphics/rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// Sub-pixel precision of snapped positions: 1/256 pixel.
constexpr std::int64_t kSub = 256;
constexpr std::int64_t kHalf = kSub / 2;
// Positions beyond this many pixels from the origin are clipped to the draw
// area first, which keeps the fixed-point edge functions inside 64 bits.
constexpr float kGuard = 1 << 20;
// Texture coordinates in texels carry 16 fraction bits while stepped.
constexpr int kFrac = 16;
constexpr std::int64_t kFracOne = std::int64_t{1} << kFrac;
// How far from a texel centre a 1:1 mapping may stray and still be read as
// a plain copy: below what an 8-bit bilinear weight can show.
constexpr double kCopyTolerance = 1.0 / 1024;
// Texel coordinates are held within this many texels of the origin, so that
// they keep inside 64 bits with their kFrac fraction bits (further out a
// float cannot tell neighbouring texels apart anyway).
constexpr double kMaxTexel = double(1 << 30);

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {  // b > 0
  std::int64_t q = a / b;
  if (a % b != 0 && a < 0) --q;
  return q;
}
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }

// Rounded x / 255 for x in [0, 255 * 255].
inline std::uint32_t Div255(std::uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

inline int Wrap(std::int64_t i, int size, TextureWrap wrap) {
  if (wrap == TextureWrap::Repeat) {
    std::int64_t m = i % size;
    return static_cast<int>(m < 0 ? m + size : m);
  }
  return static_cast<int>(i < 0 ? 0 : (i >= size ? size - 1 : i));
}

// Kernels over two RGBA pixels at a time, widened to eight 16-bit lanes
// (GCC and Clang vector extensions: plain SSE2/NEON code).
using U8x8 = std::uint8_t __attribute__((vector_size(8)));
using U16x8 = std::uint16_t __attribute__((vector_size(16)));

inline U16x8 Load2(const Color32* p) {
  U8x8 b;
  std::memcpy(&b, p, sizeof b);
  return __builtin_convertvector(b, U16x8);
}
inline void Store2(Color32* p, U16x8 v) {
  const U8x8 b = __builtin_convertvector(v, U8x8);
  std::memcpy(static_cast<void*>(p), &b, sizeof b);
}
// Rounded x / 255 per lane for x in [0, 255 * 255].
inline U16x8 Div255(U16x8 x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}
inline U16x8 Alphas(U16x8 v) { return __builtin_shufflevector(v, v, 3, 3, 3, 3, 7, 7, 7, 7); }
constexpr U16x8 kAlphaLanes = {0, 0, 0, 255, 0, 0, 0, 255};
using U8x4 = std::uint8_t __attribute__((vector_size(4)));
using U16x4 = std::uint16_t __attribute__((vector_size(8)));
inline U16x4 Load1(const Color32* p) {
  U8x4 b;
  std::memcpy(&b, p, sizeof b);
  return __builtin_convertvector(b, U16x4);
}

// Blends n source pixels over n target pixels (see rasterizer.h). The
// source's alpha lane counts as 255, which turns the colour formula into
// a + dst.a * (1 - a) for alpha.
void BlendSpan(Color32* __restrict dst, const Color32* __restrict src, int n) {
  int i = 0;
#if defined(__SSE2__)
  // Four pixels at a time in SSE2 (every x86-64 has it).
  const __m128i zero = _mm_setzero_si128(), lanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i c255 = _mm_set1_epi16(255), c128 = _mm_set1_epi16(128);
  auto blend = [&](__m128i s, __m128i d) {
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    __m128i x = _mm_add_epi16(_mm_mullo_epi16(_mm_or_si128(s, lanes), a), _mm_mullo_epi16(d, _mm_sub_epi16(c255, a)));
    x = _mm_add_epi16(x, c128);
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
  };
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i lo = blend(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = blend(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i + 2 <= n; i += 2) {
    const U16x8 s = Load2(src + i), d = Load2(dst + i);
    const U16x8 a = Alphas(s);
    Store2(dst + i, Div255((s | kAlphaLanes) * a + d * (255 - a)));
  }
  for (; i < n; ++i) {
    const std::uint32_t a = src[i].a, ia = 255 - a;
    Color32& d = dst[i];
    d = Color32(std::uint8_t(Div255(src[i].r * a + d.r * ia)), std::uint8_t(Div255(src[i].g * a + d.g * ia)),
                std::uint8_t(Div255(src[i].b * a + d.b * ia)), std::uint8_t(Div255(255 * a + d.a * ia)));
  }
}

// out = texel * colour, one colour for the span.
void ModulateSpan(Color32* out, const Color32* src, int n, Color32 c) {
  const U16x8 col = {c.r, c.g, c.b, c.a, c.r, c.g, c.b, c.a};
  int i = 0;
  for (; i + 2 <= n; i += 2) Store2(out + i, Div255(Load2(src + i) * col));
  for (; i < n; ++i)
    out[i] = Color32(std::uint8_t(Div255(src[i].r * c.r)), std::uint8_t(Div255(src[i].g * c.g)),
                     std::uint8_t(Div255(src[i].b * c.b)), std::uint8_t(Div255(src[i].a * c.a)));
}

void GraySpan(Color32* px, int n, float power) {
  const int p = static_cast<int>(std::lround(std::clamp(power, 0.0f, 1.0f) * 256));
  for (int i = 0; i < n; ++i) {
    Color32& c = px[i];
    const int lum = (19595 * c.r + 38470 * c.g + 7471 * c.b + 32768) >> 16;
    c.r = static_cast<std::uint8_t>(c.r + (((lum - c.r) * p + 128) >> 8));
    c.g = static_cast<std::uint8_t>(c.g + (((lum - c.g) * p + 128) >> 8));
    c.b = static_cast<std::uint8_t>(c.b + (((lum - c.b) * p + 128) >> 8));
  }
}

// Bilinear samples along a span: U, V are texel coordinates of the first
// pixel centre (kFrac fraction bits), stepped by dU, dV. Without kWrap every
// sample and its neighbours must lie on the texture.
template <bool kWrap>
void BilinearSpan(Color32* out, int n, const TextureView& tex, std::int64_t U, std::int64_t V, std::int64_t dU,
                  std::int64_t dV) {
  const int w = tex.width, h = tex.height;
  const Color32* px = tex.pixels;
  for (int i = 0; i < n; ++i, U += dU, V += dV) {
    const std::int64_t ub = U - kFracOne / 2, vb = V - kFracOne / 2;
    const std::int64_t iu = ub >> kFrac, iv = vb >> kFrac;
    const std::uint32_t fu = std::uint32_t(ub >> (kFrac - 8)) & 255, fv = std::uint32_t(vb >> (kFrac - 8)) & 255;
    std::size_t xa, xb, ra, rb;
    if constexpr (kWrap) {
      xa = Wrap(iu, w, tex.wrap);
      xb = Wrap(iu + 1, w, tex.wrap);
      ra = std::size_t(Wrap(iv, h, tex.wrap)) * w;
      rb = std::size_t(Wrap(iv + 1, h, tex.wrap)) * w;
    } else {
      xa = std::size_t(iu);
      xb = xa + 1;
      ra = std::size_t(iv) * w;
      rb = ra + w;
    }
    const U16x8 top = __builtin_shufflevector(Load1(px + ra + xa), Load1(px + ra + xb), 0, 1, 2, 3, 4, 5, 6, 7);
    const U16x8 bottom = __builtin_shufflevector(Load1(px + rb + xa), Load1(px + rb + xb), 0, 1, 2, 3, 4, 5, 6, 7);
    // Vertical then horizontal, 8-bit weights, rounded.
    const U16x8 col = (top * std::uint16_t(256 - fv) + bottom * std::uint16_t(fv) + 128) >> 8;
    const std::uint16_t wa = std::uint16_t(256 - fu), wb = std::uint16_t(fu);
    const U16x8 mixed = (col * (U16x8){wa, wa, wa, wa, wb, wb, wb, wb});
    const U16x4 sum =
        (__builtin_shufflevector(mixed, mixed, 0, 1, 2, 3) + __builtin_shufflevector(mixed, mixed, 4, 5, 6, 7) + 128) >>
        8;
    const U8x4 b = __builtin_convertvector(sum, U8x4);
    std::memcpy(static_cast<void*>(out + i), &b, sizeof b);
  }
}

// Point samples along a span, stepped as for BilinearSpan.
void PointSpan(Color32* out, int n, const TextureView& tex, std::int64_t U, std::int64_t V, std::int64_t dU,
               std::int64_t dV) {
  const int w = tex.width, h = tex.height;
  const Color32* px = tex.pixels;
  for (int i = 0; i < n; ++i, U += dU, V += dV)
    out[i] = px[std::size_t(Wrap(V >> kFrac, h, tex.wrap)) * w + Wrap(U >> kFrac, w, tex.wrap)];
}

// Samples along a span whose first pixel centre lies at texel coordinates
// (u, v), stepped by (du, dv) per pixel.
void SampleSpan(Color32* out, int n, const TextureView& tex, double u, double v, double du, double dv) {
  const std::int64_t U = std::llround(u * kFracOne), V = std::llround(v * kFracOne);
  const std::int64_t dU = std::llround(du * kFracOne), dV = std::llround(dv * kFracOne);
  if (tex.filter == TextureFilter::Point) {
    PointSpan(out, n, tex, U, V, dU, dV);
    return;
  }
  // Without wrapping or clamping for the whole span, the plain loop.
  const int w = tex.width, h = tex.height;
  const std::int64_t ue = U + dU * (n - 1), ve = V + dV * (n - 1), half = kFracOne / 2;
  const bool inside = std::min(U, ue) - half >= 0 && ((std::max(U, ue) - half) >> kFrac) + 1 < w &&
                      std::min(V, ve) - half >= 0 && ((std::max(V, ve) - half) >> kFrac) + 1 < h;
  if (inside)
    BilinearSpan<false>(out, n, tex, U, V, dU, dV);
  else
    BilinearSpan<true>(out, n, tex, U, V, dU, dV);
}

// The texels of a 1:1 mapping for n pixels from texel (col, row): straight
// from the texture row where the span lies on it, else gathered into
// `scratch` with the texture's wrap mode.
const Color32* CopiedTexels(const TextureView& tex, std::int64_t col, std::int64_t row, int n, Color32* scratch) {
  if (tex.wrap == TextureWrap::Repeat) {
    row = Wrap(row, tex.height, TextureWrap::Repeat);
    const std::int64_t wrapped = Wrap(col, tex.width, TextureWrap::Repeat);
    if (wrapped + n <= tex.width) col = wrapped;
  }
  if (row >= 0 && row < tex.height && col >= 0 && col + n <= tex.width) return tex.pixels + row * tex.width + col;
  for (int i = 0; i < n; ++i)
    scratch[i] =
        tex.pixels[std::size_t(Wrap(row, tex.height, tex.wrap)) * tex.width + Wrap(col + i, tex.width, tex.wrap)];
  return scratch;
}

// out = texel * colour with the colour interpolated along the span: c holds
// the first pixel's channels and d their step per pixel (kFrac fraction
// bits). Without texels, white.
void GradientSpan(Color32* out, const Color32* src, int n, std::int32_t (&c)[4], const std::int32_t (&d)[4]) {
  for (int i = 0; i < n; ++i) {
    const Color32 t = src ? src[i] : Color32(255, 255, 255, 255);
    const std::uint8_t* tc = &t.r;
    auto* o = &out[i].r;
    for (int k = 0; k < 4; ++k) {
      const std::int32_t col = std::clamp<std::int32_t>((c[k] + std::int32_t(kFracOne / 2)) >> kFrac, 0, 255);
      o[k] = static_cast<std::uint8_t>(Div255(std::uint32_t(tc[k]) * std::uint32_t(col)));
      c[k] += d[k];
    }
  }
}

// Clipping works in double: far-away positions lose whole pixels in float.
struct ClipVertex {
  double x, y, u, v, r, g, b, a;
};

ClipVertex ToClip(const RasterVertex& v) {
  return {v.x, v.y, v.u, v.v, double(v.color.r), double(v.color.g), double(v.color.b), double(v.color.a)};
}

RasterVertex FromClip(const ClipVertex& c) {
  auto byte = [](double f) { return static_cast<std::uint8_t>(std::clamp(std::lround(f), 0L, 255L)); };
  return {float(c.x), float(c.y), float(c.u), float(c.v), Color32(byte(c.r), byte(c.g), byte(c.b), byte(c.a))};
}

ClipVertex Lerp(const ClipVertex& p, const ClipVertex& q, double t) {
  auto l = [t](double a, double b) { return a + (b - a) * t; };
  return {l(p.x, q.x), l(p.y, q.y), l(p.u, q.u), l(p.v, q.v), l(p.r, q.r), l(p.g, q.g), l(p.b, q.b), l(p.a, q.a)};
}

// Sutherland-Hodgman against one side: keeps points with sign * (coord -
// bound) >= 0.
std::vector<ClipVertex> ClipSide(const std::vector<ClipVertex>& in, bool useX, double bound, double sign) {
  std::vector<ClipVertex> out;
  const std::size_t n = in.size();
  for (std::size_t i = 0; i < n; ++i) {
    const ClipVertex& p = in[i];
    const ClipVertex& q = in[(i + 1) % n];
    const double dp = sign * ((useX ? p.x : p.y) - bound);
    const double dq = sign * ((useX ? q.x : q.y) - bound);
    if (dp >= 0) out.push_back(p);
    if ((dp >= 0) != (dq >= 0)) {
      // The cut lies on the side by definition; computed from far-away
      // ends it could be off by more than the whole clip area.
      ClipVertex cut = Lerp(p, q, dp / (dp - dq));
      (useX ? cut.x : cut.y) = bound;
      out.push_back(cut);
    }
  }
  return out;
}

// A triangle's positions snapped to 1/kSub pixel, counter-clockwise (y up),
// with its vertices in the same order.
struct SnappedTriangle {
  std::int64_t X[3], Y[3];
  const RasterVertex* v[3];
};

// False for a triangle without area.
bool Snap(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, SnappedTriangle& t) {
  t = {{std::llround(a.x * kSub), std::llround(b.x * kSub), std::llround(c.x * kSub)},
       {std::llround(a.y * kSub), std::llround(b.y * kSub), std::llround(c.y * kSub)},
       {&a, &b, &c}};
  const std::int64_t area = (t.X[1] - t.X[0]) * (t.Y[2] - t.Y[0]) - (t.Y[1] - t.Y[0]) * (t.X[2] - t.X[0]);
  if (area == 0) return false;
  if (area < 0) {
    std::swap(t.X[1], t.X[2]);
    std::swap(t.Y[1], t.Y[2]);
    std::swap(t.v[1], t.v[2]);
  }
  return true;
}

// Pixel columns x0 .. x1 and rows y0 .. y1 (inclusive).
struct PixelBox {
  std::int64_t x0, x1, y0, y1;
  bool Empty() const { return x0 > x1 || y0 > y1; }
};

// The pixels inside `clip` whose centres the triangle's bounding box can hold.
PixelBox CoveredPixels(const SnappedTriangle& t, const PixelRect& clip) {
  const std::int64_t minX = std::min({t.X[0], t.X[1], t.X[2]}), maxX = std::max({t.X[0], t.X[1], t.X[2]});
  const std::int64_t minY = std::min({t.Y[0], t.Y[1], t.Y[2]}), maxY = std::max({t.Y[0], t.Y[1], t.Y[2]});
  return {std::max<std::int64_t>(CeilDiv(minX - kHalf, kSub), clip.x0),
          std::min<std::int64_t>(FloorDiv(maxX - kHalf, kSub), clip.x1 - 1),
          std::max<std::int64_t>(CeilDiv(minY - kHalf, kSub), clip.y0),
          std::min<std::int64_t>(FloorDiv(maxY - kHalf, kSub), clip.y1 - 1)};
}

// Fits attribute planes f(i, j) = base + dx*i + dy*j at pixel centres
// through values at the snapped vertices, in pixels.
class PlaneFit {
 public:
  explicit PlaneFit(const SnappedTriangle& t)
      : m_x0(double(t.X[0]) / kSub),
        m_y0(double(t.Y[0]) / kSub),
        m_e1x(double(t.X[1] - t.X[0]) / kSub),
        m_e1y(double(t.Y[1] - t.Y[0]) / kSub),
        m_e2x(double(t.X[2] - t.X[0]) / kSub),
        m_e2y(double(t.Y[2] - t.Y[0]) / kSub),
        m_det(m_e1x * m_e2y - m_e2x * m_e1y) {}

  void operator()(double f0, double f1, double f2, double& base, double& ddx, double& ddy) const {
    ddx = ((f1 - f0) * m_e2y - (f2 - f0) * m_e1y) / m_det;
    ddy = ((f2 - f0) * m_e1x - (f1 - f0) * m_e2x) / m_det;
    base = f0 + ddx * (0.5 - m_x0) + ddy * (0.5 - m_y0);
  }

 private:
  double m_x0, m_y0, m_e1x, m_e1y, m_e2x, m_e2y, m_det;
};

// An edge's bound on the spans of successive rows: for A > 0 it gives the
// first pixel (-floor(N / A)), for A < 0 the last (floor(N / -A)), where
// N = B*j + C is the edge at pixel 0 of row j. The quotient is stepped from
// row to row with its remainder, exactly and without a division per row.
struct EdgeStep {
  std::int64_t a = 0, n = 0, b = 0, q = 0, rem = 0, dq = 0, drem = 0;

  EdgeStep() = default;
  EdgeStep(std::int64_t A, std::int64_t B, std::int64_t C, std::int64_t row) : a(A), n(B * row + C), b(B) {
    const std::int64_t den = a > 0 ? a : -a;
    if (den == 0) return;
    q = FloorDiv(n, den);
    rem = n - q * den;
    dq = FloorDiv(b, den);
    drem = b - dq * den;
  }

  // Narrows the current row's span [lo, hi] to this edge's inside, then
  // steps to the next row.
  void Narrow(std::int64_t& lo, std::int64_t& hi) {
    if (a > 0)
      lo = std::max(lo, -q);
    else if (a < 0)
      hi = std::min(hi, q);
    else if (n < 0)
      hi = lo - 1;
    n += b;
    if (a != 0) {
      const std::int64_t den = a > 0 ? a : -a;
      q += dq;
      rem += drem;
      if (rem >= den) {
        rem -= den;
        ++q;
      }
    }
  }
};

}  // namespace

bool AllOpaque(const Color32* pixels, std::size_t n) noexcept {
  std::uint8_t all = 255;
  for (std::size_t i = 0; i < n; ++i) all &= pixels[i].a;
  return all == 255;
}

// Per-triangle state: three edge functions E(i, j) = A*i + B*j + C over
// pixel indices (>= 0 inside, ties already settled by the fill rule), and
// attribute planes f(i, j) = base + dx*i + dy*j at pixel centres.
struct Rasterizer::Setup {
  const DrawParams* params = nullptr;
  std::int64_t A[3], B[3], C[3];
  double uBase = 0, uDx = 0, uDy = 0, vBase = 0, vDx = 0, vDy = 0;
  double cBase[4] = {}, cDx[4] = {}, cDy[4] = {};
  bool textured = false;
  bool constColor = true;
  Color32 color;
  // A 1:1 mapping: pixel (i, j) reads texel (i + copyU, j + copyV).
  bool copy = false;
  std::int64_t copyU = 0, copyV = 0;

  void SetEdges(const SnappedTriangle& t);
  // The texture planes; false when a texture coordinate is not finite.
  bool SetTexture(const SnappedTriangle& t, const PlaneFit& plane, const PixelBox& box);
  void SetColors(const SnappedTriangle& t, const PlaneFit& plane);
  // The vertex colour at pixel (x, y) and its step per pixel along the row,
  // with kFrac fraction bits.
  void ColorAt(int x, int y, std::int32_t (&c)[4], std::int32_t (&d)[4]) const;

 private:
  void DetectCopy(const PixelBox& box);
};

void Rasterizer::Setup::SetEdges(const SnappedTriangle& t) {
  for (int e = 0; e < 3; ++e) {
    const int a = e, b = (e + 1) % 3;
    const std::int64_t dx = t.X[b] - t.X[a], dy = t.Y[b] - t.Y[a];
    // Inside lies left of a->b. Ties count for left edges (going down) and
    // top edges (horizontal, going left).
    const bool topLeft = dy < 0 || (dy == 0 && dx < 0);
    A[e] = -dy * kSub;
    B[e] = dx * kSub;
    C[e] = dx * (kHalf - t.Y[a]) - dy * (kHalf - t.X[a]) + (topLeft ? 0 : -1);
  }
}

bool Rasterizer::Setup::SetTexture(const SnappedTriangle& t, const PlaneFit& plane, const PixelBox& box) {
  const TextureView& tex = params->texture;
  textured = tex.pixels && tex.width > 0 && tex.height > 0;
  if (!textured) return true;
  for (const RasterVertex* p : t.v)
    if (!std::isfinite(p->u) || !std::isfinite(p->v)) return false;
  auto texel = [](float f, int size) { return std::clamp(double(f) * size, -kMaxTexel, kMaxTexel); };
  plane(texel(t.v[0]->u, tex.width), texel(t.v[1]->u, tex.width), texel(t.v[2]->u, tex.width), uBase, uDx, uDy);
  plane(texel(t.v[0]->v, tex.height), texel(t.v[1]->v, tex.height), texel(t.v[2]->v, tex.height), vBase, vDx, vDy);
  DetectCopy(box);
  return true;
}

// A 1:1 axis-aligned mapping reads texels straight: point sampling at any
// offset inside the texel, bilinear only at texel centres.
void Rasterizer::Setup::DetectCopy(const PixelBox& box) {
  const double w = double(box.x1 - box.x0 + 1), h = double(box.y1 - box.y0 + 1);
  if (!(std::fabs(uDx - 1) * w < kCopyTolerance && std::fabs(vDy - 1) * h < kCopyTolerance &&
        std::fabs(uDy) * h < kCopyTolerance && std::fabs(vDx) * w < kCopyTolerance)) {
    return;
  }
  const double u = uBase + uDx * double(box.x0) + uDy * double(box.y0);
  const double v = vBase + vDx * double(box.x0) + vDy * double(box.y0);
  const double fu = u - std::floor(u), fv = v - std::floor(v);
  const double slack = params->texture.filter == TextureFilter::Point ? 0.5 - kCopyTolerance : kCopyTolerance;
  if (std::fabs(fu - 0.5) < slack && std::fabs(fv - 0.5) < slack) {
    copy = true;
    copyU = static_cast<std::int64_t>(std::floor(u)) - box.x0;
    copyV = static_cast<std::int64_t>(std::floor(v)) - box.y0;
  }
}

void Rasterizer::Setup::SetColors(const SnappedTriangle& t, const PlaneFit& plane) {
  const Color32 c0 = t.v[0]->color, c1 = t.v[1]->color, c2 = t.v[2]->color;
  constColor = c0 == c1 && c1 == c2;
  color = c0;
  if (constColor) return;
  const std::uint8_t Color32::*ch[4] = {&Color32::r, &Color32::g, &Color32::b, &Color32::a};
  for (int k = 0; k < 4; ++k) plane(c0.*ch[k], c1.*ch[k], c2.*ch[k], cBase[k], cDx[k], cDy[k]);
}

void Rasterizer::Setup::ColorAt(int x, int y, std::int32_t (&c)[4], std::int32_t (&d)[4]) const {
  for (int k = 0; k < 4; ++k) {
    c[k] = static_cast<std::int32_t>(std::llround((cBase[k] + cDx[k] * x + cDy[k] * y) * kFracOne));
    d[k] = static_cast<std::int32_t>(std::llround(cDx[k] * kFracOne));
  }
}

int Rasterizer::DrawTriangles(std::span<const RasterVertex> vertices, std::span<const int> indices,
                              const DrawParams& params) {
  int refused = 0;
  const std::size_t count = vertices.size();
  for (std::size_t k = 0; k + 2 < indices.size(); k += 3) {
    const int i0 = indices[k], i1 = indices[k + 1], i2 = indices[k + 2];
    if (i0 < 0 || i1 < 0 || i2 < 0 || std::size_t(i0) >= count || std::size_t(i1) >= count ||
        std::size_t(i2) >= count) {
      ++refused;
      continue;
    }
    DrawTriangle(vertices[i0], vertices[i1], vertices[i2], params);
  }
  return refused;
}

void Rasterizer::DrawTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                              const DrawParams& params) {
  const PixelRect clip = params.clip.Intersect(m_target.Bounds());
  if (clip.Empty()) return;
  const RasterVertex* v[3] = {&a, &b, &c};
  bool far = false;
  for (const RasterVertex* p : v) {
    if (!std::isfinite(p->x) || !std::isfinite(p->y)) return;
    if (std::fabs(p->x) > kGuard || std::fabs(p->y) > kGuard) far = true;
  }
  if (m_scratch.size() < static_cast<std::size_t>(m_target.Width())) m_scratch.resize(m_target.Width());
  if (!far) {
    Fill(a, b, c, params, clip);
    return;
  }
  const RasterVertex poly[3] = {a, b, c};
  DrawClippedPolygon(poly, 3, params, clip);
}

void Rasterizer::DrawClippedPolygon(const RasterVertex* in, int count, const DrawParams& params,
                                    const PixelRect& clip) {
  std::vector<ClipVertex> poly;
  for (int i = 0; i < count; ++i) poly.push_back(ToClip(in[i]));
  // One pixel of margin: the fill rule, not this clip, decides the border pixels.
  const double x0 = clip.x0 - 1, x1 = clip.x1 + 1, y0 = clip.y0 - 1, y1 = clip.y1 + 1;
  poly = ClipSide(poly, true, x0, 1);
  poly = ClipSide(poly, true, x1, -1);
  poly = ClipSide(poly, false, y0, 1);
  poly = ClipSide(poly, false, y1, -1);
  if (poly.size() < 3) return;
  const RasterVertex first = FromClip(poly[0]);
  for (std::size_t i = 1; i + 1 < poly.size(); ++i) Fill(first, FromClip(poly[i]), FromClip(poly[i + 1]), params, clip);
}

void Rasterizer::Fill(const RasterVertex& va, const RasterVertex& vb, const RasterVertex& vc, const DrawParams& params,
                      const PixelRect& clip) {
  SnappedTriangle t;
  if (!Snap(va, vb, vc, t)) return;
  const PixelBox box = CoveredPixels(t, clip);
  if (box.Empty()) return;

  Setup s;
  s.params = &params;
  s.SetEdges(t);
  const PlaneFit plane(t);
  if (!s.SetTexture(t, plane, box)) return;
  s.SetColors(t, plane);

  // The scanline walk: each edge narrows every row to its span.
  EdgeStep edges[3];
  for (int e = 0; e < 3; ++e) edges[e] = EdgeStep(s.A[e], s.B[e], s.C[e], box.y0);
  for (std::int64_t j = box.y0; j <= box.y1; ++j) {
    std::int64_t lo = box.x0, hi = box.x1;
    for (EdgeStep& es : edges) es.Narrow(lo, hi);
    if (lo <= hi) Span(s, static_cast<int>(j), static_cast<int>(lo), static_cast<int>(hi) + 1);
  }
}

void Rasterizer::Span(const Setup& s, int y, int x0, int x1) {
  const int n = x1 - x0;
  const DrawParams& params = *s.params;
  const TextureView& tex = params.texture;
  Color32* dst = m_target.Row(y) + x0;
  Color32* scratch = m_scratch.data();

  // 1. Texels: none (white), straight from a texture row, or sampled.
  const Color32* src = nullptr;
  if (s.copy) {
    src = CopiedTexels(tex, x0 + s.copyU, y + s.copyV, n, scratch);
  } else if (s.textured) {
    SampleSpan(scratch, n, tex, s.uBase + s.uDx * x0 + s.uDy * y, s.vBase + s.vDx * x0 + s.vDy * y, s.uDx, s.vDx);
    src = scratch;
  }

  // 2. Colour, grey tone and blending.
  const bool white = s.constColor && s.color == Color32(255, 255, 255, 255);
  if (white && params.grayPower <= 0) {
    if (!src)
      std::fill(dst, dst + n, Color32(255, 255, 255, 255));
    else if (tex.opaque)
      std::memcpy(static_cast<void*>(dst), src, std::size_t(n) * sizeof(Color32));
    else
      BlendSpan(dst, src, n);
    return;
  }
  if (s.constColor) {
    if (src)
      ModulateSpan(scratch, src, n, s.color);
    else
      std::fill(scratch, scratch + n, s.color);
  } else {
    std::int32_t c[4], d[4];
    s.ColorAt(x0, y, c, d);
    GradientSpan(scratch, src, n, c, d);
  }
  if (params.grayPower > 0) GraySpan(scratch, n, params.grayPower);
  BlendSpan(dst, scratch, n);
}

}  // namespace engine
