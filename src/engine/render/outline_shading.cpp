#include "engine/render/outline_shading.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/material.h"
#include "engine/graphics/shader.h"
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

void OutlinePass::Draw(Rasterizer& r, std::span<const RasterVertex> vertices, std::span<const int> indices,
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
  // radius.
  const int bw = box.Width(), bh = box.Height();
  m_outline.assign(std::size_t(bw) * std::size_t(bh), Color32(0, 0, 0, 0));
  const Color32 colour(outline.color);
  const float t = outline.thresholdEnd;
  for (int y = 0; y < bh; ++y) {
    for (int x = 0; x < bw; ++x) {
      const int cx = x + radius, cy = y + radius;  // in the mask
      int best = 0;
      for (int dy = -radius; dy <= radius && best < 255; ++dy) {
        const int half = static_cast<int>(std::sqrt(float(radius * radius - dy * dy)));
        const Color32* row = m_mask.Row(cy + dy);
        for (int dx = -half; dx <= half; ++dx) best = std::max(best, int(row[cx + dx].a));
      }
      if (best == 0) continue;
      const float o = best / 255.0f;
      float coverage = 1;
      if (t > 0 && o < t) {
        const float s = o / t;
        coverage = s * s * (3 - 2 * s);
      }
      m_outline[std::size_t(y) * std::size_t(bw) + std::size_t(x)] =
          Color32(colour.r, colour.g, colour.b, static_cast<std::uint8_t>(std::lround(colour.a * coverage)));
    }
  }

  // The outline as one quad over the box, texel for pixel.
  TextureView view;
  view.pixels = m_outline.data();
  view.width = bw;
  view.height = bh;
  view.filter = TextureFilter::Point;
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
  r.DrawTriangles(corners, kQuad, quad);
}

}  // namespace engine
