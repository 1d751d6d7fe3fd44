// The byte loop of the channel: dst[i] = src[i] ^ mask, and a plain copy by
// the same code. Frames are mostly short, so copies of up to 32 bytes are
// inline and take at most two loads and two stores; longer ones go to a
// vector loop out of line, where a call costs little beside the work.
//
// dst may equal src or overlap it from below (dst < src), as when the
// receive buffer moves its tail to the front: every window is loaded before
// anything it depends on is stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace net {

// The vector loop for n > 32.
void ScrambleCopyLong(std::uint8_t* dst, const std::uint8_t* src, std::size_t n, std::uint8_t mask);

// Loads and stores go through memcpy, which carries no alignment or aliasing
// assumption and compiles to single moves. Each short size class is two
// windows of one word type that may overlap each other: the first and the
// last bytes.
template <class Word>
inline void ScrambleEnds(std::uint8_t* dst, const std::uint8_t* src, std::size_t n, Word mask) {
  Word a, b;
  std::memcpy(&a, src, sizeof a);
  std::memcpy(&b, src + n - sizeof b, sizeof b);
  a ^= mask, b ^= mask;
  std::memcpy(dst, &a, sizeof a);
  std::memcpy(dst + n - sizeof b, &b, sizeof b);
}

inline void ScrambleCopy(std::uint8_t* dst, const std::uint8_t* src, std::size_t n, std::uint8_t mask) {
  using Vector = std::uint64_t __attribute__((vector_size(16)));
  const std::uint64_t word = 0x0101010101010101ull * mask;
  if (n >= 16) {
    if (n > 32) return ScrambleCopyLong(dst, src, n, mask);
    ScrambleEnds(dst, src, n, Vector{word, word});
  } else if (n >= 8) {
    ScrambleEnds(dst, src, n, word);
  } else if (n >= 4) {
    ScrambleEnds(dst, src, n, static_cast<std::uint32_t>(word));
  } else if (n >= 2) {
    ScrambleEnds(dst, src, n, static_cast<std::uint16_t>(word));
  } else if (n == 1) {
    dst[0] = static_cast<std::uint8_t>(src[0] ^ mask);
  }
}

// The channel's buffers copy with this rather than memcpy/memmove, whose
// speed on some systems drops several times at unlucky destination offsets
// of the sizes frames have.
inline void CopyForward(std::uint8_t* dst, const std::uint8_t* src, std::size_t n) { ScrambleCopy(dst, src, n, 0); }

}  // namespace net
