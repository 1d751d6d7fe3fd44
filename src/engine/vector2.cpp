/*
 * Indexing, normalizing, formatting, angles and stepping for two-component float vectors, with
 * degenerate lengths handled before any division.
 */
#include "engine/vector2.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace engine {

float& Vector2::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
  }
  throw std::out_of_range("Vector2 index " + std::to_string(index) + " is out of range 0..1");
}

// Reuses the non-const overload for its range check; the reference is only read, so the const
// object stays unchanged.
float Vector2::operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

Vector2 Vector2::Normalized() const {
  const float m = Magnitude();
  return m > kEpsilon ? *this / m : Zero();
}

std::string Vector2::ToString() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", x, y);
  return buf;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
  const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp. The angle is
  // unsigned: (1, 0) and (0, 2) give 0 / 2, so 90.
  return std::acos(std::clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * kRad2Deg;
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
  const Vector2 d = target - current;
  const float sq = d.SqrMagnitude();
  // Comparing squares avoids overshoot: from (0, 0) to (3, 4), 25 exceeds 2 * 2, so a step of 2
  // gives (1.2, 1.6), while 5 lands on the target. A negative maxDelta moves away.
  if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta)) return target;
  return current + d / std::sqrt(sq) * maxDelta;
}

std::ostream& operator<<(std::ostream& os, const Vector2& v) { return os << v.ToString(); }

}  // namespace engine
