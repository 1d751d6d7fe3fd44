// UIGradientUtils: the geometry the four gradient effects share. A
// Matrix2x3 from LocalPositionMatrix maps a position of the graphic's
// rectangle to its normalised place (u, v in 0 .. 1 across the rectangle),
// turned about the centre by the angle of the direction (c, s):
// M x (x, y) = ((u - 0.5, v - 0.5) rotated) + 0.5.
#pragma once

#include <array>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"

struct Matrix2x3 {
  float m00 = 0, m01 = 0, m02 = 0, m10 = 0, m11 = 0, m12 = 0;

  // (m00 x - m01 y + m02, m10 x + m11 y + m12).
  constexpr engine::Vector2 operator*(engine::Vector2 p) const {
    return {m00 * p.x - m01 * p.y + m02, m10 * p.x + m11 * p.y + m12};
  }
};

class UIGradientUtils {
 public:
  // The corners of the unit square in the vertex order of a glyph quad:
  // top-left, top-right, bottom-right, bottom-left.
  static const std::array<engine::Vector2, 4>& VerticePositions() { return ms_verticesPositions; }

  // (cos, sin) of the angle in degrees.
  static engine::Vector2 RotationDir(float angle);
  // normalize(dir.x x height / width, dir.y).
  static engine::Vector2 CompensateAspectRatio(const engine::Rect& rect, engine::Vector2 dir);
  static Matrix2x3 LocalPositionMatrix(const engine::Rect& rect, engine::Vector2 dir);
  // lerp(lerp(a1, a2, t.x), lerp(b1, b2, t.x), t.y), unclamped.
  static engine::Color Bilerp(const engine::Color& a1, const engine::Color& a2, const engine::Color& b1,
                              const engine::Color& b2, engine::Vector2 t);

 private:
  static constexpr std::array<engine::Vector2, 4> ms_verticesPositions{engine::Vector2{0, 1}, engine::Vector2{1, 1},
                                                                       engine::Vector2{1, 0}, engine::Vector2{0, 0}};
};
