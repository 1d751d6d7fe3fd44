/*
 * Blends, tints, greys and samples runs of RGBA8 pixels with integer arithmetic. Texels are first
 * premultiplied or mixed from their neighbours, may then be multiplied by a colour or greyed, and
 * end in Over or OverColor, which expect premultiplied colour. With SSE2, channels widen to 16-bit
 * lanes, are multiplied, rounded and packed back to bytes; the two blends first use AVX2 where the
 * processor has it. Plain loops serve other builds with the same rounding. The kernels keep no
 * state between calls and check no bounds, so the caller must supply valid ranges and weights.
 */
#include "engine/graphics/span_kernels.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace engine::spans {

namespace {

// Rounded x / 255 for x in [0, 255 * 255].
constexpr std::uint32_t Div255(std::uint32_t x) {
  // Adding 128 rounds to nearest, and adding x >> 8 corrects for dividing by 256 instead of 255.
  // For 65025: 65153 + 254 = 65407, and 65407 >> 8 is 255.
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// w runs from 0 (exactly a) to 256 (exactly b), and halves round up: a = 10, b = 20, w = 64 gives
// (1920 + 1280 + 128) >> 8 = 13.
constexpr std::uint8_t Lerp(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  return static_cast<std::uint8_t>((a * (256 - w) + b * w + 128) >> 8);
}

// Alpha is mixed like the colour channels, which weighs colours correctly when the pixels are
// premultiplied.
constexpr Color32 Lerp(Color32 a, Color32 b, std::uint32_t w) {
  return {Lerp(a.r, b.r, w), Lerp(a.g, b.g, w), Lerp(a.b, b.b, w), Lerp(a.a, b.a, w)};
}

#if defined(__SSE2__)
// Unaligned loads and stores, because a span may start at any pixel, not just on a 16-byte
// boundary.
inline __m128i Load4(const Color32* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store4(Color32* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline __m128i Load2(const Color32* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
// Copying through memcpy reads the pixel's four bytes without an aliasing or alignment violation.
inline __m128i Load1(const Color32* p) {
  int v;
  std::memcpy(&v, p, sizeof v);
  return _mm_cvtsi32_si128(v);
}
inline void Store1(Color32* p, __m128i v) {
  const int x = _mm_cvtsi128_si32(v);
  std::memcpy(static_cast<void*>(p), &x, sizeof x);
}
// The first r (1..3) pixels of a span's tail, in the lanes a full load
// would put them; the other lanes are zero.
inline __m128i LoadPart(const Color32* p, int r) {
  if (r == 1) return Load1(p);
  if (r == 2) return Load2(p);
  // Three pixels are read as two plus one, so p[3], which may lie past the end of the buffer, is
  // not touched.
  return _mm_unpacklo_epi64(Load2(p), Load1(p + 2));
}
inline void StorePart(Color32* p, __m128i v, int r) {
  if (r == 1) {
    Store1(p, v);
    return;
  }
  // For two or three pixels the low half goes out whole; the third is shifted down from lane 2.
  // Pixels after the tail keep their contents.
  _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
  if (r == 3) Store1(p + 2, _mm_srli_si128(v, 8));
}

// Runs a kernel of four pixels over a span: whole groups, then the tail
// (1..3 pixels) through partial loads, so that short spans stay in vector
// code. `body(i, load, store)` reads with load(pointer) and writes with
// store(pointer, value).
template <class Body>
inline void ForEach4(int n, Body&& body) {
  // For n = 7 the body runs at i = 0 with full loads and at i = 4 with r = 3. With n zero or
  // negative it does not run at all.
  int i = 0;
  for (; i + 4 <= n; i += 4) body(i, Load4, Store4);
  if (const int r = n - i; r > 0)
    body(
        i, [r](const Color32* p) { return LoadPart(p, r); }, [r](Color32* p, __m128i v) { StorePart(p, v, r); });
}

// Rounded x / 255 per 16-bit lane for x in [0, 255 * 255]: the same as the
// plain Div255, ((x + 128) * 257) >> 16.
inline __m128i Div255(__m128i x) { return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257)); }

// Each pixel's alpha in all four of its 16-bit lanes (two pixels).
inline __m128i Alphas(__m128i v) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xFF), 0xFF); }

