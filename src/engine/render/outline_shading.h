// What the skeleton outline shader does, on the CPU: a renderer whose
// material's shader declares "_OutlineWidth" (the skeletal-animation
// runtime's "Kelvo/Outline/Skeleton") is drawn over a coloured outline of
// its figure.
//
//   "_OutlineWidth" w: the figure's alpha (texture alpha x vertex alpha, as
//     it would be drawn) is dilated by a disc of radius round(w) screen
//     pixels (at most kMaxWidth; 0 or less draws no outline);
//   "_ThresholdEnd" t: the dilated alpha o becomes the outline's coverage
//     smoothstep(0, t, o) (t <= 0: any coverage counts fully), so the soft
//     edge of the figure gives a solid line;
//   "_OutlineColor" c: the outline's colour, its alpha times the coverage.
// Values come from the renderer's property block where it has them, else
// from the material. The outline is drawn first, the figure over it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/graphics/draw_list.h"
#include "engine/graphics/frame_buffer.h"
#include "engine/graphics/rasterizer.h"
#include "engine/math/color.h"

namespace engine {

class Material;
class MaterialPropertyBlock;

struct OutlineEffect {
  static constexpr const char* g_widthName = "_OutlineWidth";
  static constexpr const char* g_colorName = "_OutlineColor";
  static constexpr const char* g_thresholdEndName = "_ThresholdEnd";
  // Wider outlines are drawn this wide (the pass costs about three times
  // the width in byte operations per pixel).
  static constexpr int kMaxWidth = 32;

  Color color{1, 0, 0, 1};
  float width = 0;
  float thresholdEnd = 0.25f;

  // The radius in whole pixels; 0 = no outline.
  int Radius() const noexcept;
};

// The outline a renderer's material asks for (width 0 when its shader has
// no "_OutlineWidth"); `block` may be null.
OutlineEffect OutlineOf(const Material* material, const MaterialPropertyBlock* block);

// Draws outlines; keeps its scratch buffers between frames.
class OutlinePass {
 public:
  // Adds the outline of the triangles (frame buffer pixels, as `params`
  // draws them), inside params.clip, to `list`: one quad whose texels the
  // list holds.
  void Draw(DrawList& list, std::span<const RasterVertex> vertices, std::span<const int> indices,
            const DrawParams& params, const OutlineEffect& outline);

 private:
  // m_dilated (bw x bh) from m_alpha (mw x mh, the box grown by the radius
  // on every side): the largest alpha within the radius of each pixel.
  void Dilate(int radius, int mw, int mh, int bw, int bh);

  FrameBuffer m_mask;
  std::vector<std::uint8_t> m_alpha;
  std::vector<int> m_reach;  // per disc row
  std::vector<int> m_level;  // per reach: its plane in m_widened, or -1
  std::vector<std::uint8_t> m_widened;
  std::vector<std::uint8_t> m_row;
  std::vector<std::uint8_t> m_dilated;
  std::vector<RasterVertex> m_shifted;
};

}  // namespace engine
