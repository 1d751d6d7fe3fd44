/*
 * Turns an angle into a direction and folds scaling, rotation and recentring into one matrix, so
 * that placing a vertex costs a single product.
 */
#include "widgets/ui_gradient_utils.h"

#include <cmath>

// Degrees to radians as the effects have always converted them.
static constexpr float kDegToRad = 0.017453292f;

engine::Vector2 UIGradientUtils::RotationDir(float angle) {
  const float r = angle * kDegToRad;
  return {std::cos(r), std::sin(r)};
}

engine::Vector2 UIGradientUtils::CompensateAspectRatio(const engine::Rect& rect, engine::Vector2 dir) {
  const float ratio = rect.height / rect.width;
  return engine::Vector2(dir.x * ratio, dir.y).Normalized();
}

Matrix2x3 UIGradientUtils::LocalPositionMatrix(const engine::Rect& rect, engine::Vector2 dir) {
  const float c = dir.x, s = dir.y;
  const float w = rect.width, h = rect.height;
  // A rectangle centred on the origin, such as x = -50 with width 100, gives ax = 0 and ay = 0, so
  // m02 and m12 are just the 0.5 that moves the centre back.
  const float ax = rect.x / w + 0.5f, ay = rect.y / h + 0.5f;
  Matrix2x3 m;
  m.m00 = c / w;
  // Stored positive because operator* subtracts this term.
  m.m01 = s / h;
  m.m02 = -(ax * c - ay * s - 0.5f);
  m.m10 = s / w;
  m.m11 = c / h;
  m.m12 = -(ax * s + ay * c - 0.5f);
  return m;
}

engine::Color UIGradientUtils::Bilerp(const engine::Color& a1, const engine::Color& a2, const engine::Color& b1,
                                      const engine::Color& b2, engine::Vector2 t) {
  const engine::Color a = engine::Color::LerpUnclamped(a1, a2, t.x);
  const engine::Color b = engine::Color::LerpUnclamped(b1, b2, t.x);
  return engine::Color::LerpUnclamped(a, b, t.y);
}
