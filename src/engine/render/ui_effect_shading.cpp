/*
 * Translates material settings into a UIEffect and prepares texture pixels for the rasterizer
 * accordingly. UIEffectOf reads the settings, and ShadedTextureCache::View turns the filter power
 * into a texel size and looks for a matching entry. On a miss it applies the alpha texture, then
 * the filter, then premultiplication, and stores the result at the front of the list. Grey tone
 * takes no part in the cached pixels. View never evicts by count; that is left to Trim, so a frame
 * can gather its views first.
 */
#include "engine/render/ui_effect_shading.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/material.h"
#include "engine/graphics/span_kernels.h"
#include "engine/graphics/texture2d.h"

namespace engine {

UIEffect UIEffectOf(const Material* material) {
  UIEffect fx;
  if (!material || material->shaderName() != "UI/UIEffect") return fx;
  if (material->IsKeywordEnabled("TONE_GRAY")) fx.grayPower = std::clamp(material->GetFloat("_TonePower"), 0.0f, 1.0f);
  if (material->IsKeywordEnabled("EFFECT_BLUR"))
    fx.filter = UIEffect::Filter::Blur;
  else if (material->IsKeywordEnabled("EFFECT_PIXEL"))
    fx.filter = UIEffect::Filter::Pixel;
  // Without a filter the power stays 0, so an unused property value cannot make two effects
  // compare unequal.
  if (fx.filter != UIEffect::Filter::None) fx.pixelPower = material->GetFloat("_PixelPower");
  return fx;
}

namespace {
// Powers beyond this are treated as this (a cell or radius wider than any
// texture).
constexpr float kMaxPower = 4096;
int Rounded(float power, float scale) {
  // NaN, infinity, zero and negative powers all give 0, which the callers turn into no effect. The
  // cap below keeps the product within int range.
  if (!std::isfinite(power) || power <= 0) return 0;
  return static_cast<int>(std::lround(std::min(power, kMaxPower) * scale));
}
}  // namespace

int PixelCellSize(float power) { return std::max(1, Rounded(power, 4)); }
int BlurRadius(float power) { return std::max(0, Rounded(power, 2)); }

void Pixelate(const Color32* src, int w, int h, int cell, std::vector<Color32>& out) {
  out.resize(std::size_t(w) * h);
  cell = std::max(1, cell);
  for (int cy = 0; cy < h; cy += cell)
    for (int cx = 0; cx < w; cx += cell) {
      const int x1 = std::min(w, cx + cell), y1 = std::min(h, cy + cell);
      // The centre is taken from the clipped cell, so the sample stays inside the texture. With w
      // = 10 and cell = 4, the last cell spans 8 to 9 and reads column (8 + 10 - 1) / 2 = 8.
      const Color32 c = src[std::size_t((cy + y1 - 1) / 2) * w + (cx + x1 - 1) / 2];
      for (int y = cy; y < y1; ++y) std::fill(&out[std::size_t(y) * w + cx], &out[std::size_t(y) * w + x1], c);
    }
}

void BoxBlur(const Color32* src, int w, int h, int radius, std::vector<Color32>& out) {
  const std::size_t n = std::size_t(w) * h;
  out.assign(src, src + n);
  if (radius <= 0) return;
  // Premultiplied channels, blurred along rows then columns with running
  // sums (edge texels repeat).
  std::vector<std::uint32_t> pm(n * 4), tmp(n * 4);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t a = src[i].a;
    pm[i * 4 + 0] = src[i].r * a;
    pm[i * 4 + 1] = src[i].g * a;
    pm[i * 4 + 2] = src[i].b * a;
    // Alpha is scaled by 255 to match the colour products, so all four channels share the range 0
    // to 65025 and keep their precision through both passes.
    pm[i * 4 + 3] = a * 255;
  }
  const std::uint64_t taps = std::uint64_t(2 * radius + 1);
  auto pass = [&](const std::vector<std::uint32_t>& in, std::vector<std::uint32_t>& res, int len, int lines,
                  std::size_t step, std::size_t lineStep) {
    for (int l = 0; l < lines; ++l) {
      const std::size_t base = std::size_t(l) * lineStep;
      // Clamping the position repeats the edge texel for taps that fall outside the line.
      auto at = [&](int i) { return base + std::size_t(std::clamp(i, 0, len - 1)) * step; };
      for (int k = 0; k < 4; ++k) {
        std::uint64_t sum = 0;
        // The full window is summed once per line and channel; after that each step adds one texel
        // and drops one. For the values 10, 20, 60 and radius 1, the sums are 40, 90 and 140,
        // giving 13, 30 and 47 after rounding.
        for (int i = -radius; i <= radius; ++i) sum += in[at(i) * 4 + k];
        for (int i = 0; i < len; ++i) {
          res[at(i) * 4 + k] = std::uint32_t((sum + taps / 2) / taps);
          sum += in[at(i + radius + 1) * 4 + k];
          sum -= in[at(i - radius) * 4 + k];
        }
      }
    }
  };
  pass(pm, tmp, w, h, 1, std::size_t(w));
  // The column pass reads the row result and writes back into pm: neighbours are now w texels
  // apart and lines one texel apart. A pass needs separate input and output because the running
  // sum still reads texels it has already passed.
  pass(tmp, pm, h, w, std::size_t(w), 1);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t a255 = pm[i * 4 + 3];
    const std::uint32_t a = (a255 + 127) / 255;
    // Texels that round to zero alpha are skipped here, so the division below has a divisor of at
    // least 128.
    if (a == 0) {
      out[i] = Color32(0, 0, 0, 0);
      continue;
    }
    // Returns to straight colour, since View premultiplies afterwards. A colour of 200 at alpha
    // 128 is stored as 25600 over 32640 and comes back as 200.
    auto un = [&](std::uint32_t v) { return std::uint8_t(std::min<std::uint32_t>(255, (v * 255 + a255 / 2) / a255)); };
    out[i] = Color32(un(pm[i * 4 + 0]), un(pm[i * 4 + 1]), un(pm[i * 4 + 2]), std::uint8_t(a));
  }
}

