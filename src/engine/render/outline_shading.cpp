#include "engine/render/outline_shading.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "engine/graphics/material.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/span_kernels.h"
#include "engine/render/material_property_block.h"

namespace engine {

int OutlineEffect::Radius() const noexcept {
  if (!(width > 0)) return 0;
  return std::min(kMaxWidth, static_cast<int>(std::lround(std::min(width, float(kMaxWidth)))));
}

OutlineEffect OutlineOf(const Material* material, const MaterialPropertyBlock* block) {
  OutlineEffect fx;
  if (!material) return fx;
  const Ref<Shader> shader = material->shader();
  if (!shader || !shader->HasProperty(OutlineEffect::g_widthName)) return fx;
  auto number = [&](const char* name, float fallback) {
    if (block && block->HasProperty(name)) return block->GetFloat(name);
    return material->HasProperty(name) ? material->GetFloat(name) : fallback;
  };
  fx.width = number(OutlineEffect::g_widthName, 0);
  fx.thresholdEnd = number(OutlineEffect::g_thresholdEndName, fx.thresholdEnd);
  if (block && block->HasProperty(OutlineEffect::g_colorName))
    fx.color = block->GetColor(OutlineEffect::g_colorName);
  else if (material->HasProperty(OutlineEffect::g_colorName))
    fx.color = material->GetColor(OutlineEffect::g_colorName);
  return fx;
}

namespace {

// out[i] = max(out[i], in[i]) for n bytes.
void MaxInto(std::uint8_t* __restrict out, const std::uint8_t* __restrict in, int n) {
  int i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= n; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_max_epu8(a, b));
  }
#endif
  for (; i < n; ++i) out[i] = std::max(out[i], in[i]);
}

// The outline's colour for each dilated alpha, premultiplied: none for 0,
// else the threshold's smoothstep as coverage.
void CoverageShades(const OutlineEffect& outline, Color32 (&shade)[256]) {
  const Color32 colour(outline.color);
  const float t = outline.thresholdEnd;
  shade[0] = Color32(0, 0, 0, 0);
  for (int best = 1; best < 256; ++best) {
    const float o = float(best) / 255.0f;
    float coverage = 1;
    if (t > 0 && o < t) {
      const float s = o / t;
      coverage = s * s * (3 - 2 * s);
    }
    shade[best] = Color32(colour.r, colour.g, colour.b, static_cast<std::uint8_t>(std::lround(colour.a * coverage)));
  }
  spans::Premultiply(shade, shade, 256);
}

}  // namespace

void OutlinePass::Dilate(int radius, int mw, int mh, int bw, int bh) {
  // Row dy of the disc reaches `half` pixels to either side. A disc is the
  // union of its rows, so each mask row is first widened once for every
  // reach some disc row has (widening by h is widening by h - 1 and taking
  // the two pixels h away), then every pixel takes the largest of the
  // widened rows above and below it, each at its own reach.
  m_reach.resize(std::size_t(2 * radius + 1));
  m_level.assign(std::size_t(radius + 1), -1);
  int levels = 0;
  for (int dy = -radius; dy <= radius; ++dy) {
    const int half = static_cast<int>(std::sqrt(float(radius * radius - dy * dy)));
    m_reach[std::size_t(dy + radius)] = half;
    if (m_level[std::size_t(half)] < 0) m_level[std::size_t(half)] = levels++;
  }
  const std::size_t plane = std::size_t(bw) * std::size_t(mh);
  m_widened.resize(plane * std::size_t(levels));
  m_row.resize(std::size_t(bw));
  for (int y = 0; y < mh; ++y) {
    // Output column x sits over mask column x + radius.
    const std::uint8_t* a = m_alpha.data() + std::size_t(y) * std::size_t(mw) + radius;
    std::copy(a, a + bw, m_row.begin());
    for (int h = 0; h <= radius; ++h) {
      if (h > 0) {
        MaxInto(m_row.data(), a - h, bw);
        MaxInto(m_row.data(), a + h, bw);
      }
      if (const int level = m_level[std::size_t(h)]; level >= 0)
        std::copy(m_row.begin(), m_row.end(), m_widened.begin() + std::ptrdiff_t(plane * level + std::size_t(y) * bw));
    }
  }
  m_dilated.resize(std::size_t(bw) * std::size_t(bh));
  auto widened = [&](int dy, int y) {
    // Output row y sits over mask row y + radius.
    const std::size_t level = std::size_t(m_level[std::size_t(m_reach[std::size_t(dy + radius)])]);
    return m_widened.data() + plane * level + std::size_t(y + radius + dy) * std::size_t(bw);
  };
  for (int y = 0; y < bh; ++y) {
    std::uint8_t* out = m_dilated.data() + std::size_t(y) * std::size_t(bw);
    std::copy(widened(-radius, y), widened(-radius, y) + bw, out);
    for (int dy = -radius + 1; dy <= radius; ++dy) MaxInto(out, widened(dy, y), bw);
  }
}

