// 4D vector of floats: homogeneous points and matrix rows and columns.
//
// Comparison: operator== is tolerant (the difference is shorter than
// kEpsilon); Equals compares components exactly.
#pragma once

#include <array>
#include <cmath>
#include <iosfwd>
#include <string>

#include "engine/math/component_index.h"
#include "engine/math/vector3.h"

namespace engine {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float x, float y, float z, float w = 0.0f) : x(x), y(y), z(z), w(w) {}
  constexpr explicit Vector4(const Vector3& v, float w = 0.0f) : x(v.x), y(v.y), z(v.z), w(w) {}

  static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  // (x, y, z), dropping w.
  constexpr Vector3 ToVector3() const { return {x, y, z}; }

  // Component by index 0..3; throws std::out_of_range otherwise.
  float& operator[](int index) {
    return ComponentAt(*this, index,
                       std::array<float Vector4::*, 4>{&Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w}, "Vector4");
  }
  float operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

  constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Unit vector in the same direction; zero when the length is kEpsilon or less.
  Vector4 Normalized() const {
    const float m = Magnitude();
    return m > kEpsilon ? Vector4(x / m, y / m, z / m, w / m) : Zero();
  }
  void Normalize() { *this = Normalized(); }

  // Exact component comparison.
  constexpr bool Equals(const Vector4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

  // "(x, y, z, w)" with two decimals.
  std::string ToString() const;

  static constexpr float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static float Distance(const Vector4& a, const Vector4& b) {
    return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).Magnitude();
  }
  // Component-wise product.
  static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
  // t is clamped to [0, 1].
  static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
  static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  }
};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
constexpr Vector4 operator*(const Vector4& a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
constexpr Vector4 operator*(float s, const Vector4& a) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
constexpr Vector4 operator/(const Vector4& a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
constexpr Vector4& operator+=(Vector4& a, const Vector4& b) { return a = a + b; }
constexpr Vector4& operator-=(Vector4& a, const Vector4& b) { return a = a - b; }
constexpr Vector4& operator*=(Vector4& a, float s) { return a = a * s; }
constexpr Vector4& operator/=(Vector4& a, float s) { return a = a / s; }
// Tolerant: the difference is shorter than kEpsilon.
constexpr bool operator==(const Vector4& a, const Vector4& b) { return (a - b).SqrMagnitude() < kEpsilon * kEpsilon; }

std::ostream& operator<<(std::ostream& os, const Vector4& v);

}  // namespace engine
