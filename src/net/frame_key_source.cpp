#include "net/frame_key_source.h"

#include "engine/base/random.h"

namespace net {

namespace {

std::uint64_t Seed() {
  // Four 16-bit draws make the 64-bit seed.
  std::uint64_t seed = 0;
  for (int i = 0; i < 4; ++i) seed = seed << 16 | static_cast<std::uint16_t>(engine::Random::Range(0, 65536));
  return seed;
}

}  // namespace

FrameKeySource::FrameKeySource() : m_state(Seed()) {}

}  // namespace net
