// 3D vector of floats: positions, directions, scales and Euler angles.
// The space is left-handed with y up and z forward: Cross(Right, Up) is
// Forward.
//
// Comparison: operator== is tolerant (the difference is shorter than
// kEpsilon); Equals compares components exactly.
#pragma once

#include <array>
#include <cmath>
#include <iosfwd>
#include <string>

#include "engine/math/component_index.h"
#include "engine/math/vector2.h"

namespace engine {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x, float y, float z = 0.0f) : x(x), y(y), z(z) {}
  constexpr explicit Vector3(Vector2 v, float z = 0.0f) : x(v.x), y(v.y), z(z) {}

  static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

  // (x, y), dropping z.
  constexpr Vector2 ToVector2() const { return {x, y}; }

  // Component by index 0..2; throws std::out_of_range otherwise.
  float& operator[](int index) {
    return ComponentAt(*this, index, std::array<float Vector3::*, 3>{&Vector3::x, &Vector3::y, &Vector3::z}, "Vector3");
  }
  float operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Unit vector in the same direction; zero when the length is kEpsilon or less.
  Vector3 Normalized() const {
    const float m = Magnitude();
    return m > kEpsilon ? Vector3(x / m, y / m, z / m) : Zero();
  }
  void Normalize() { *this = Normalized(); }

  // Exact component comparison.
  constexpr bool Equals(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }

  // "(x, y, z)" with two decimals.
  std::string ToString() const;

  static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b) {
    return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).Magnitude();
  }
  // Component-wise product.
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
  }
  static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
  }
  // t is clamped to [0, 1].
  static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
  static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  // Unsigned angle in degrees, 0..180; 0 when either vector is (nearly) zero.
  static float Angle(const Vector3& from, const Vector3& to);
  // Moves current towards target by at most maxDelta, never overshooting.
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
  // Projection of v onto the line along onNormal; zero for a (nearly) zero normal.
  static Vector3 Project(const Vector3& v, const Vector3& onNormal);
};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator*(const Vector3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator*(float s, const Vector3& a) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vector3 operator/(const Vector3& a, float s) { return {a.x / s, a.y / s, a.z / s}; }
constexpr Vector3& operator+=(Vector3& a, const Vector3& b) { return a = a + b; }
constexpr Vector3& operator-=(Vector3& a, const Vector3& b) { return a = a - b; }
constexpr Vector3& operator*=(Vector3& a, float s) { return a = a * s; }
constexpr Vector3& operator/=(Vector3& a, float s) { return a = a / s; }
// Tolerant: the difference is shorter than kEpsilon.
constexpr bool operator==(const Vector3& a, const Vector3& b) { return (a - b).SqrMagnitude() < kEpsilon * kEpsilon; }

std::ostream& operator<<(std::ostream& os, const Vector3& v);

}  // namespace engine
