// Colours: Color with float channels r, g, b, a nominally in [0, 1], and
// Color32 with one byte per channel.
//
// Color to Color32 clamps each channel to [0, 1] (NaN counts as 0), scales
// by 255 and rounds to the nearest byte, halves to the even byte; Color32 to
// Color divides by 255, so every byte survives the round trip.
//
// Comparison: Color's operator== is tolerant (the four channels, as a 4D
// vector, differ by less than kEpsilon); Equals compares exactly. Color32
// compares exactly.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/math/vector4.h"

namespace engine {

struct Color;

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) : r(r), g(g), b(b), a(a) {}
  // Rounded conversion, see above.
  explicit Color32(const Color& c);

  // "RGBA(r, g, b, a)" with the byte values.
  std::string ToString() const;

  // t is clamped to [0, 1]; each channel is a + (b - a) * t truncated
  // towards zero.
  static Color32 Lerp(Color32 a, Color32 b, float t);

  friend constexpr bool operator==(Color32, Color32) = default;
};

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}
  constexpr explicit Color(Color32 c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
  constexpr explicit Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color Yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
  static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color Grey() { return Gray(); }
  // Transparent black.
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  constexpr Vector4 ToVector4() const { return {r, g, b, a}; }

  // Perceived brightness: 0.299 r + 0.587 g + 0.114 b.
  constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  // Largest of r, g and b.
  constexpr float MaxColorComponent() const { return r > g ? (r > b ? r : b) : (g > b ? g : b); }

  // Exact channel comparison.
  constexpr bool Equals(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

  // "RGBA(r, g, b, a)" with three decimals.
  std::string ToString() const;

  // t is clamped to [0, 1].
  static constexpr Color Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
  static constexpr Color LerpUnclamped(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
};

constexpr Color operator+(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
constexpr Color operator-(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
// Channel-wise product (tinting).
constexpr Color operator*(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
constexpr Color operator*(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
constexpr Color operator*(float s, const Color& c) { return c * s; }
constexpr Color operator/(const Color& c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
// Tolerant, see above.
constexpr bool operator==(const Color& a, const Color& b) { return a.ToVector4() == b.ToVector4(); }

std::ostream& operator<<(std::ostream& os, const Color& c);
std::ostream& operator<<(std::ostream& os, const Color32& c);

}  // namespace engine
