// The game-server wire frame, the same in both directions (little-endian):
//
//   offset 0  2 bytes  frame length L, signed 16-bit, header included (6 + payload)
//   offset 2  2 bytes  message code (low 16 bits), byte 2 ^ K[0], byte 3 ^ K[1]
//   offset 4  2 bytes  the frame key K masked with the private key P: K[0] ^ P[0], K[1] ^ P[1]
//   offset 6  L - 6    payload bytes, each XORed with K[0] and then with K[1]
//
// XORing with K[0] and then K[1] is one XOR with K[0] ^ K[1], which is what
// ScrambleCopy does, a vector at a time. Each direction is one pass over the
// frame: the header is assembled or taken apart in registers and goes with
// two stores or two loads, beside the payload's scrambled copy. The codec
// works on plain byte buffers, so the receive side can be driven without a
// socket.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/scramble_copy.h"

namespace net {

// The header's fields are assembled and taken apart in machine words.
static_assert(std::endian::native == std::endian::little, "the frame header is read as little-endian words");

constexpr std::size_t g_headerLength = 6;
constexpr std::size_t g_maxFrameLength = 32767;
constexpr std::size_t g_maxPayloadLength = g_maxFrameLength - g_headerLength;

// Two key bytes: the private key P or a frame key K.
struct FrameKey {
  std::uint8_t b0 = 0;
  std::uint8_t b1 = 0;
  std::uint8_t Mask() const { return static_cast<std::uint8_t>(b0 ^ b1); }
  // The bytes as a little-endian 16-bit value.
  std::uint16_t Bits() const { return static_cast<std::uint16_t>(b0 | b1 << 8); }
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
  const std::size_t n = payload.size();
  const std::size_t length = n + g_headerLength;
  // One test for both limits: a frame's length and the room for it.
  if (length > std::min(out.size(), g_maxFrameLength)) ThrowFrameSize(n, out.size());
  const std::uint32_t key = frameKey.Bits();
  const std::uint32_t lengthAndCode = static_cast<std::uint32_t>(length | (code ^ key) << 16);
  const auto maskedKey = static_cast<std::uint16_t>(key ^ privateKey.Bits());
  std::memcpy(out.data(), &lengthAndCode, 4);
  std::memcpy(out.data() + 4, &maskedKey, 2);
  ScrambleCopy(out.data() + g_headerLength, reinterpret_cast<const std::uint8_t*>(payload.data()), n, frameKey.Mask());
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

// payload.resize(n), out of line: most frames of a connection have the
// size of the one before.
void ResizePayload(std::string& payload, std::size_t n);

// Reads the frame at the start of `bytes` (which may hold more after it).
inline DecodeResult DecodeFrame(std::span<const std::uint8_t> bytes, FrameKey privateKey, Frame& frame) {
  if (bytes.size() < g_headerLength) return {};
  // The length as two bytes and the rest as one word: a socket may deliver
  // a frame in pieces, and a load that spans two recent stores stalls until
  // both have reached the cache, which takes longer than the whole decode.
  std::uint32_t rest;
  std::memcpy(&rest, bytes.data() + 2, 4);
  const int length = static_cast<std::int16_t>(bytes[0] | bytes[1] << 8);
  if (length < static_cast<int>(g_headerLength)) return {DecodeStatus::Malformed, length};
  if (bytes.size() < static_cast<std::size_t>(length)) return {DecodeStatus::Incomplete, length};
  const auto key = static_cast<std::uint16_t>((rest >> 16) ^ privateKey.Bits());
  const std::size_t n = static_cast<std::size_t>(length) - g_headerLength;
  if (frame.payload.size() != n) ResizePayload(frame.payload, n);
  ScrambleCopy(reinterpret_cast<std::uint8_t*>(frame.payload.data()), bytes.data() + g_headerLength, n,
               static_cast<std::uint8_t>(key ^ key >> 8));
  frame.key = KeyFromInt(key);
  frame.code = static_cast<std::int16_t>(rest ^ key);
  return {DecodeStatus::Complete, length};
}

}  // namespace net