// (a * (256 - w) + b * w + 128) >> 8 on 16-bit lanes, with iw = 256 - w.
inline __m128i Lerp16(__m128i a, __m128i b, __m128i w, __m128i iw) {
  // Because w + iw is 256, the sum plus rounding is at most 255 * 256 + 128 = 65408. That fits an
  // unsigned 16-bit lane, so the shift that follows must be the logical one.
  const __m128i x = _mm_add_epi16(_mm_mullo_epi16(a, iw), _mm_mullo_epi16(b, w));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_set1_epi16(128)), 8);
}

inline __m128i Lerp4(__m128i a, __m128i b, __m128i w, __m128i iw) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = Lerp16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), w, iw);
  const __m128i hi = Lerp16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), w, iw);
  return _mm_packus_epi16(lo, hi);
}
#endif

}  // namespace

#if defined(__SSE2__)
namespace {

// 255 - alpha of each pixel in all four of its 16-bit lanes, for the low
// and the high two pixels of s.
inline void InverseAlphas(__m128i s, __m128i& lo, __m128i& hi) {
  // Flipping the bits turns alpha a into 255 - a, and the shift leaves just that byte in each
  // 32-bit pixel. The copies below spread it over four 16-bit lanes: alpha 200 becomes 55, 55, 55,
  // 55.
  __m128i t = _mm_srli_epi32(_mm_xor_si128(s, _mm_set1_epi8(-1)), 24);
  t = _mm_or_si128(t, _mm_slli_epi32(t, 16));
  lo = _mm_unpacklo_epi32(t, t);
  hi = _mm_unpackhi_epi32(t, t);
}

// Opaque pixels replace the target and clear ones leave it, four at a time.
inline bool AllOpaque4(__m128i s) {
  // The OR forces the colour bytes to 255, so the comparison depends on alpha alone. The zero
  // lanes of a partial load fail it; an opaque tail then takes the general blend, which yields the
  // same pixels.
  return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(s, _mm_set1_epi32(0x00ffffff)), _mm_set1_epi8(-1))) == 0xffff;
}
// Tests all the bytes, not just alpha: a pixel with alpha 0 but some colour still adds light to
// the target and must not be skipped.
inline bool AllClear4(__m128i s) { return _mm_movemask_epi8(_mm_cmpeq_epi8(s, _mm_setzero_si128())) == 0xffff; }

// Source plus target scaled by 255 - alpha. With s = 100, alpha 128 and d = 200: 200 * 127 / 255
// rounds to 100, giving 200. The saturating add matters when a colour channel exceeds its alpha,
// which would otherwise wrap round.
inline __m128i Over4(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128();
  __m128i ialo, iahi;
  InverseAlphas(s, ialo, iahi);
  const __m128i lo = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), ialo));
  const __m128i hi = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), iahi));
  return _mm_adds_epu8(s, _mm_packus_epi16(lo, hi));
}

