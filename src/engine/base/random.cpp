#include "engine/base/random.h"

#include <array>
#include <random>

#include "engine/base/digest.h"

namespace engine {
namespace {

// One per thread for the process: the base module lies below the engine
// context, and a seed holds until the next Seed, whatever engine runs.
std::mt19937& Generator() {
  thread_local std::mt19937 g_generator{std::random_device{}()};
  return g_generator;
}

}  // namespace

std::string Random::Uuid4() {
  std::random_device source;  // the operating system's secure source on Linux
  std::array<std::uint8_t, 16> b{};
  for (std::size_t i = 0; i < b.size(); i += 4) {
    std::uint32_t word = source();
    for (std::size_t k = 0; k < 4; ++k) b[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
  }
  b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  std::string hex = Digest::Hex(b.data(), b.size());
  return hex.substr(0, 8) + '-' + hex.substr(8, 4) + '-' + hex.substr(12, 4) + '-' + hex.substr(16, 4) + '-' +
         hex.substr(20);
}

std::int32_t Random::Range(std::int32_t minInclusive, std::int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<std::int32_t> dist(minInclusive, maxExclusive - 1);
  return dist(Generator());
}

void Random::Seed(std::uint32_t seed) { Generator().seed(seed); }

}  // namespace engine
