/*
 * Normalizes, prints and measures 2D vectors. Angle and MoveTowards lift their arguments to
 * Vector3 with z = 0, so both types share one implementation.
 */
#include "engine/math/vector2.h"

#include <cstdio>
#include <ostream>
#include <stdexcept>

#include "engine/math/vector3.h"

namespace engine {

Vector2 Vector2::Normalized() const {
  const float m = Magnitude();
  // The length test keeps a zero vector from dividing by zero; (3, 4) gives (0.6, 0.8).
  return m > kEpsilon ? *this / m : Zero();
}

std::string Vector2::ToString() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", x, y);
  return buf;
}

// Same as in the z = 0 plane of 3D space.
float Vector2::Angle(Vector2 from, Vector2 to) { return Vector3::Angle(Vector3(from), Vector3(to)); }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
  return Vector3::MoveTowards(Vector3(current), Vector3(target), maxDelta).ToVector2();
}

std::ostream& operator<<(std::ostream& os, const Vector2& v) { return os << v.ToString(); }

}  // namespace engine