// Eight pixels at a time where the processor has AVX2 (the same
// arithmetic); returns how many pixels it did.
__attribute__((target("avx2"))) int OverAvx2(Color32* __restrict dst, const Color32* __restrict src, int n) {
  const __m256i zero = _mm256_setzero_si256(), ones = _mm256_set1_epi8(-1);
  const __m256i rgbBytes = _mm256_set1_epi32(0x00ffffff);
  const __m256i c128 = _mm256_set1_epi16(128), c257 = _mm256_set1_epi16(257);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_or_si256(s, rgbBytes), ones)) == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
      continue;
    }
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi8(s, zero)) == -1) continue;
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    __m256i t = _mm256_srli_epi32(_mm256_xor_si256(s, ones), 24);
    t = _mm256_or_si256(t, _mm256_slli_epi32(t, 16));
    // The 256-bit unpack and pack both work within 128-bit halves, so the pack restores the
    // original pixel order without a permute.
    const __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi32(t, t));
    const __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi32(t, t));
    const __m256i scaled = _mm256_packus_epi16(_mm256_mulhi_epu16(_mm256_add_epi16(lo, c128), c257),
                                               _mm256_mulhi_epu16(_mm256_add_epi16(hi, c128), c257));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_adds_epu8(s, scaled));
  }
  // A multiple of 8; the caller must finish the remaining pixels, at most 7.
  return i;
}

// OverColor's blend, eight pixels at a time: s is the colour in every
// pixel, ia its 255 - alpha in every 16-bit lane.
__attribute__((target("avx2"))) int OverColorAvx2(Color32* dst, __m128i s4, __m128i ia4, int n) {
  // With one colour for the whole run, source and inverse alpha are set up once and no opaque or
  // clear test is made per group.
  const __m256i zero = _mm256_setzero_si256();
  const __m256i c128 = _mm256_set1_epi16(128), c257 = _mm256_set1_epi16(257);
  const __m256i s = _mm256_broadcastsi128_si256(s4), ia = _mm256_broadcastsi128_si256(ia4);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    const __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), ia);
    const __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), ia);
    const __m256i scaled = _mm256_packus_epi16(_mm256_mulhi_epu16(_mm256_add_epi16(lo, c128), c257),
                                               _mm256_mulhi_epu16(_mm256_add_epi16(hi, c128), c257));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_adds_epu8(s, scaled));
  }
  return i;
}

// Read once during static initialisation. A call from another file's initialiser may come earlier
// and see false; it then takes the SSE2 path, with the same result.
const bool kHasAvx2 = __builtin_cpu_supports("avx2");

}  // namespace
#endif

// dst and src must not overlap, as __restrict promises the compiler. Source pixels must be
// premultiplied.
void Over(Color32* __restrict dst, const Color32* __restrict src, int n) noexcept {
#if defined(__SSE2__)
  if (kHasAvx2 && n >= 8) {
    const int done = OverAvx2(dst, src, n);
    dst += done;
    src += done;
    n -= done;
  }
  // Takes what AVX2 left, or the whole span. Opaque and clear groups are decided from the source
  // alone, so the target is read just for groups that really blend.
  ForEach4(n, [&](int i, auto load, auto store) {
    const __m128i s = load(src + i);
    if (AllOpaque4(s))
      store(dst + i, s);
    else if (!AllClear4(s))
      store(dst + i, Over4(s, load(dst + i)));
  });
#else
  // Does one pixel at a time what Over4 does, with the clamp to 255 standing in for the saturating
  // add.
  for (int i = 0; i < n; ++i) {
    const std::uint32_t ia = 255u - src[i].a;
    Color32& d = dst[i];
    auto ch = [ia](std::uint8_t s, std::uint8_t t) {
      const std::uint32_t v = s + Div255(t * ia);
      return static_cast<std::uint8_t>(v > 255 ? 255 : v);
    };
    d = Color32(ch(src[i].r, d.r), ch(src[i].g, d.g), ch(src[i].b, d.b), ch(src[i].a, d.a));
  }
#endif
}

