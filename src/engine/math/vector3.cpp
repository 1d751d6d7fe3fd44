/*
 * Implements the Vector3 text, angle, stepping and projection helpers, guarding each division
 * against a zero length.
 */
#include "engine/math/vector3.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace engine {

std::string Vector3::ToString() const {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", x, y, z);
  return buf;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
  const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1, where acos would return NaN.
  return std::acos(std::clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * kRad2Deg;
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  const Vector3 d = target - current;
  const float sq = d.SqrMagnitude();
  // A negative maxDelta skips the distance test and moves away from target; sq == 0 must still
  // return here to avoid 0 / 0.
  if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta)) return target;
  return current + d / std::sqrt(sq) * maxDelta;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
  const float sq = onNormal.SqrMagnitude();
  if (sq < kEpsilon * kEpsilon) return Zero();
  // Dividing by the squared length lets onNormal have any length: (2, 3, 0) onto (0, 2, 0) gives
  // (0, 3, 0).
  return onNormal * (Dot(v, onNormal) / sq);
}

std::ostream& operator<<(std::ostream& os, const Vector3& v) { return os << v.ToString(); }

}  // namespace engine
