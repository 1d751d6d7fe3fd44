#include "net/frame_codec.h"

#include <cstring>
#include <stdexcept>

#include "engine/random.h"

namespace net {

FrameKey KeyFromInt(std::int32_t value) {
  const auto v = static_cast<std::uint16_t>(value);
  return {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>(v >> 8)};
}

FrameKey DrawFrameKey() { return KeyFromInt(engine::Random::Range(-32768, 32767)); }

void ScrambleCopy(std::uint8_t* dst, const std::uint8_t* src, std::size_t n, std::uint8_t mask) {
  // Loads and stores through memcpy keep the word access free of alignment
  // and aliasing assumptions; the compiler turns them into plain moves and
  // vectorises the loop.
  const std::uint64_t wide = 0x0101010101010101ull * mask;
  std::size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    std::uint64_t w[4];
    std::memcpy(w, src + i, sizeof w);
    w[0] ^= wide, w[1] ^= wide, w[2] ^= wide, w[3] ^= wide;
    std::memcpy(dst + i, w, sizeof w);
  }
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, src + i, sizeof w);
    w ^= wide;
    std::memcpy(dst + i, &w, sizeof w);
  }
  for (; i < n; ++i) dst[i] = static_cast<std::uint8_t>(src[i] ^ mask);
}

void EncodeFrame(std::int64_t code, std::string_view payload, FrameKey frameKey, FrameKey privateKey,
                 std::vector<std::uint8_t>& out) {
  if (payload.size() > g_maxPayloadLength)
    throw std::length_error("a message of " + std::to_string(payload.size()) + " bytes cannot be framed (at most " +
                            std::to_string(g_maxPayloadLength) + ")");
  const std::size_t length = payload.size() + g_headerLength;
  const std::size_t at = out.size();
  out.resize(at + length);
  std::uint8_t* f = out.data() + at;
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
}

DecodeResult DecodeFrame(std::span<const std::uint8_t> bytes, FrameKey privateKey, Frame& frame) {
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
