// What the "UI/UIEffect" shader does, on the CPU: grey tone, pixelation and
// blur, read from a material's keywords and properties.
//
//   "TONE_GRAY", "_TonePower" p: after texturing and tinting, every pixel's
//     colour moves towards its luminance (0.299 r + 0.587 g + 0.114 b) by p
//     (clamped to [0, 1]); the rasterizer does this per pixel.
//   "EFFECT_PIXEL", "_PixelPower" p: the texture is read in square cells of
//     PixelCellSize(p) texels; every texel of a cell takes the colour at the
//     cell's centre. Scripts pass 0..1 as a strength and larger values too,
//     so the cell side grows by 4 texels per unit of power:
//     max(1, round(4 p)) (p = 0.25 gives no visible change, 1 gives 4
//     texels, 10 gives 40).
//   "EFFECT_BLUR", "_PixelPower" p: a box blur of radius BlurRadius(p) =
//     max(0, round(2 p)) texels (p = 1: 5x5 texels), on premultiplied
//     colours so that transparent texels do not darken the edges; the
//     texture's edge texels repeat beyond it.
// Pixel and blur exclude each other (blur wins when a material has both);
// grey combines with either. Pixelation and blur work on a processed copy
// of the texture, made once and kept while the texture's pixels, the
// effect and its power stay the same.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "engine/graphics/rasterizer.h"
#include "engine/math/color.h"

namespace engine {

class Material;
class Texture2D;

struct UIEffect {
  enum class Filter { None, Pixel, Blur };
  float grayPower = 0;  // 0 = no grey tone
  Filter filter = Filter::None;
  float pixelPower = 0;

  friend bool operator==(const UIEffect&, const UIEffect&) = default;
};

// The effect a material asks for: none unless its shader is "UI/UIEffect".
UIEffect UIEffectOf(const Material* material);

int PixelCellSize(float power);
int BlurRadius(float power);

// Rows from the bottom up, w x h texels; `out` is resized.
void Pixelate(const Color32* src, int w, int h, int cell, std::vector<Color32>& out);
void BoxBlur(const Color32* src, int w, int h, int radius, std::vector<Color32>& out);

// Textures as the rasterizer reads them, premultiplied, with their effect
// applied and an optional alpha texture (split-alpha sprites: its red
// channel becomes the alpha, sampled at the main texture's texel centres).
// Opaque textures are read in place; premultiplied and processed copies are
// cached per texture, pixel version, alpha texture and effect; Trim keeps
// the most recently used kMaxEntries.
class ShadedTextureCache {
 public:
  static constexpr std::size_t kMaxEntries = 64;

  // The view stays valid until the next Trim or until the texture changes,
  // so that the views of a whole frame can be drawn after they are all
  // taken.
  TextureView View(const Texture2D& texture, const Texture2D* alpha, const UIEffect& effect);
  // Forgets all but the kMaxEntries most recently used copies.
  void Trim();
  void Clear() { m_entries.clear(); }
  std::size_t Size() const { return m_entries.size(); }
  // How many processed copies were made (for tests of the caching; a
  // premultiplied copy alone does not count).
  std::uint64_t Builds() const { return m_builds; }

 private:
  struct Entry {
    std::uint64_t texture = 0, version = 0, alpha = 0, alphaVersion = 0;
    UIEffect::Filter filter = UIEffect::Filter::None;
    int size = 0;  // cell or radius
    bool ownPixels = false;
    bool opaque = false;
    std::vector<Color32> pixels;
  };
  std::list<Entry> m_entries;  // most recently used first
  std::uint64_t m_builds = 0;
};

}  // namespace engine