// Same result as Over with src repeated n times, so src must be premultiplied too.
void OverColor(Color32* dst, Color32 src, int n) noexcept {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  // Red goes into the lowest byte, matching the r, g, b, a order of a pixel in little-endian
  // memory.
  const __m128i s = _mm_set1_epi32(
      int(std::uint32_t(src.r) | std::uint32_t(src.g) << 8 | std::uint32_t(src.b) << 16 | std::uint32_t(src.a) << 24));
  const __m128i ia = _mm_set1_epi16(static_cast<short>(255 - src.a));
  if (kHasAvx2 && n >= 8) {
    const int done = OverColorAvx2(dst, s, ia, n);
    dst += done;
    n -= done;
  }
  ForEach4(n, [&](int i, auto load, auto store) {
    const __m128i d = load(dst + i);
    const __m128i lo = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), ia));
    const __m128i hi = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), ia));
    store(dst + i, _mm_adds_epu8(s, _mm_packus_epi16(lo, hi)));
  });
#else
  // A block of 64 copies lets Over do the work without allocating: n = 150 is drawn as 64, 64 and
  // 22.
  Color32 row[64];
  std::fill(row, row + 64, src);
  for (int i = 0; i < n; i += 64) Over(dst + i, row, std::min(64, n - i));
#endif
}

// Multiplies channel by channel, alpha included; 255 in c leaves a channel unchanged. If texels
// and c are both premultiplied, so is the result. out may be src itself, since each group is
// loaded before it is stored.
void Modulate(Color32* out, const Color32* src, int n, Color32 c) noexcept {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i col = _mm_setr_epi16(c.r, c.g, c.b, c.a, c.r, c.g, c.b, c.a);
  ForEach4(n, [&](int i, auto load, auto store) {
    const __m128i s = load(src + i);
    const __m128i lo = Div255(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), col));
    const __m128i hi = Div255(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), col));
    store(out + i, _mm_packus_epi16(lo, hi));
  });
#else
  for (int i = 0; i < n; ++i)
    out[i] = Color32(std::uint8_t(Div255(src[i].r * c.r)), std::uint8_t(Div255(src[i].g * c.g)),
                     std::uint8_t(Div255(src[i].b * c.b)), std::uint8_t(Div255(src[i].a * c.a)));
#endif
}

// Colour 200 at alpha 128 becomes 25600 / 255, rounded to 100. Applying it twice would darken
// translucent pixels again.
void Premultiply(Color32* out, const Color32* src, std::size_t n) noexcept {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  // The alpha lane multiplies by 255 and so keeps its value.
  const __m128i keep = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255), rgb = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
  auto half = [&](__m128i p) {
    const __m128i a = _mm_or_si128(_mm_and_si128(Alphas(p), rgb), keep);
    return Div255(_mm_mullo_epi16(p, a));
  };
  for (; i + 4 <= n; i += 4) {
    const __m128i s = Load4(src + i);
    Store4(out + i, _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero)), half(_mm_unpackhi_epi8(s, zero))));
  }
#endif
  // Finishes the last 0 to 3 pixels after the vector loop, or does the whole span without SSE2.
  for (; i < n; ++i) {
    const std::uint32_t a = src[i].a;
    out[i] = Color32(std::uint8_t(Div255(src[i].r * a)), std::uint8_t(Div255(src[i].g * a)),
                     std::uint8_t(Div255(src[i].b * a)), std::uint8_t(a));
  }
}

