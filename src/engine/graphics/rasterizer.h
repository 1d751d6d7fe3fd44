// The software rasterizer: indexed triangles of screen-space vertices,
// textured and vertex-coloured, alpha blended into a frame buffer. It knows
// nothing of scenes; the scene renderer feeds it.
//
// Coordinates are frame buffer pixels with y up (row 0 at the bottom);
// pixel (x, y) covers [x, x+1) x [y, y+1) and is drawn when its centre
// (x + 0.5, y + 0.5) lies inside the triangle. Centres exactly on an edge
// follow a top-left rule (in y-up terms: the edge is the triangle's left
// side or a horizontal top side), so triangles that share an edge neither
// overlap nor leave a gap. Both windings draw. Positions are snapped to
// 1/256 pixel; attributes are interpolated affinely in screen space.
//
// A fragment's colour is the texel times the vertex colour (byte channels,
// rounded); with a grey power p > 0 it then moves towards its luminance
// (0.299 r + 0.587 g + 0.114 b) by p (clamped to [0, 1]). It is blended over
// the target with its alpha a: rgb = src * a + dst * (1 - a),
// alpha = a + dst.a * (1 - a).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/graphics/frame_buffer.h"
#include "engine/math/color.h"

namespace engine {

struct RasterVertex {
  float x = 0;
  float y = 0;
  float u = 0;  // normalised texture coordinates, (0, 0) = lower-left texel corner
  float v = 0;
  Color32 color{255, 255, 255, 255};
};

enum class TextureFilter { Point, Bilinear };
enum class TextureWrap { Clamp, Repeat };

// A texture as the rasterizer reads it: RGBA8 texels, rows from the bottom
// up. Without pixels it reads as plain white.
struct TextureView {
  const Color32* pixels = nullptr;
  int width = 0;
  int height = 0;
  TextureFilter filter = TextureFilter::Bilinear;
  TextureWrap wrap = TextureWrap::Clamp;
  // Every texel has alpha 255 (lets opaque white-tinted spans be copied).
  bool opaque = false;
  // Texels hold their colour times their alpha (rounded, see
  // spans::Premultiply): filtering then weighs each texel's colour by its
  // coverage, and a blend needs one multiply per channel. Straight texels
  // are premultiplied along each span.
  bool premultiplied = false;
};

struct DrawParams {
  TextureView texture;
  // Pixels outside are left alone; intersected with the target's bounds.
  PixelRect clip{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};
  // Grey tone power, see above; 0 = off.
  float grayPower = 0;
};

// Whether every one of n texels has alpha 255.
bool AllOpaque(const Color32* pixels, std::size_t n) noexcept;

class Rasterizer {
 public:
  explicit Rasterizer(FrameBuffer& target) : Rasterizer(target, 0, target.Height()) {}
  // Writes only rows [rowBegin, rowEnd) of the target, each pixel there
  // getting exactly what a draw of the whole target gives it (every choice
  // of how to draw a shape is made over all of the shape's rows), so that
  // disjoint bands can be drawn one after another or on several threads
  // at once, each by a rasterizer of its own.
  Rasterizer(FrameBuffer& target, int rowBegin, int rowEnd)
      : m_target(target), m_rowBegin(rowBegin), m_rowEnd(rowEnd) {}
  Rasterizer(const Rasterizer&) = delete;
  Rasterizer& operator=(const Rasterizer&) = delete;
  ~Rasterizer() { Flush(); }

  // Fills the part of `area` that lies on the target, as a frame's
  // background: the fill is held back until something is drawn there, and
  // never written when the first thing drawn is an opaque rectangle that
  // covers all of it, or when a later Clear covers it. What is held back
  // is written by Flush, or when the rasterizer goes.
  void Clear(Color32 fill, const PixelRect& area);
  void Flush();

  // Draws triangles (indices[3k], [3k+1], [3k+2]); a trailing incomplete
  // triangle is ignored. Triangles with an index outside the vertices, a
  // non-finite position, no area or (when textured) a non-finite texture
  // coordinate draw nothing. Returns how many triangles were refused for a
  // bad index.
  int DrawTriangles(std::span<const RasterVertex> vertices, std::span<const int> indices, const DrawParams& params);
  void DrawTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, const DrawParams& params);

 private:
  struct Setup;
  // Draws the quad (a b c, c d a) as one rectangle when it is an
  // axis-aligned one with a constant colour and affine texture coordinates
  // (the same pixels and colours as its two triangles); false otherwise,
  // with nothing drawn.
  bool DrawRectangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, const RasterVertex& d,
                     const DrawParams& params);
  void DrawClippedPolygon(const RasterVertex* in, int count, const DrawParams& params, const PixelRect& clip);
  void Fill(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, const DrawParams& params,
            const PixelRect& clip);
  // A rectangle whose samples all read texels of one colour (or no
  // texture) drawn as that colour: filled where the result is opaque, else
  // blended with one colour. False, with nothing drawn, for other
  // rectangles. The rectangle covers columns x0..x1 and rows y0..y1
  // (inclusive).
  bool DrawSolid(const Setup& s, int x0, int x1, int y0, int y1);
  // A rectangle's bilinear texture enlarged (more rows than the texture
  // has, each row reading the same columns): each texture row is mixed
  // along once, then every pixel row down from two of those. False, with
  // nothing drawn, for other rectangles.
  // The rectangle covers columns x0..x1 and rows y0..y1 (inclusive).
  bool DrawEnlarged(const Setup& s, int x0, int x1, int y0, int y1);
  void Span(const Setup& s, int y, int x0, int x1);
  // Colour, grey tone and blending of n premultiplied texels (or white
  // for none) onto row y from column x0.
  void Shade(const Setup& s, int y, int x0, int n, const Color32* src);

  // Writes the held-back clear unless `covered` (drawn opaquely next)
  // hides all of it.
  void Settle(const PixelRect& covered);
  // Narrows rows y0..y1 (inclusive) to the band; false when none is left.
  bool InBand(int& y0, int& y1) const;

  FrameBuffer& m_target;
  int m_rowBegin;
  int m_rowEnd;  // the band of rows written
  struct PendingClear {
    Color32 fill;
    PixelRect area;  // empty: none
  } m_pending{};
  std::vector<Color32> m_scratch;
  std::vector<Color32> m_rows;  // texture rows of one span, see SampleSpan
};

}  // namespace engine
