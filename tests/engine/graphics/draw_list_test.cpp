#include "engine/graphics/draw_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

using engine::Color32;
using engine::DrawList;
using engine::DrawParams;
using engine::FrameBuffer;
using engine::PixelRect;
using engine::RasterVertex;
using engine::TextureFilter;
using engine::TextureView;
using engine::TextureWrap;

namespace {

constexpr int kWidth = 96, kHeight = 120;

// A texture of distinct, partly translucent texels.
std::vector<Color32> Texels(int w, int h) {
  std::vector<Color32> t(std::size_t(w) * std::size_t(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t[std::size_t(y) * w + x] = Color32(std::uint8_t(x * 37 + y * 11), std::uint8_t(y * 53), std::uint8_t(x * y * 7),
                                          std::uint8_t(255 - (x + y) % 5 * 40));
  return t;
}

// A quad from its four corners (x, y, u, v), drawn as two triangles.
void Quad(DrawList& list, const float (&c)[4][4], const DrawParams& p, Color32 colour = {255, 255, 255, 255}) {
  RasterVertex v[4];
  for (int k = 0; k < 4; ++k) v[k] = {c[k][0], c[k][1], c[k][2], c[k][3], colour};
  const int idx[6] = {0, 1, 2, 2, 3, 0};
  list.DrawTriangles(v, idx, p);
}

// One frame that takes every way the rasterizer has of drawing a shape:
// fills, copies, enlarged and rotated textures, point and repeated
// sampling, vertex gradients, grey tone, clips, far-away vertices and
// held-back clears.
struct Scene {
  std::vector<Color32> texels = Texels(16, 12), opaque = Texels(8, 8);
  DrawList list;

  Scene() {
    for (Color32& c : opaque) c.a = 255;
    list.Clear(Color32(0, 0, 0, 255), {0, 0, kWidth, kHeight});
    list.Clear(Color32(20, 40, 60, 255), {10, 5, 80, 100});
    DrawParams tex;
    tex.texture = {texels.data(), 16, 12};
    // Enlarged; then the same with a skew too small for one row to show
    // but not for a hundred.
    Quad(list, {{2, 3, 0, 0}, {2, 90, 0, 1}, {70, 90, 1, 1}, {70, 3, 1, 0}}, tex);
    Quad(list, {{5, 1, 0, 0}, {5, 117, 0.00002f, 1}, {60, 117, 1.00002f, 1}, {60, 1, 1, 0}}, tex,
         Color32(200, 255, 255, 180));
    // One texel a pixel, on texel centres and a third of a texel off.
    DrawParams copy = tex;
    copy.texture.filter = TextureFilter::Point;
    Quad(list, {{30, 40, 0, 0}, {30, 52, 0, 1}, {46, 52, 1, 1}, {46, 40, 1, 0}}, copy);
    Quad(list, {{50.3f, 60, 0, 0}, {50.3f, 72, 0, 1}, {66.3f, 72, 1, 1}, {66.3f, 60, 1, 0}}, tex);
    // Rotated, repeated, clipped.
    DrawParams turned = tex;
    turned.texture.wrap = TextureWrap::Repeat;
    turned.clip = {0, 20, 90, 110};
    Quad(list, {{48, 10, -1, -1}, {10, 60, -1, 2}, {50, 110, 2, 2}, {88, 58, 2, -1}}, turned);
    // An opaque texture over a pending clear, and a solid rectangle.
    list.Clear(Color32(90, 0, 0, 255), {0, 100, kWidth, kHeight});
    DrawParams solid;
    solid.texture = {opaque.data(), 8, 8, TextureFilter::Bilinear, TextureWrap::Clamp, true};
    Quad(list, {{0, 100, 0, 0}, {0, 120, 0, 1}, {96, 120, 1, 1}, {96, 100, 1, 0}}, solid);
    Quad(list, {{70, 20, 0, 0}, {70, 95, 0, 1}, {90, 95, 1, 1}, {90, 20, 1, 0}}, {}, Color32(0, 120, 255, 100));
    // A vertex gradient in grey, and a triangle reaching far off the screen.
    DrawParams grey;
    grey.grayPower = 0.6f;
    const RasterVertex fan[3] = {
        {3, 3, 0, 0, {255, 0, 0, 255}}, {90, 30, 0, 0, {0, 255, 0, 128}}, {40, 115, 0, 0, {0, 0, 255, 200}}};
    const int tri[3] = {0, 1, 2};
    list.DrawTriangles(fan, tri, grey);
    const RasterVertex far[3] = {
        {-3e6f, 50, 0, 0, {9, 9, 9, 90}}, {95, 45.5f, 1, 0, {200, 9, 9, 90}}, {95, 80.25f, 1, 1, {9, 200, 9, 90}}};
    list.DrawTriangles(far, tri, tex);
  }

  FrameBuffer Whole() const {
    FrameBuffer fb(kWidth, kHeight, Color32(1, 2, 3, 4));
    list.Replay(fb);
    return fb;
  }
};

std::string FirstDifference(const FrameBuffer& a, const FrameBuffer& b) {
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.GetPixel(x, y) != b.GetPixel(x, y)) return "pixel " + std::to_string(x) + "," + std::to_string(y);
  return "";
}

TEST(DrawList, BandsGiveEveryPixelWhatTheWholeFrameGives) {
  const Scene scene;
  const FrameBuffer whole = scene.Whole();
  for (const int rows : {1, 2, 7, 16, 50}) {
    SCOPED_TRACE("bands of " + std::to_string(rows) + " rows");
    FrameBuffer banded(kWidth, kHeight, Color32(1, 2, 3, 4));
    for (int y = 0; y < kHeight; y += rows) scene.list.Replay(banded, y, std::min(kHeight, y + rows));
    EXPECT_EQ(FirstDifference(banded, whole), "");
  }
  // Bands drawn at the same time, each on its own thread.
  FrameBuffer threaded(kWidth, kHeight, Color32(1, 2, 3, 4));
  {
    std::vector<std::jthread> bands;
    for (int k = 0; k < 4; ++k)
      bands.emplace_back([&, k] { scene.list.Replay(threaded, kHeight * k / 4, kHeight * (k + 1) / 4); });
  }
  EXPECT_EQ(FirstDifference(threaded, whole), "");
}

TEST(DrawList, ABandWritesOnlyItsRows) {
  const Scene scene;
  const FrameBuffer whole = scene.Whole();
  const Color32 untouched(1, 2, 3, 4);
  FrameBuffer band(kWidth, kHeight, untouched);
  scene.list.Replay(band, 40, 57);
  int wrong = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      wrong += band.GetPixel(x, y) != (y >= 40 && y < 57 ? whole.GetPixel(x, y) : untouched);
  EXPECT_EQ(wrong, 0);
}

TEST(DrawList, TexelsLastUntilResetAndTheListIsReused) {
  DrawList list;
  Color32* first = list.Texels(4);
  first[0] = Color32(10, 20, 30, 255);
  for (int i = 0; i < 20; ++i) list.Texels(1000);
  EXPECT_EQ(first[0], Color32(10, 20, 30, 255)) << "earlier texels stay put";
  DrawParams p;
  p.texture = {first, 1, 1, TextureFilter::Point, TextureWrap::Clamp, true};
  Quad(list, {{0, 0, 0, 0}, {0, 2, 0, 1}, {2, 2, 1, 1}, {2, 0, 1, 0}}, p);
  FrameBuffer fb(2, 2);
  list.Replay(fb);
  EXPECT_EQ(fb.GetPixel(1, 1), Color32(10, 20, 30, 255));
  list.Reset();
  FrameBuffer empty(2, 2, Color32(7, 7, 7, 7));
  list.Replay(empty);
  EXPECT_EQ(empty.GetPixel(1, 1), Color32(7, 7, 7, 7)) << "nothing is left to draw";
}

}  // namespace
