/*
 * Converts rotations between quaternions, Euler angles and angle-axis form, and measures, inverts
 * and blends them. The conversions compute in doubles and narrow to float at the end. Slerp and
 * Lerp add scaled components, so their sums are not unit length in general and each result goes
 * through Normalized. Slerp hands nearly equal inputs to Lerp.
 */
#include "engine/math/quaternion.h"

#include <algorithm>
#include <cstdio>
#include <numbers>
#include <ostream>
#include <stdexcept>

namespace engine {
namespace {

// Turns degrees into half angles in radians: 90 becomes pi / 4.
constexpr double kHalfDeg2Rad = std::numbers::pi / 360.0;

// Degrees wrapped into [0, 360) after the conversion to float.
float WrapDegrees(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0.0) d += 360.0;
  const float f = static_cast<float>(d);
  // A tiny negative input such as -1e-9 becomes 359.999999999, which rounds up to 360 as a float,
  // so 0 is returned to stay in range.
  return f >= 360.0f ? 0.0f : f;
}

Quaternion Scaled(const Quaternion& q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }

Quaternion Sum(const Quaternion& a, const Quaternion& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  // Product of the rotations about y, x and z (in that order of factors),
  // written out, with half angles in double precision.
  const double sx = std::sin(x * kHalfDeg2Rad), cx = std::cos(x * kHalfDeg2Rad);
  const double sy = std::sin(y * kHalfDeg2Rad), cy = std::cos(y * kHalfDeg2Rad);
  const double sz = std::sin(z * kHalfDeg2Rad), cz = std::cos(z * kHalfDeg2Rad);
  return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
          static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
  const double len = std::sqrt(static_cast<double>(axis.x) * axis.x + static_cast<double>(axis.y) * axis.y +
                               static_cast<double>(axis.z) * axis.z);
  if (len <= kEpsilon) return Identity();
  // Dividing by len normalizes the axis in the same step: 90 degrees about (0, 2, 0) gives y = 2 *
  // 0.7071 / 2 = 0.7071.
  const double s = std::sin(angle * kHalfDeg2Rad) / len;
  return {static_cast<float>(axis.x * s), static_cast<float>(axis.y * s), static_cast<float>(axis.z * s),
          static_cast<float>(std::cos(angle * kHalfDeg2Rad))};
}

Vector3 Quaternion::EulerAngles() const {
  const double n = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(z) * z +
                             static_cast<double>(w) * w);
  if (n == 0.0) return Vector3::Zero();
  const double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
  // Entries of the rotation matrix R = Ry * Rx * Rz (row, column):
  // R12 = -sin(ex), R02 = sin(ey) cos(ex), R22 = cos(ey) cos(ex),
  // R10 = cos(ex) sin(ez), R11 = cos(ex) cos(ez).
  const double sinX = 2.0 * (qw * qx - qy * qz);
  const double r02 = 2.0 * (qx * qz + qw * qy), r22 = 1.0 - 2.0 * (qx * qx + qy * qy);
  const double r10 = 2.0 * (qx * qy + qw * qz), r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
  // Never negative, which keeps ex in [-90, 90] and lets the common factor cos(ex) cancel in the
  // atan2 calls for y and z.
  const double cosX = std::sqrt(r02 * r02 + r22 * r22);
  const double ex = std::atan2(sinX, cosX);
  double ey = 0.0, ez = 0.0;
  if (cosX > 1e-6) {
    ey = std::atan2(r02, r22);
    ez = std::atan2(r10, r11);
  } else {
    // Gimbal lock: only y -/+ z is defined; with z = 0 the first column gives
    // R00 = cos(ey), R20 = -sin(ey).
    const double r00 = 1.0 - 2.0 * (qy * qy + qz * qz), r20 = 2.0 * (qx * qz - qw * qy);
    // Euler(90, 30, 10) comes back as (90, 20, 0), the same rotation.
    ey = std::atan2(-r20, r00);
  }
  constexpr double kToDeg = 180.0 / std::numbers::pi;
  return {WrapDegrees(ex * kToDeg), WrapDegrees(ey * kToDeg), WrapDegrees(ez * kToDeg)};
}

Quaternion Quaternion::Normalized() const {
  const float m = std::sqrt(Dot(*this, *this));
  return m < kEpsilon ? Identity() : Scaled(*this, 1.0f / m);
}

std::string Quaternion::ToString() const {
  char buf[128];
  std::snprintf(buf, sizeof buf, "(%.5f, %.5f, %.5f, %.5f)", x, y, z, w);
  return buf;
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
  const Quaternion conjugate(-q.x, -q.y, -q.z, q.w);
  const float n2 = Dot(q, q);
  return n2 > 0.0f ? Scaled(conjugate, 1.0f / n2) : conjugate;
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence fabs; the cap stops rounding from taking d outside the
  // domain of acos.
  const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  // Angles below about 0.16 degrees read as 0, since acos magnifies rounding errors near 1.
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Clamp01(t);
  float d = Dot(a, b);
  // Negating b keeps its rotation but selects the shorter arc.
  const Quaternion end = d < 0.0f ? Scaled(b, -1.0f) : b;
  d = std::fabs(d);
  // Near d = 1 both theta and s approach 0, so the weights below would lose precision; Lerp gives
  // nearly the same path there.
  if (d > 0.9995f) return Lerp(a, end, t);
  const float theta = std::acos(d);
  const float s = std::sin(theta);
  // With theta at 60 degrees and t = 0.5 both weights are 0.5 / 0.866 = 0.577.
  return Sum(Scaled(a, std::sin((1.0f - t) * theta) / s), Scaled(end, std::sin(t * theta) / s)).Normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Clamp01(t);
  const Quaternion end = Dot(a, b) < 0.0f ? Scaled(b, -1.0f) : b;
  return Sum(Scaled(a, 1.0f - t), Scaled(end, t)).Normalized();
}

std::ostream& operator<<(std::ostream& os, const Quaternion& q) { return os << q.ToString(); }

}  // namespace engine