// p is the weight of the grey, from 0 (unchanged) to 256 (fully grey); above that, 256 - p would
// go negative. Premultiplied pixels stay valid, because the luminance cannot exceed alpha when no
// colour channel does.
void Gray(Color32* px, int n, unsigned p) noexcept {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  // 0.587 g is 2 * 19235 g: the coefficients fit signed 16-bit lanes.
  const __m128i rgb = _mm_setr_epi16(19595, 19235, 7471, 0, 19595, 19235, 7471, 0);
  // The multiply-add takes signed lanes and 38470 exceeds 32767, so green's second half is added
  // through this separate vector.
  const __m128i g = _mm_setr_epi16(0, 19235, 0, 0, 0, 19235, 0, 0);
  const __m128i round = _mm_set1_epi32(32768), alpha = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
  const __m128i w = _mm_set1_epi16(static_cast<short>(p)), iw = _mm_set1_epi16(static_cast<short>(256 - p));
  // Each of two pixels' colour moved towards its luminance, alpha kept.
  auto half = [&](__m128i c) {
    const __m128i sums = _mm_add_epi32(_mm_madd_epi16(c, rgb), _mm_madd_epi16(c, g));
    // Each pixel has red and green in one 32-bit lane and blue in the other; 0xB1 swaps the two so
    // their sum is the whole luminance. The weights total 65536, hence the shift by 16: (200, 100,
    // 50) gives 124.
    const __m128i lum = _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(sums, _mm_shuffle_epi32(sums, 0xB1)), round), 16);
    const __m128i target = _mm_shufflehi_epi16(_mm_shufflelo_epi16(lum, 0), 0);
    // The alpha lane is mixed with itself, which returns it exactly for any valid weight.
    return Lerp16(c, _mm_or_si128(_mm_andnot_si128(alpha, target), _mm_and_si128(alpha, c)), w, iw);
  };
  ForEach4(n, [&](int i, auto load, auto store) {
    const __m128i c = load(px + i);
    store(px + i, _mm_packus_epi16(half(_mm_unpacklo_epi8(c, zero)), half(_mm_unpackhi_epi8(c, zero))));
  });
#else
  // Signed, because lum - c is negative for channels brighter than the luminance: c = 200, lum =
  // 124, p = 128 gives 200 - 38 = 162, as the vector path does.
  const int q = int(p);
  for (int i = 0; i < n; ++i) {
    Color32& c = px[i];
    const int lum = (19595 * c.r + 38470 * c.g + 7471 * c.b + 32768) >> 16;
    c.r = static_cast<std::uint8_t>(c.r + (((lum - c.r) * q + 128) >> 8));
    c.g = static_cast<std::uint8_t>(c.g + (((lum - c.g) * q + 128) >> 8));
    c.b = static_cast<std::uint8_t>(c.b + (((lum - c.b) * q + 128) >> 8));
  }
#endif
}

// One weight serves the whole row; w = 0 copies a and w = 256 copies b.
void LerpRows(Color32* out, const Color32* a, const Color32* b, int n, unsigned w) noexcept {
#if defined(__SSE2__)
  const __m128i vw = _mm_set1_epi16(static_cast<short>(w)), viw = _mm_set1_epi16(static_cast<short>(256 - w));
  ForEach4(n, [&](int i, auto load, auto store) { store(out + i, Lerp4(load(a + i), load(b + i), vw, viw)); });
#else
  for (int i = 0; i < n; ++i) out[i] = Lerp(a[i], b[i], w);
#endif
}

// Reads n + 1 texels, v[0] to v[n], so one must exist past the last output pixel. The shared
// weight suits runs that advance exactly one texel per pixel.
void LerpNeighbours(Color32* out, const Color32* v, int n, unsigned w) noexcept {
#if defined(__SSE2__)
  const __m128i vw = _mm_set1_epi16(static_cast<short>(w)), viw = _mm_set1_epi16(static_cast<short>(256 - w));
  ForEach4(n, [&](int i, auto load, auto store) { store(out + i, Lerp4(load(v + i), load(v + i + 1), vw, viw)); });
#else
  for (int i = 0; i < n; ++i) out[i] = Lerp(v[i], v[i + 1], w);
#endif
}

