/*
 * Converts float colours to bytes, blends byte colours and formats both kinds as text; the stream
 * operators reuse ToString.
 */
#include "engine/math/color.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace engine {
namespace {

// Clamped, scaled by 255, rounded to nearest with halves to even.
std::uint8_t ToByte(float channel) {
  const float scaled = Clamp01(channel) * 255.0f;
  float whole = std::floor(scaled);
  const float fraction = scaled - whole;
  // An exact half goes up only from an odd number: 0.5 scales to 127.5, and 127 is odd, so the
  // result is 128.
  if (fraction > 0.5f || (fraction == 0.5f && std::fmod(whole, 2.0f) != 0.0f)) whole += 1.0f;
  return static_cast<std::uint8_t>(whole);
}

// b - a is computed as int, so it may be negative: 200 to 100 at 0.5 gives 150. The cast
// truncates, so 0 to 255 at 0.5 gives 127.
std::uint8_t LerpByte(std::uint8_t a, std::uint8_t b, float t) { return static_cast<std::uint8_t>(a + (b - a) * t); }

}  // namespace

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

std::string Color32::ToString() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "RGBA(%u, %u, %u, %u)", unsigned{r}, unsigned{g}, unsigned{b}, unsigned{a});
  return buf;
}

Color32 Color32::Lerp(Color32 a, Color32 b, float t) {
  t = Clamp01(t);
  return {LerpByte(a.r, b.r, t), LerpByte(a.g, b.g, t), LerpByte(a.b, b.b, t), LerpByte(a.a, b.a, t)};
}

std::string Color::ToString() const {
  char buf[128];
  std::snprintf(buf, sizeof buf, "RGBA(%.3f, %.3f, %.3f, %.3f)", r, g, b, a);
  return buf;
}

std::ostream& operator<<(std::ostream& os, const Color& c) { return os << c.ToString(); }
std::ostream& operator<<(std::ostream& os, const Color32& c) { return os << c.ToString(); }

}  // namespace engine
