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
FrameKey KeyFromInt(std::int32_t value);
// A new frame key: the bytes of a random integer from -32768 to 32766.
FrameKey DrawFrameKey();

// dst[i] = src[i] ^ mask for n bytes, word-wise and front to back, so dst
// may equal src or overlap it from below (dst < src).
void ScrambleCopy(std::uint8_t* dst, const std::uint8_t* src, std::size_t n, std::uint8_t mask);
// A plain copy by the same loop. The buffers of the channel copy with it
// rather than memcpy/memmove, whose speed on some systems drops several
// times at unlucky destination offsets of the sizes frames have.
inline void CopyForward(std::uint8_t* dst, const std::uint8_t* src, std::size_t n) { ScrambleCopy(dst, src, n, 0); }

// Appends one frame carrying the code's low 16 bits and the payload,
// scrambled with frameKey; the key goes out masked with privateKey. Throws
// std::length_error naming the size for a payload over g_maxPayloadLength
// (nothing is appended then).
void EncodeFrame(std::int64_t code, std::string_view payload, FrameKey frameKey, FrameKey privateKey,
                 std::vector<std::uint8_t>& out);
// The same into `out`, which must have room for payload.size() + 6 bytes;
// returns the frame's length.
std::size_t EncodeFrame(std::int64_t code, std::string_view payload, FrameKey frameKey, FrameKey privateKey,
                        std::span<std::uint8_t> out);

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
DecodeResult DecodeFrame(std::span<const std::uint8_t> bytes, FrameKey privateKey, Frame& frame);

}  // namespace net
