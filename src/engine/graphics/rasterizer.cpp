#include "engine/graphics/rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/graphics/span_kernels.h"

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

void GraySpan(Color32* px, int n, float power) {
  spans::Gray(px, n, unsigned(std::lround(std::clamp(power, 0.0f, 1.0f) * 256)));
}

// Bilinear samples along a span, one pixel at a time, each texel index
// wrapped or clamped: U, V are texel coordinates of the first pixel centre
// (kFrac fraction bits), stepped by dU, dV.
void WrappedBilinearSpan(Color32* out, int n, const TextureView& tex, std::int64_t U, std::int64_t V, std::int64_t dU,
                         std::int64_t dV) {
  const int w = tex.width, h = tex.height;
  const Color32* px = tex.pixels;
  for (int i = 0; i < n; ++i, U += dU, V += dV) {
    const std::int64_t ub = U - kFracOne / 2, vb = V - kFracOne / 2;
    const std::int64_t iu = ub >> kFrac, iv = vb >> kFrac;
    const unsigned fu = unsigned(ub >> (kFrac - 8)) & 255, fv = unsigned(vb >> (kFrac - 8)) & 255;
    const std::size_t xa = Wrap(iu, w, tex.wrap), xb = Wrap(iu + 1, w, tex.wrap);
    const std::size_t ra = std::size_t(Wrap(iv, h, tex.wrap)) * w, rb = std::size_t(Wrap(iv + 1, h, tex.wrap)) * w;
    out[i] = spans::Bilinear(px[ra + xa], px[ra + xb], px[rb + xa], px[rb + xb], fu, fv);
  }
}

// The pixels [first, last) of an n-pixel span whose bilinear samples, at
// b + i * d (less half a texel, kFrac fraction bits), read texels i and
// i + 1 both on a texture side of `size` texels.
void InsideRange(std::int64_t b, std::int64_t d, int n, int size, int& first, int& last) {
  const std::int64_t hi = (std::int64_t(size - 1) << kFrac) - 1;  // the last coordinate inside
  std::int64_t f = 0, l = 0;
  if (hi < 0)
    f = l = 0;
  else if (d == 0)
    l = b >= 0 && b <= hi ? n : 0;
  else if (d > 0) {
    f = CeilDiv(-b, d);
    l = FloorDiv(hi - b, d) + 1;
  } else {
    f = CeilDiv(b - hi, -d);
    l = FloorDiv(b, -d) + 1;
  }
  first = int(std::clamp<std::int64_t>(f, 0, n));
  last = int(std::clamp<std::int64_t>(l, first, n));
}

