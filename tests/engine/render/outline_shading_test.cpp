#include "engine/render/outline_shading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/graphics/draw_list.h"

using engine::Color;
using engine::Color32;
using engine::DrawList;
using engine::DrawParams;
using engine::FrameBuffer;
using engine::OutlineEffect;
using engine::OutlinePass;
using engine::RasterVertex;

namespace {

// The outline of one opaque pixel is the disc of its radius: row dy reaches
// floor(sqrt(r * r - dy * dy)) pixels to either side. The picture is drawn
// as text ('#' outline, '.' untouched), so a wrong row shows where it is.
TEST(OutlinePass, TheOutlineOfOnePixelIsTheDiscOfItsRadius) {
  for (const int radius : {1, 2, 5, 9}) {
    SCOPED_TRACE("radius " + std::to_string(radius));
    const int side = 2 * radius + 7, c = side / 2;
    FrameBuffer target(side, side, Color32(0, 0, 0, 0));
    DrawList list;
    const Color32 white(255, 255, 255, 255);
    const float x0 = float(c), y0 = float(c);
    const RasterVertex pixel[4] = {
        {x0, y0, 0, 0, white}, {x0, y0 + 1, 0, 1, white}, {x0 + 1, y0 + 1, 1, 1, white}, {x0 + 1, y0, 1, 0, white}};
    const int quad[6] = {0, 1, 2, 2, 3, 0};
    OutlineEffect outline;
    outline.color = Color(1, 0, 0, 1);
    outline.width = float(radius);
    OutlinePass().Draw(list, pixel, quad, DrawParams{}, outline);
    list.Replay(target);

    std::string want, got;
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        const int dx = x - c, dy = y - c;
        const bool inside = std::abs(dy) <= radius && std::abs(dx) <= int(std::sqrt(float(radius * radius - dy * dy)));
        want += inside ? '#' : '.';
        got += target.GetPixel(x, y) == Color32(255, 0, 0, 255) ? '#' : '.';
      }
      want += '\n';
      got += '\n';
    }
    EXPECT_EQ(got, want);
  }
}

}  // namespace
