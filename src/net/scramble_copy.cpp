#include "net/scramble_copy.h"

namespace net {

void ScrambleCopyLong(std::uint8_t* dst, const std::uint8_t* src, std::size_t n, std::uint8_t mask) {
  // 16-byte vectors (SSE2 on x86-64, NEON on ARM), four at a time; the last
  // 16 bytes are loaded first and stored last, so the loop needs no tail.
  using Vector = std::uint64_t __attribute__((vector_size(16)));
  const std::uint64_t word = 0x0101010101010101ull * mask;
  const Vector wide = {word, word};
  Vector tail;
  std::memcpy(&tail, src + n - 16, 16);
  tail ^= wide;
  std::size_t i = 0;
  for (; i + 64 <= n; i += 64) {
    Vector a, b, c, d;
    std::memcpy(&a, src + i, 16);
    std::memcpy(&b, src + i + 16, 16);
    std::memcpy(&c, src + i + 32, 16);
    std::memcpy(&d, src + i + 48, 16);
    a ^= wide, b ^= wide, c ^= wide, d ^= wide;
    std::memcpy(dst + i, &a, 16);
    std::memcpy(dst + i + 16, &b, 16);
    std::memcpy(dst + i + 32, &c, 16);
    std::memcpy(dst + i + 48, &d, 16);
  }
  for (; i + 16 <= n; i += 16) {
    Vector a;
    std::memcpy(&a, src + i, 16);
    a ^= wide;
    std::memcpy(dst + i, &a, 16);
  }
  std::memcpy(dst + n - 16, &tail, 16);
}

}  // namespace net