// Bilinear samples along a span that stays on one pair of texture rows
// (dV = 0); ub, vb are the first sample's coordinates less half a texel. A
// translated 1:1 mapping (dU = one texel) has one pair of weights for the
// whole span: where its texels lie on the texture, rows first, then
// neighbours, four pixels at a time straight from the texture rows; the
// few pixels at the ends that reach beyond are sampled one by one. `mixed`
// holds 3 * (n + 2) pixels.
void BilinearRowSpan(Color32* out, int n, const TextureView& tex, std::int64_t ub, std::int64_t vb, std::int64_t dU,
                     Color32* mixed) {
  const std::int64_t half = kFracOne / 2;
  const std::int64_t iv = vb >> kFrac;
  const unsigned fv = unsigned(vb >> (kFrac - 8)) & 255;
  const int ra = Wrap(iv, tex.height, tex.wrap), rb = Wrap(iv + 1, tex.height, tex.wrap);
  const Color32* rowA = tex.pixels + std::size_t(ra) * tex.width;
  const Color32* rowB = tex.pixels + std::size_t(rb) * tex.width;
  // Pixels [i0, i0 + count) whose texels reach beyond the texture, on one
  // side of it. Clamped, they all read the edge column twice: one colour.
  auto beyond = [&](int i0, int count) {
    if (count <= 0) return;
    const bool clamped = tex.wrap == TextureWrap::Clamp;
    WrappedBilinearSpan(out + i0, clamped ? 1 : count, tex, ub + half + dU * i0, vb + half, dU, 0);
    if (clamped) std::fill(out + i0 + 1, out + i0 + count, out[i0]);
  };
  if (dU == kFracOne) {
    const std::int64_t iu = ub >> kFrac;
    const unsigned fu = unsigned(ub >> (kFrac - 8)) & 255;
    const int reach = fu ? 1 : 0;  // the right-hand neighbour is read
    // Pixels [first, last) read only texels on the texture.
    const int first = int(std::clamp<std::int64_t>(-iu, 0, n));
    const int last = int(std::clamp<std::int64_t>(tex.width - reach - iu, first, n));
    beyond(0, first);
    beyond(last, n - last);
    const int m = last - first;
    if (m == 0) return;
    const Color32* a = rowA + (iu + first);
    if (fv && ra != rb) {
      spans::LerpRows(mixed, a, rowB + (iu + first), m + reach, fv);
      a = mixed;
    }
    if (fu)
      spans::LerpNeighbours(out + first, a, m, fu);
    else
      std::memcpy(static_cast<void*>(out + first), a, std::size_t(m) * sizeof(Color32));
    return;
  }
  // Enlarged or shrunk at most by half: the texel columns it reads (at most
  // n + 2) mixed down the rows once, wrapped or clamped as they are
  // gathered, then each pixel mixed along from them.
  const std::int64_t ue = ub + dU * (n - 1);
  if (dU <= kFracOne && dU >= -kFracOne) {
    const std::int64_t x0 = std::min(ub, ue) >> kFrac, columns = (std::max(ub, ue) >> kFrac) - x0 + 2;
    Color32* a = mixed + (n + 2);
    Color32* b = a + (n + 2);
    const Color32 *ta = rowA + x0, *tb = rowB + x0;
    if (x0 < 0 || x0 + columns > tex.width) {
      for (std::int64_t k = 0; k < columns; ++k) {
        const int col = Wrap(x0 + k, tex.width, tex.wrap);
        a[k] = rowA[col];
        b[k] = rowB[col];
      }
      ta = a;
      tb = b;
    }
    if (fv && ra != rb) {
      spans::LerpRows(mixed, ta, tb, int(columns), fv);
      ta = mixed;
    }
    spans::LerpAlong(out, n, ta, ub - x0 * kFracOne, dU);
    return;
  }
  int first, last;
  InsideRange(ub, dU, n, tex.width, first, last);
  beyond(0, first);
  beyond(last, n - last);
  if (last > first)
    spans::BilinearAlong(out + first, last - first, rowA, 0, rowB - rowA, ub + dU * first, vb & (kFracOne - 1), dU, 0);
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
// (u, v), stepped by (du, dv) per pixel. `rows` holds 3 * (n + 2) pixels.
void SampleSpan(Color32* out, int n, const TextureView& tex, double u, double v, double du, double dv, Color32* rows) {
  const std::int64_t U = std::llround(u * kFracOne), V = std::llround(v * kFracOne);
  const std::int64_t dU = std::llround(du * kFracOne), dV = std::llround(dv * kFracOne);
  if (tex.filter == TextureFilter::Point) {
    PointSpan(out, n, tex, U, V, dU, dV);
    return;
  }
  const std::int64_t half = kFracOne / 2;
  if (dV == 0) {
    BilinearRowSpan(out, n, tex, U - half, V - half, dU, rows);
    return;
  }
  // Where every sample's texels lie on the texture, without wrapping or
  // clamping; the ends one by one.
  const std::int64_t ub = U - half, vb = V - half;
  int firstU, lastU, firstV, lastV;
  InsideRange(ub, dU, n, tex.width, firstU, lastU);
  InsideRange(vb, dV, n, tex.height, firstV, lastV);
  const int first = std::max(firstU, firstV), last = std::max(first, std::min(lastU, lastV));
  if (first > 0) WrappedBilinearSpan(out, first, tex, U, V, dU, dV);
  if (last < n) WrappedBilinearSpan(out + last, n - last, tex, U + dU * last, V + dV * last, dU, dV);
  if (last > first)
    spans::BilinearAlong(out + first, last - first, tex.pixels, tex.width, tex.width, ub + dU * first, vb + dV * first,
                         dU, dV);
}

// The one colour of every texel in columns [c0, c1] and rows [r0, r1]
// (indices before wrapping or clamping), if they all have the same; false
// when they differ or when there are more than `most` of them to look at.
bool UniformTexels(const TextureView& tex, std::int64_t c0, std::int64_t c1, std::int64_t r0, std::int64_t r1,
                   std::int64_t most, Color32& texel) {
  // Repeated ranges that cross an edge of the texture take all of it.
  auto range = [&](std::int64_t& lo, std::int64_t& hi, int size) {
    if (tex.wrap == TextureWrap::Clamp) {
      lo = std::clamp<std::int64_t>(lo, 0, size - 1);
      hi = std::clamp<std::int64_t>(hi, 0, size - 1);
      return;
    }
    const std::int64_t span = hi - lo;
    lo = Wrap(lo, size, TextureWrap::Repeat);
    hi = lo + span;
    if (hi >= size) lo = 0, hi = size - 1;
  };
  range(c0, c1, tex.width);
  range(r0, r1, tex.height);
  if ((c1 - c0 + 1) * (r1 - r0 + 1) > most) return false;
  auto at = [&](std::int64_t col, std::int64_t row) { return tex.pixels[std::size_t(row) * tex.width + col]; };
  texel = at(c0, r0);
  // Most textures differ between a corner, the middle and the far corner.
  if (at((c0 + c1) / 2, (r0 + r1) / 2) != texel || at(c1, r1) != texel) return false;
  for (std::int64_t row = r0; row <= r1; ++row) {
    const Color32* p = tex.pixels + std::size_t(row) * tex.width;
    for (std::int64_t col = c0; col <= c1; ++col)
      if (p[col] != texel) return false;
  }
  return true;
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

// out = texel * colour with the colour interpolated along the span and
// premultiplied per pixel: c holds the first pixel's channels and d their
// step per pixel (kFrac fraction bits). Without texels, white.
void GradientSpan(Color32* out, const Color32* src, int n, std::int32_t (&c)[4], const std::int32_t (&d)[4]) {
  for (int i = 0; i < n; ++i) {
    std::uint32_t col[4];
    for (int k = 0; k < 4; ++k) {
      col[k] = std::uint32_t(std::clamp<std::int32_t>((c[k] + std::int32_t(kFracOne / 2)) >> kFrac, 0, 255));
      c[k] += d[k];
    }
    for (int k = 0; k < 3; ++k) col[k] = Div255(col[k] * col[3]);
    const Color32 t = src ? src[i] : Color32(255, 255, 255, 255);
    const std::uint8_t* tc = &t.r;
    auto* o = &out[i].r;
    for (int k = 0; k < 4; ++k) o[k] = static_cast<std::uint8_t>(Div255(std::uint32_t(tc[k]) * col[k]));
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

bool Rasterizer::InBand(int& y0, int& y1) const {
  y0 = std::max(y0, m_rowBegin);
  y1 = std::min(y1, m_rowEnd - 1);
  return y0 <= y1;
}

void Rasterizer::Clear(Color32 fill, const PixelRect& area) {
  const PixelRect on = area.Intersect(m_target.Bounds()).Intersect({0, m_rowBegin, m_target.Width(), m_rowEnd});
  if (on.Empty()) return;
  if (on.Intersect(m_pending.area) != m_pending.area) Flush();
  m_pending = {fill, on};
}

void Rasterizer::Flush() {
  if (!m_pending.area.Empty()) m_target.Clear(m_pending.fill, m_pending.area);
  m_pending.area = {};
}

void Rasterizer::Settle(const PixelRect& covered) {
  if (m_pending.area.Empty()) return;
  if (covered.Intersect(m_pending.area) != m_pending.area) Flush();
  m_pending.area = {};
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
    // A quad (i0 i1 i2, i2 i3 i0) that is an axis-aligned rectangle draws
    // as one, a whole row per span. Triangle lists repeat the shared
    // corners as vertices of their own.
    auto same = [&](std::size_t at, int i) {
      const int j = indices[at];
      if (j == i) return true;
      if (j < 0 || std::size_t(j) >= count) return false;
      const RasterVertex &p = vertices[std::size_t(j)], &q = vertices[std::size_t(i)];
      return p.x == q.x && p.y == q.y && p.u == q.u && p.v == q.v && p.color == q.color;
    };
    if (k + 5 < indices.size() && indices[k + 4] >= 0 && std::size_t(indices[k + 4]) < count && same(k + 3, i2) &&
        same(k + 5, i0) && DrawRectangle(vertices[i0], vertices[i1], vertices[i2], vertices[indices[k + 4]], params)) {
      k += 3;
      continue;
    }
    DrawTriangle(vertices[i0], vertices[i1], vertices[i2], params);
  }
  return refused;
}

bool Rasterizer::DrawRectangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                               const RasterVertex& d, const DrawParams& params) {
  const RasterVertex* q[4] = {&a, &b, &c, &d};
  std::int64_t X[4], Y[4];
  for (int k = 0; k < 4; ++k) {
    const RasterVertex& p = *q[k];
    if (!(std::fabs(p.x) <= kGuard && std::fabs(p.y) <= kGuard) || p.color != a.color) return false;
    X[k] = std::llround(p.x * kSub);
    Y[k] = std::llround(p.y * kSub);
  }
  // Sides alternate between horizontal and vertical, each of some length.
  const bool firstHorizontal = Y[0] == Y[1];
  for (int k = 0; k < 4; ++k) {
    const int n = (k + 1) % 4;
    const bool horizontal = (k % 2 == 0) == firstHorizontal;
    if (horizontal ? (Y[k] != Y[n] || X[k] == X[n]) : (X[k] != X[n] || Y[k] == Y[n])) return false;
  }
  // Texture coordinates must be affine over it: a + c = b + d, to well
  // below what a texel's weights show.
  const TextureView& tex = params.texture;
  if (tex.pixels && tex.width > 0 && tex.height > 0) {
    for (const RasterVertex* p : q)
      if (!std::isfinite(p->u) || !std::isfinite(p->v)) return false;
    const double du = (double(a.u) + c.u - b.u - d.u) * tex.width, dv = (double(a.v) + c.v - b.v - d.v) * tex.height;
    if (!(std::fabs(du) < kCopyTolerance && std::fabs(dv) < kCopyTolerance)) return false;
  }
  const PixelRect clip = params.clip.Intersect(m_target.Bounds());
  if (clip.Empty()) return true;
  if (m_scratch.size() < static_cast<std::size_t>(m_target.Width())) {
    m_scratch.resize(m_target.Width());
    m_rows.resize(3 * (std::size_t(m_target.Width()) + 2));
  }
  // The pixels the two triangles would cover under the fill rule: centres
  // on the left and top sides count, on the right and bottom ones not.
  const std::int64_t x0 = std::min({X[0], X[1], X[2]}), x1 = std::max({X[0], X[1], X[2]});
  const std::int64_t y0 = std::min({Y[0], Y[1], Y[2]}), y1 = std::max({Y[0], Y[1], Y[2]});
  const PixelBox box{std::max<std::int64_t>(CeilDiv(x0 - kHalf, kSub), clip.x0),
                     std::min<std::int64_t>(CeilDiv(x1 - kHalf, kSub) - 1, clip.x1 - 1),
                     std::max<std::int64_t>(FloorDiv(y0 - kHalf, kSub) + 1, clip.y0),
                     std::min<std::int64_t>(FloorDiv(y1 - kHalf, kSub), clip.y1 - 1)};
  if (box.Empty()) return true;
  SnappedTriangle t;
  Snap(a, b, c, t);
  Setup s;
  s.params = &params;
  const PlaneFit plane(t);
  if (!s.SetTexture(t, plane, box)) return true;
  s.SetColors(t, plane);
  const bool opaque = s.color.a == 255 && (!s.textured || tex.opaque);
  Settle(opaque ? PixelRect{int(box.x0), int(box.y0), int(box.x1) + 1, int(box.y1) + 1} : PixelRect{});
  int j0 = int(box.y0), j1 = int(box.y1);
  if (!InBand(j0, j1)) return true;
  if (DrawSolid(s, int(box.x0), int(box.x1), int(box.y0), int(box.y1))) return true;
  if (DrawEnlarged(s, int(box.x0), int(box.x1), int(box.y0), int(box.y1))) return true;
  for (int j = j0; j <= j1; ++j) Span(s, j, static_cast<int>(box.x0), static_cast<int>(box.x1) + 1);
  return true;
}

bool Rasterizer::DrawSolid(const Setup& s, int x0, int x1, int y0, int y1) {
  const DrawParams& params = *s.params;
  const TextureView& tex = params.texture;
  Color32 texel(255, 255, 255, 255);
  if (s.textured) {
    // The texel coordinates at the corner pixels' centres bound the
    // samples (the mapping is affine); a texel more on each side covers
    // both filters and the rounding of stepped coordinates.
    double u[2] = {1e300, -1e300}, v[2] = {1e300, -1e300};
    for (const int x : {x0, x1})
      for (const int y : {y0, y1}) {
        const double cu = s.uBase + s.uDx * x + s.uDy * y, cv = s.vBase + s.vDx * x + s.vDy * y;
        u[0] = std::min(u[0], cu), u[1] = std::max(u[1], cu), v[0] = std::min(v[0], cv), v[1] = std::max(v[1], cv);
      }
    auto index = [](double t) { return std::int64_t(std::floor(std::clamp(t, -kMaxTexel, kMaxTexel))); };
    const std::int64_t pixels = std::int64_t(x1 - x0 + 1) * std::int64_t(y1 - y0 + 1);
    if (!UniformTexels(tex, index(u[0] - 0.5) - 1, index(u[1] + 0.5) + 1, index(v[0] - 0.5) - 1, index(v[1] + 0.5) + 1,
                       pixels, texel))
      return false;
    if (!tex.premultiplied && !tex.opaque) spans::Premultiply(&texel, &texel, 1);
  }
  Color32 color, solid;
  spans::Premultiply(&color, &s.color, 1);
  spans::Modulate(&solid, &texel, 1, color);
  if (params.grayPower > 0) GraySpan(&solid, 1, params.grayPower);
  if (!InBand(y0, y1)) return true;
  if (solid.a == 255) {
    m_target.Clear(solid, {x0, y0, x1 + 1, y1 + 1});
  } else if (solid != Color32(0, 0, 0, 0)) {
    for (int y = y0; y <= y1; ++y) spans::OverColor(m_target.Row(y) + x0, solid, x1 - x0 + 1);
  }
  return true;
}

bool Rasterizer::DrawEnlarged(const Setup& s, int x0, int x1, int y0, int y1) {
  const TextureView& tex = s.params->texture;
  if (!s.textured || s.copy || tex.filter != TextureFilter::Bilinear) return false;
  const int n = x1 - x0 + 1;
  const double rows = double(y1 - y0 + 1);
  // Every row must read the same columns with the same weights, and more
  // output rows than texture rows (enlarged by at least a third).
  if (!(std::fabs(s.uDy) * rows * kFracOne < 0.5 && std::fabs(s.vDx) * n * kFracOne < 0.5 && std::fabs(s.uDx) <= 1 &&
        std::fabs(s.vDy) <= 0.75))
    return false;
  const std::int64_t half = kFracOne / 2, dU = std::llround(s.uDx * kFracOne);
  const std::int64_t ub = std::llround((s.uBase + s.uDx * x0 + s.uDy * double(y0)) * kFracOne) - half;
  const std::int64_t ue = ub + dU * (n - 1), first = std::min(ub, ue) >> kFrac;
  const std::int64_t columns = (std::max(ub, ue) >> kFrac) - first + 2;
  // Two texture rows mixed along (kept while rows move down the texture),
  // then the columns of one row gathered, wrapped or clamped.
  Color32* along[2] = {m_rows.data(), m_rows.data() + n};
  Color32* gathered = m_rows.data() + 2 * n;
  int held[2] = {-1, -1};
  int next = 0;
  auto alongRow = [&](int row, int keep) -> const Color32* {
    for (int k = 0; k < 2; ++k)
      if (held[k] == row) return along[k];
    const int slot = keep >= 0 ? 1 - keep : next;
    next = 1 - slot;
    const Color32* texels = tex.pixels + std::size_t(row) * tex.width;
    const Color32* line = texels + first;
    if (first < 0 || first + columns > tex.width) {
      for (std::int64_t k = 0; k < columns; ++k) gathered[k] = texels[Wrap(first + k, tex.width, tex.wrap)];
      line = gathered;
    }
    spans::LerpAlong(along[slot], n, line, ub - first * kFracOne, dU);
    held[slot] = row;
    return along[slot];
  };
  Color32* scratch = m_scratch.data();
  if (!InBand(y0, y1)) return true;
  for (int j = y0; j <= y1; ++j) {
    const std::int64_t vb = std::llround((s.vBase + s.vDx * x0 + s.vDy * double(j)) * kFracOne) - half;
    const std::int64_t iv = vb >> kFrac;
    const unsigned fv = unsigned(vb >> (kFrac - 8)) & 255;
    const int ra = Wrap(iv, tex.height, tex.wrap), rb = Wrap(iv + 1, tex.height, tex.wrap);
    const Color32* src = alongRow(ra, -1);
    if (fv && ra != rb) {
      const int keep = held[0] == ra ? 0 : 1;
      spans::LerpRows(scratch, src, alongRow(rb, keep), n, fv);
      src = scratch;
    }
    Shade(s, j, x0, n, src);
  }
  return true;
}

void Rasterizer::DrawTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                              const DrawParams& params) {
  Settle({});
  const PixelRect clip = params.clip.Intersect(m_target.Bounds());
  if (clip.Empty()) return;
  const RasterVertex* v[3] = {&a, &b, &c};
  bool far = false;
  for (const RasterVertex* p : v) {
    if (!std::isfinite(p->x) || !std::isfinite(p->y)) return;
    if (std::fabs(p->x) > kGuard || std::fabs(p->y) > kGuard) far = true;
  }
  if (m_scratch.size() < static_cast<std::size_t>(m_target.Width())) {
    m_scratch.resize(m_target.Width());
    m_rows.resize(3 * (std::size_t(m_target.Width()) + 2));
  }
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
  int j0 = int(box.y0), j1 = int(box.y1);
  if (!InBand(j0, j1)) return;

  Setup s;
  s.params = &params;
  s.SetEdges(t);
  const PlaneFit plane(t);
  if (!s.SetTexture(t, plane, box)) return;
  s.SetColors(t, plane);

  // The scanline walk: each edge narrows every row to its span.
  EdgeStep edges[3];
  for (int e = 0; e < 3; ++e) edges[e] = EdgeStep(s.A[e], s.B[e], s.C[e], j0);
  for (std::int64_t j = j0; j <= j1; ++j) {
    std::int64_t lo = box.x0, hi = box.x1;
    for (EdgeStep& es : edges) es.Narrow(lo, hi);
    if (lo <= hi) Span(s, static_cast<int>(j), static_cast<int>(lo), static_cast<int>(hi) + 1);
  }
}

void Rasterizer::Span(const Setup& s, int y, int x0, int x1) {
  const int n = x1 - x0;
  const TextureView& tex = s.params->texture;
  Color32* scratch = m_scratch.data();

  // 1. Texels, premultiplied: none (white), straight from a texture row, or
  //    sampled.
  const Color32* src = nullptr;
  if (s.copy) {
    src = CopiedTexels(tex, x0 + s.copyU, y + s.copyV, n, scratch);
  } else if (s.textured) {
    SampleSpan(scratch, n, tex, s.uBase + s.uDx * x0 + s.uDy * y, s.vBase + s.vDx * x0 + s.vDy * y, s.uDx, s.vDx,
               m_rows.data());
    src = scratch;
  }
  Shade(s, y, x0, n, src);
}

void Rasterizer::Shade(const Setup& s, int y, int x0, int n, const Color32* src) {
  const DrawParams& params = *s.params;
  const TextureView& tex = params.texture;
  Color32* dst = m_target.Row(y) + x0;
  Color32* scratch = m_scratch.data();
  if (src && !tex.premultiplied && !tex.opaque) {
    spans::Premultiply(scratch, src, std::size_t(n));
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
      spans::Over(dst, src, n);
    return;
  }
  if (s.constColor) {
    Color32 color;
    spans::Premultiply(&color, &s.color, 1);
    if (src)
      spans::Modulate(scratch, src, n, color);
    else
      std::fill(scratch, scratch + n, color);
  } else {
    std::int32_t c[4], d[4];
    s.ColorAt(x0, y, c, d);
    GradientSpan(scratch, src, n, c, d);
  }
  if (params.grayPower > 0) GraySpan(scratch, n, params.grayPower);
  spans::Over(dst, scratch, n);
}

}  // namespace engine