// View moves each entry it uses to the front, so the back holds the least recently used. Dropping
// an entry frees pixels that a view may still point to.
void ShadedTextureCache::Trim() {
  while (m_entries.size() > kMaxEntries) m_entries.pop_back();
}

TextureView ShadedTextureCache::View(const Texture2D& texture, const Texture2D* alpha, const UIEffect& effect) {
  int size = 0;
  if (effect.filter == UIEffect::Filter::Pixel) size = PixelCellSize(effect.pixelPower);
  if (effect.filter == UIEffect::Filter::Blur) size = BlurRadius(effect.pixelPower);
  // A cell of one texel and a radius of 0 change nothing.
  const UIEffect::Filter filter =
      (effect.filter == UIEffect::Filter::Pixel && size > 1) || (effect.filter == UIEffect::Filter::Blur && size > 0)
          ? effect.filter
          : UIEffect::Filter::None;
  // Ineffective filters share the key of the unfiltered texture, avoiding a duplicate entry.
  if (filter == UIEffect::Filter::None) size = 0;
  const std::uint64_t alphaId = alpha ? alpha->InstanceId() : 0, alphaVersion = alpha ? alpha->PixelsVersion() : 0;

  auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
    return e.texture == texture.InstanceId() && e.version == texture.PixelsVersion() && e.alpha == alphaId &&
           e.alphaVersion == alphaVersion && e.filter == filter && e.size == size;
  });
  if (found == m_entries.end()) {
    // A newer version of the same texture replaces the older one.
    m_entries.remove_if(
        [&](const Entry& e) { return e.texture == texture.InstanceId() && e.version != texture.PixelsVersion(); });
    Entry e;
    e.texture = texture.InstanceId();
    e.version = texture.PixelsVersion();
    e.alpha = alphaId;
    e.alphaVersion = alphaVersion;
    e.filter = filter;
    e.size = size;
    const std::vector<Color32>& own = texture.Pixels();
    const int w = texture.width(), h = texture.height();
    if (alpha || filter != UIEffect::Filter::None) {
      ++m_builds;
      e.ownPixels = true;
      std::vector<Color32> base(own);
      if (alpha) {
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            const float u = (x + 0.5f) / float(w), v = (y + 0.5f) / float(h);
            // Alpha is replaced before filtering, so blur spreads the combined alpha. Normalised
            // coordinates let the alpha texture have a different size; a width of 4 samples u at
            // 0.125, 0.375, 0.625 and 0.875.
            base[std::size_t(y) * w + x].a = Color32(alpha->GetPixelBilinear(u, v)).r;
          }
      }
      if (filter == UIEffect::Filter::Pixel)
        Pixelate(base.data(), w, h, size, e.pixels);
      else if (filter == UIEffect::Filter::Blur)
        BoxBlur(base.data(), w, h, size, e.pixels);
      else
        e.pixels = std::move(base);
      // Tested after the filter, on the pixels that will actually be drawn.
      e.opaque = AllOpaque(e.pixels.data(), e.pixels.size());
      if (!e.opaque) spans::Premultiply(e.pixels.data(), e.pixels.data(), e.pixels.size());
    } else {
      // Opaque texels are their own premultiplied form.
      e.opaque = AllOpaque(own.data(), own.size());
      if (!e.opaque) {
        e.ownPixels = true;
        e.pixels.resize(own.size());
        spans::Premultiply(e.pixels.data(), own.data(), own.size());
      }
    }
    m_entries.push_front(std::move(e));
    found = m_entries.begin();
  } else if (found != m_entries.begin()) {
    // Splicing relinks the list node without moving its pixels, so views taken earlier keep their
    // pointers.
    m_entries.splice(m_entries.begin(), m_entries, found);
    found = m_entries.begin();
  }

  TextureView view;
  view.pixels = found->ownPixels ? found->pixels.data() : texture.Pixels().data();
  view.width = texture.width();
  view.height = texture.height();
  view.opaque = found->opaque;
  view.premultiplied = true;
  // Point sampling keeps the borders between pixelated cells sharp, whatever the texture's own
  // filter mode.
  view.filter = texture.filterMode() == FilterMode::Point || filter == UIEffect::Filter::Pixel
                    ? TextureFilter::Point
                    : TextureFilter::Bilinear;
  view.wrap = texture.wrapMode() == TextureWrapMode::Repeat ? TextureWrap::Repeat : TextureWrap::Clamp;
  return view;
}

}  // namespace engine
