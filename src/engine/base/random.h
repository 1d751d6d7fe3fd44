// The random source: random version-4 UUIDs and uniform integers.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Random {
 public:
  // A new random version-4 UUID (RFC 4122) in the usual 36-character
  // lower-case form, e.g. "1b4e28ba-2fa1-4d2e-883f-0016d3cca427". Its 122
  // random bits come from the operating system's secure source.
  static std::string Uuid4();

  // A uniformly drawn integer with minInclusive <= n < maxExclusive; when
  // maxExclusive <= minInclusive the result is minInclusive. Drawn from one
  // generator per thread, seeded from the operating system unless Seed was
  // called on that thread.
  static std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive);

  // Makes the calling thread's Range sequence repeatable.
  static void Seed(std::uint32_t seed);
};

}  // namespace engine
