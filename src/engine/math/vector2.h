// 2D vector of floats (positions on screen, UI sizes, scroll offsets), and the
// scalar constants the other math value types share.
//
// Comparison: operator== is tolerant, as game code expects (two vectors are
// equal when the squared length of their difference is below kEpsilon^2);
// Equals compares components exactly.
#pragma once

#include <array>
#include <cmath>
#include <iosfwd>
#include <string>

#include "engine/math/component_index.h"

namespace engine {

// Degrees to radians and back.
inline constexpr float kDeg2Rad = 3.14159265358979323846f / 180.0f;
inline constexpr float kRad2Deg = 180.0f / 3.14159265358979323846f;

// Tolerance of the vector, colour and matrix comparisons, and the length
// below which a vector counts as zero when normalized.
inline constexpr float kEpsilon = 1e-5f;

// Clamps to [0, 1]; NaN becomes 0.
constexpr float Clamp01(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x, float y) : x(x), y(y) {}

  static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 One() { return {1.0f, 1.0f}; }
  static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

  // Component by index 0..1; throws std::out_of_range otherwise.
  float& operator[](int index) {
    return ComponentAt(*this, index, std::array<float Vector2::*, 2>{&Vector2::x, &Vector2::y}, "Vector2");
  }
  float operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

  constexpr float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Unit vector in the same direction; zero when the length is kEpsilon or less.
  Vector2 Normalized() const;
  void Normalize() { *this = Normalized(); }

  // Exact component comparison.
  constexpr bool Equals(const Vector2& o) const { return x == o.x && y == o.y; }

  // "(x, y)" with two decimals.
  std::string ToString() const;

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).Magnitude(); }
  // Component-wise product.
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
  static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
  // t is clamped to [0, 1].
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  // Unsigned angle in degrees, 0..180; 0 when either vector is (nearly) zero.
  static float Angle(Vector2 from, Vector2 to);
  // Moves current towards target by at most maxDelta, never overshooting.
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta);
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
constexpr Vector2& operator+=(Vector2& a, Vector2 b) { return a = a + b; }
constexpr Vector2& operator-=(Vector2& a, Vector2 b) { return a = a - b; }
constexpr Vector2& operator*=(Vector2& a, float s) { return a = a * s; }
constexpr Vector2& operator/=(Vector2& a, float s) { return a = a / s; }
// Tolerant: the difference is shorter than kEpsilon.
constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < kEpsilon * kEpsilon; }

std::ostream& operator<<(std::ostream& os, const Vector2& v);

}  // namespace engine
