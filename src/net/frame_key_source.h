// The frame keys of one connection: a small generator (splitmix64) seeded
// once from engine::Random, so that drawing a key costs a few instructions
// instead of a call into the shared generator for every frame. Each key is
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
    // splitmix64
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The high 32 bits scaled onto 0 .. 65534, then moved down by 32768.
    const auto value = static_cast<std::uint32_t>(((z >> 32) * 65535u) >> 32);
    return KeyFromInt(static_cast<std::int32_t>(value) - 32768);
  }

 private:
  std::uint64_t m_state;
};

}  // namespace net
