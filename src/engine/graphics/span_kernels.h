// The rasterizer's per-pixel work along one row of n pixels (a span):
// texture sampling, colour modulation and blending of RGBA8 pixels. The
// kernels take four pixels at a time in SSE2 (every x86-64 has it) and
// finish the rest one by one; elsewhere the same arithmetic runs in plain
// code, so results do not depend on the machine.
//
// Colours are premultiplied unless a kernel says otherwise. Every division
// by 255 rounds to nearest; every bilinear weight has 8 bits and rounds
// after each of its two steps (down the rows, then along the row), so the
// vector and plain paths give the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/math/color.h"

namespace engine::spans {

// dst = src + dst * (255 - src.a) / 255 on all four channels.
void Over(Color32* __restrict dst, const Color32* __restrict src, int n) noexcept;
// Over with the one colour src in every pixel of the span.
void OverColor(Color32* dst, Color32 src, int n) noexcept;
// out = src * c / 255 per channel (out may be src).
void Modulate(Color32* out, const Color32* src, int n, Color32 c) noexcept;
// out = rgb * a / 255 with a kept: straight colours to premultiplied (out
// may be src).
void Premultiply(Color32* out, const Color32* src, std::size_t n) noexcept;

// Each colour moved towards its luminance lum = (19595 r + 38470 g +
// 7471 b + 32768) >> 16 by p / 256 (p in [0, 256]): c + (((lum - c) * p +
// 128) >> 8), the shift rounding down; alpha is kept.
void Gray(Color32* px, int n, unsigned p) noexcept;

// out = (a * (256 - w) + b * w + 128) >> 8 per channel, w in [0, 256).
void LerpRows(Color32* out, const Color32* a, const Color32* b, int n, unsigned w) noexcept;
// out[i] = LerpRows of v[i] and v[i + 1]: reads v[0 .. n].
void LerpNeighbours(Color32* out, const Color32* v, int n, unsigned w) noexcept;

// out[i] = LerpRows of v[x] and v[x + 1] with weight (u >> 8) & 255, for
// x = u >> 16 and u stepped by du: the second, along-the-row step of
// bilinear samples whose rows are already mixed into v.
void LerpAlong(Color32* out, int n, const Color32* v, std::int64_t u, std::int64_t du) noexcept;

// One bilinear sample from the four texels (x, row a), (x + 1, row a),
// (x, row b), (x + 1, row b) with weights fu along the row and fv down it:
// rows first, then along, each step rounded as in LerpRows.
Color32 Bilinear(Color32 a0, Color32 a1, Color32 b0, Color32 b1, unsigned fu, unsigned fv) noexcept;
// Bilinear samples along a span whose texels all lie on the texture:
// pixel i samples at (u, v) + i * (du, dv) (16 fraction bits, less half a
// texel): texels x, x + 1 of row y and of the row `below` pixels further
// on, for x = u >> 16 and y = v >> 16 (rows `stride` pixels apart), with
// weights (u >> 8) & 255 and (v >> 8) & 255.
void BilinearAlong(Color32* out, int n, const Color32* texels, std::ptrdiff_t stride, std::ptrdiff_t below,
                   std::int64_t u, std::int64_t v, std::int64_t du, std::int64_t dv) noexcept;

}  // namespace engine::spans