// u and du are 16.16 fixed point: the whole part picks the texel and the top 8 fraction bits are
// the weight. u = 0x28000 (2.5) mixes v[2] and v[3] with weight 128. The right neighbour is read
// even at weight 0, so it must exist; nothing is clamped here.
void LerpAlong(Color32* out, int n, const Color32* v, std::int64_t u, std::int64_t du) noexcept {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), c128 = _mm_set1_epi16(128);
  // One pixel's texel pair, each texel's lanes times its weight.
  auto weighed = [&](std::int64_t at) {
    const short fu = static_cast<short>((at >> 8) & 255);
    const __m128i weights = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(256 - fu)), _mm_set1_epi16(fu));
    return _mm_mullo_epi16(_mm_unpacklo_epi8(Load2(v + (at >> 16)), zero), weights);
  };
  // Two pixels' weighed pairs summed and rounded, in the lanes of two.
  auto two = [&](__m128i a, __m128i b) {
    // Gathers the left texels of both pixels in one register and the right texels in the other, so
    // one addition completes both mixes.
    const __m128i sum = _mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b));
    return _mm_srli_epi16(_mm_add_epi16(sum, c128), 8);
  };
  int i = 0;
  for (; i + 4 <= n; i += 4, u += 4 * du) {
    const __m128i a = weighed(u), b = weighed(u + du), c = weighed(u + 2 * du), d = weighed(u + 3 * du);
    Store4(out + i, _mm_packus_epi16(two(a, b), two(c, d)));
  }
  // Zero stands in for the second pixel, and Store1 writes just the first.
  for (; i < n; ++i, u += du) Store1(out + i, _mm_packus_epi16(two(weighed(u), zero), zero));
#else
  for (int i = 0; i < n; ++i, u += du) {
    const Color32* p = v + (u >> 16);
    out[i] = Lerp(p[0], p[1], unsigned((u >> 8) & 255));
  }
#endif
}

// Mixes down the rows first, then across. Each step rounds to a byte, so swapping them could
// change results and break the match with BilinearAlong.
Color32 Bilinear(Color32 a0, Color32 a1, Color32 b0, Color32 b1, unsigned fu, unsigned fv) noexcept {
  return Lerp(Lerp(a0, b0, fv), Lerp(a1, b1, fv), fu);
}

// stride is the distance between rows in texels and below the offset to the second row; with below
// = 0 the vertical mix returns the texel unchanged. The caller must keep both texels of both rows
// readable for every step.
void BilinearAlong(Color32* out, int n, const Color32* texels, std::ptrdiff_t stride, std::ptrdiff_t below,
                   std::int64_t u, std::int64_t v, std::int64_t du, std::int64_t dv) noexcept {
#if defined(__SSE2__)
  // Per pixel: both texel pairs in one load each, down the rows on all
  // eight lanes, then the two texels' lanes weighted and summed.
  const __m128i zero = _mm_setzero_si128(), c128 = _mm_set1_epi16(128), c256 = _mm_set1_epi16(256);
  for (int i = 0; i < n; ++i, u += du, v += dv) {
    // With stride 64, v = 0x18000 (1.5) and u = 0x24000 (2.25) this points at texel 64 + 2 = 66,
    // with weights 128 down and 64 across.
    const Color32* a = texels + (v >> 16) * stride + (u >> 16);
    const __m128i fv = _mm_set1_epi16(static_cast<short>((v >> 8) & 255));
    const __m128i col = Lerp16(_mm_unpacklo_epi8(Load2(a), zero), _mm_unpacklo_epi8(Load2(a + below), zero), fv,
                               _mm_sub_epi16(c256, fv));
    const short fu = static_cast<short>((u >> 8) & 255);
    const __m128i weights = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(256 - fu)), _mm_set1_epi16(fu));
    const __m128i mixed = _mm_mullo_epi16(col, weights);
    // Shifting by 8 bytes lays the right texel over the left one to add them. The upper half then
    // holds no finished pixel, and Store1 drops it.
    const __m128i sum = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(mixed, _mm_srli_si128(mixed, 8)), c128), 8);
    Store1(out + i, _mm_packus_epi16(sum, zero));
  }
#else
  for (int i = 0; i < n; ++i, u += du, v += dv) {
    const Color32* a = texels + (v >> 16) * stride + (u >> 16);
    out[i] = Bilinear(a[0], a[1], a[below], a[below + 1], unsigned((u >> 8) & 255), unsigned((v >> 8) & 255));
  }
#endif
}

}  // namespace engine::spans
