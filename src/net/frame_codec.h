// The game-server wire frame, the same in both directions (little-endian):
//
//   offset 0  2 bytes  frame length L, signed 16-bit, header included (6 + payload)
//   offset 2  2 bytes  message code (low 16 bits), byte 2 ^ K[0], byte 3 ^ K[1]
//   offset 4  2 bytes  the frame key K masked with the private key P: K[0] ^ P[0], K[1] ^ P[1]
//   offset 6  L - 6    payload bytes, each XORed with K[0] and then with K[1]
//
// XORing with K[0] and then K[1] is one XOR with K[0] ^ K[1], which is what
// Scramble does, a machine word at a time. The codec works on plain byte
// buffers, so the receive side can be driven without a socket.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace net {

constexpr std::size_t g_headerLength = 6;
constexpr std::size_t g_maxFrameLength = 32767;
constexpr std::size_t g_maxPayloadLength = g_maxFrameLength - g_headerLength;

// Two key bytes: the private key P or a frame key K.
struct FrameKey {
  std::uint8_t b0 = 0;
  std::uint8_t b1 = 0;
  std::uint8_t Mask() const { return static_cast<std::uint8_t>(b0 ^ b1); }
  FrameKey operator^(FrameKey o) const {
    return {static_cast<std::uint8_t>(b0 ^ o.b0), static_cast<std::uint8_t>(b1 ^ o.b1)};
  }
  friend bool operator==(FrameKey, FrameKey) = default;
};

// The two little-endian bytes of a 16-bit value.
inline FrameKey KeyFromInt(std::int32_t value) {
  const auto v = static_cast<std::uint16_t>(value);
  return {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>(v >> 8)};
}

// dst[i] = src[i] ^ mask for n bytes, a vector or word at a time; dst may
// equal src or overlap it from below (dst < src). Inline, because frames are
// mostly short and the call would cost as much as the work.
inline void ScrambleCopy(std::uint8_t* dst, const std::uint8_t* src, std::size_t n, std::uint8_t mask) {
  // 16-byte vectors (SSE2 on x86-64, NEON on ARM) and 8- and 4-byte words
  // through memcpy loads and stores, which carry no alignment or aliasing
  // assumption. The short cases and the last 16 bytes of the long case are
  // covered by two windows that may overlap each other; every window is
  // loaded before anything it depends on is stored, which keeps in-place and
  // downward copies correct.
  using Vector = std::uint64_t __attribute__((vector_size(16)));
  const std::uint64_t word = 0x0101010101010101ull * mask;
  if (n < 16) {
    if (n >= 8) {
      std::uint64_t a, b;
      std::memcpy(&a, src, 8);
      std::memcpy(&b, src + n - 8, 8);
      a ^= word, b ^= word;
      std::memcpy(dst, &a, 8);
      std::memcpy(dst + n - 8, &b, 8);
    } else if (n >= 4) {
      std::uint32_t a, b;
      std::memcpy(&a, src, 4);
      std::memcpy(&b, src + n - 4, 4);
      a ^= static_cast<std::uint32_t>(word), b ^= static_cast<std::uint32_t>(word);
      std::memcpy(dst, &a, 4);
      std::memcpy(dst + n - 4, &b, 4);
    } else {
      for (std::size_t i = 0; i < n; ++i) dst[i] = static_cast<std::uint8_t>(src[i] ^ mask);
    }
    return;
  }
  const Vector wide = {word, word};
  Vector tail;
  std::memcpy(&tail, src + n - 16, 16);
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
  tail ^= wide;
  std::memcpy(dst + n - 16, &tail, 16);
}
// A plain copy by the same loop. The buffers of the channel copy with it
// rather than memcpy/memmove, whose speed on some systems drops several
// times at unlucky destination offsets of the sizes frames have.
inline void CopyForward(std::uint8_t* dst, const std::uint8_t* src, std::size_t n) { ScrambleCopy(dst, src, n, 0); }

// Throws std::length_error for a payload over g_maxPayloadLength (naming its
// size) or, failing that, for an output of `room` bytes too small for it.
[[noreturn]] void ThrowFrameSize(std::size_t payloadSize, std::size_t room);

// Appends one frame carrying the code's low 16 bits and the payload,
// scrambled with frameKey; the key goes out masked with privateKey. Throws
// std::length_error naming the size for a payload over g_maxPayloadLength
// (nothing is appended then).
void EncodeFrame(std::int64_t code, std::string_view payload, FrameKey frameKey, FrameKey privateKey,
                 std::vector<std::uint8_t>& out);
// The same into `out`, which must have room for payload.size() + 6 bytes;
// returns the frame's length.
// (Inline, as DecodeFrame below: the fixed cost of a call matters for the
// short frames that most messages are.)
inline std::size_t EncodeFrame(std::int64_t code, std::string_view payload, FrameKey frameKey, FrameKey privateKey,
                               std::span<std::uint8_t> out) {
  const std::size_t length = payload.size() + g_headerLength;
  if (payload.size() > g_maxPayloadLength || out.size() < length) ThrowFrameSize(payload.size(), out.size());
  std::uint8_t* f = out.data();
  const FrameKey codeBytes = KeyFromInt(static_cast<std::int32_t>(code & 0xFFFF)) ^ frameKey;
  const FrameKey masked = frameKey ^ privateKey;
  f[0] = static_cast<std::uint8_t>(length & 0xFF);
  f[1] = static_cast<std::uint8_t>(length >> 8);
  f[2] = codeBytes.b0;
  f[3] = codeBytes.b1;
  f[4] = masked.b0;
  f[5] = masked.b1;
  ScrambleCopy(f + g_headerLength, reinterpret_cast<const std::uint8_t*>(payload.data()), payload.size(),
               frameKey.Mask());
  return length;
}

// One decoded frame: the code as a signed 16-bit number, the payload bytes
// unscrambled, and the unmasked frame key.
struct Frame {
  std::int16_t code = 0;
  std::string payload;
  FrameKey key;
};

enum class DecodeStatus {
  Incomplete,  // fewer than 6 bytes, or fewer than L
  Complete,    // `frame` is filled; the frame took `length` bytes
  Malformed,   // the length field is below 6; `length` holds it
};

struct DecodeResult {
  DecodeStatus status = DecodeStatus::Incomplete;
  int length = 0;
};

// Reads the frame at the start of `bytes` (which may hold more after it).
inline DecodeResult DecodeFrame(std::span<const std::uint8_t> bytes, FrameKey privateKey, Frame& frame) {
  if (bytes.size() < g_headerLength) return {};
  const int length = static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
  if (length < static_cast<int>(g_headerLength)) return {DecodeStatus::Malformed, length};
  if (bytes.size() < static_cast<std::size_t>(length)) return {DecodeStatus::Incomplete, length};
  frame.key = FrameKey{bytes[4], bytes[5]} ^ privateKey;
  const FrameKey codeBytes = FrameKey{bytes[2], bytes[3]} ^ frame.key;
  frame.code = static_cast<std::int16_t>(static_cast<std::uint16_t>(codeBytes.b0 | (codeBytes.b1 << 8)));
  const std::size_t n = static_cast<std::size_t>(length) - g_headerLength;
  frame.payload.resize(n);
  ScrambleCopy(reinterpret_cast<std::uint8_t*>(frame.payload.data()), bytes.data() + g_headerLength, n,
               frame.key.Mask());
  return {DecodeStatus::Complete, length};
}

}  // namespace net
