// Rotation as a unit quaternion (x, y, z, w).
//
// Conventions: left-handed, y up, z forward; angles in degrees. Euler(x, y, z)
// rotates about z first, then about x, then about y (all about the fixed
// axes), so Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x, Right) *
// AngleAxis(z, Forward). a * b rotates by b first, then by a.
//
// A default-constructed Quaternion is the identity. operator== is tolerant
// (Dot(a, b) > 1 - 1e-6, so q and -q, the same rotation, still compare
// unequal); Equals compares components exactly.
#pragma once

#include <array>
#include <cmath>
#include <iosfwd>
#include <string>

#include "engine/math/component_index.h"
#include "engine/math/vector3.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

  static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // Rotation by the given angles in degrees, z then x then y.
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Rotation by angle degrees about axis (need not be unit length); the
  // identity for a (nearly) zero axis.
  static Quaternion AngleAxis(float angle, const Vector3& axis);

  // Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles())
  // is this rotation. x is taken from [-90, 90] (then wrapped into [0, 360));
  // at x = +-90 degrees (gimbal lock) z is 0 and y carries the rest.
  Vector3 EulerAngles() const;

  // Component by index 0..3; throws std::out_of_range otherwise.
  float& operator[](int index) {
    return ComponentAt(
        *this, index,
        std::array<float Quaternion::*, 4>{&Quaternion::x, &Quaternion::y, &Quaternion::z, &Quaternion::w},
        "Quaternion");
  }
  float operator[](int index) const { return const_cast<Quaternion&>(*this)[index]; }

  // Unit quaternion in the same direction; the identity for a (nearly) zero one.
  Quaternion Normalized() const;
  void Normalize() { *this = Normalized(); }

  // Exact component comparison.
  constexpr bool Equals(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

  // "(x, y, z, w)" with five decimals.
  std::string ToString() const;

  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // The opposite rotation: conjugate over squared norm (the conjugate for unit
  // quaternions). The zero quaternion has no inverse and stays zero.
  static Quaternion Inverse(const Quaternion& q);
  // Angle in degrees, 0..180, between two rotations.
  static float Angle(const Quaternion& a, const Quaternion& b);
  // Spherical interpolation along the shorter arc; t is clamped to [0, 1].
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  // Normalized linear interpolation along the shorter arc; t is clamped to [0, 1].
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
};

// Composition: (a * b) * v == a * (b * v).
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
constexpr Quaternion& operator*=(Quaternion& a, const Quaternion& b) { return a = a * b; }

// Rotates v (q is expected to be unit length).
constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
  const Vector3 u(q.x, q.y, q.z);
  const Vector3 t = 2.0f * Vector3::Cross(u, v);
  return v + q.w * t + Vector3::Cross(u, t);
}

// Tolerant: the rotations are the same within about 0.16 degrees.
constexpr bool operator==(const Quaternion& a, const Quaternion& b) { return Quaternion::Dot(a, b) > 1.0f - 1e-6f; }

std::ostream& operator<<(std::ostream& os, const Quaternion& q);

}  // namespace engine