void OutlinePass::Draw(DrawList& list, std::span<const RasterVertex> vertices, std::span<const int> indices,
                       const DrawParams& params, const OutlineEffect& outline) {
  const int radius = outline.Radius();
  if (radius <= 0 || indices.size() < 3) return;
  // The figure's box on the screen, grown by the radius.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int i : indices) {
    if (i < 0 || std::size_t(i) >= vertices.size()) continue;
    const RasterVertex& v = vertices[std::size_t(i)];
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) continue;
    x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
  }
  if (x0 > x1) return;
  PixelRect box{static_cast<int>(std::floor(x0)) - radius, static_cast<int>(std::floor(y0)) - radius,
                static_cast<int>(std::ceil(x1)) + radius + 1, static_cast<int>(std::ceil(y1)) + radius + 1};
  box = box.Intersect(params.clip);
  if (box.Empty()) return;
  // Dilation reads the figure up to `radius` pixels outside the box.
  const PixelRect area{box.x0 - radius, box.y0 - radius, box.x1 + radius, box.y1 + radius};
  const int mw = area.Width(), mh = area.Height();

  // The figure's alpha, drawn as the figure is.
  m_mask.Reset(mw, mh, Color32(0, 0, 0, 0));
  m_shifted.assign(vertices.begin(), vertices.end());
  for (RasterVertex& v : m_shifted) {
    v.x -= float(area.x0);
    v.y -= float(area.y0);
  }
  DrawParams silhouette = params;
  silhouette.clip = m_mask.Bounds();
  silhouette.grayPower = 0;
  Rasterizer(m_mask).DrawTriangles(m_shifted, indices, silhouette);

  // Dilation by a disc: every pixel takes the largest alpha within the
  // radius, mapped to the outline's colour and coverage.
  const int bw = box.Width(), bh = box.Height();
  m_alpha.resize(std::size_t(mw) * std::size_t(mh));
  for (int y = 0; y < mh; ++y) {
    const Color32* row = m_mask.Row(y);
    std::uint8_t* a = m_alpha.data() + std::size_t(y) * std::size_t(mw);
    for (int x = 0; x < mw; ++x) a[x] = row[x].a;
  }
  Dilate(radius, mw, mh, bw, bh);
  Color32 shade[256];
  CoverageShades(outline, shade);
  const std::size_t texels = std::size_t(bw) * std::size_t(bh);
  Color32* texture = list.Texels(texels);
  for (std::size_t i = 0; i < texels; ++i) texture[i] = shade[m_dilated[i]];

  // The outline as one quad over the box, texel for pixel.
  TextureView view;
  view.pixels = texture;
  view.width = bw;
  view.height = bh;
  view.filter = TextureFilter::Point;
  view.premultiplied = true;
  DrawParams quad;
  quad.texture = view;
  quad.clip = box;
  const float qx0 = float(box.x0), qy0 = float(box.y0), qx1 = float(box.x1), qy1 = float(box.y1);
  const RasterVertex corners[4] = {
      {qx0, qy0, 0, 0, {255, 255, 255, 255}},
      {qx0, qy1, 0, 1, {255, 255, 255, 255}},
      {qx1, qy1, 1, 1, {255, 255, 255, 255}},
      {qx1, qy0, 1, 0, {255, 255, 255, 255}},
  };
  static constexpr int kQuad[6] = {0, 1, 2, 2, 3, 0};
  list.DrawTriangles(corners, kQuad, quad);
}

}  // namespace engine
