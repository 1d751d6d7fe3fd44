// The frame keys of one connection: a small generator (wyrand: a Weyl
// sequence mixed by one 64 x 64 -> 128-bit multiply) seeded once from
// engine::Random, so that drawing a key costs a few instructions instead
// of a call into the shared generator for every frame. Each key is
// the two little-endian bytes of an integer drawn uniformly from -32768 to
// 32766 (65535 values; the bytes FF 7F never occur).
#pragma once

#include <cstdint>

#include "net/frame_codec.h"

namespace net {

class FrameKeySource {
 public:
  // Seeded from engine::Random.
  FrameKeySource();
  // A repeatable sequence.
  explicit FrameKeySource(std::uint64_t seed) noexcept : m_state(seed) {}

  FrameKey Next() noexcept {
    for (;;) {
      const std::uint64_t s = (m_state += 0xA0761D6478BD642Full);
      const unsigned __int128 product = static_cast<unsigned __int128>(s) * (s ^ 0xE7037ED1A0B428DBull);
      // The top 16 bits are uniform on 0 .. 65535; 65535 is drawn again,
      // so that 0 .. 65534 stay uniform. Moved down by 32768, the value's
      // two bytes are its own with the top bit flipped.
      const auto value = static_cast<std::uint16_t>(
          (static_cast<std::uint64_t>(product >> 64) ^ static_cast<std::uint64_t>(product)) >> 48);
      if (value != 0xFFFF) return KeyFromInt(value ^ 0x8000);
    }
  }

 private:
  std::uint64_t m_state;
};

}  // namespace net
