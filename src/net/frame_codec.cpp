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
  // 16-byte vectors (SSE2 on x86-64, NEON on ARM) through memcpy loads and
  // stores, which carry no alignment or aliasing assumption. Each step loads
  // all of its bytes before it stores any, which keeps a copy towards lower
  // addresses correct when the ranges overlap.
  using Vector = std::uint64_t __attribute__((vector_size(16)));
  const std::uint64_t word = 0x0101010101010101ull * mask;
  const Vector wide = {word, word};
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
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, src + i, sizeof w);
    w ^= word;
    std::memcpy(dst + i, &w, sizeof w);
  }
  for (; i < n; ++i) dst[i] = static_cast<std::uint8_t>(src[i] ^ mask);
}

namespace {

void CheckPayloadSize(std::size_t size) {
  if (size > g_maxPayloadLength)
    throw std::length_error("a message of " + std::to_string(size) + " bytes cannot be framed (at most " +
                            std::to_string(g_maxPayloadLength) + ")");
}

}  // namespace

std::size_t EncodeFrame(std::int64_t code, std::string_view payload, FrameKey frameKey, FrameKey privateKey,
                        std::span<std::uint8_t> out) {
  CheckPayloadSize(payload.size());
  const std::size_t length = payload.size() + g_headerLength;
  if (out.size() < length) throw std::length_error("no room for a frame of " + std::to_string(length) + " bytes");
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

void EncodeFrame(std::int64_t code, std::string_view payload, FrameKey frameKey, FrameKey privateKey,
                 std::vector<std::uint8_t>& out) {
  CheckPayloadSize(payload.size());
  const std::size_t at = out.size();
  out.resize(at + payload.size() + g_headerLength);
  EncodeFrame(code, payload, frameKey, privateKey, std::span(out).subspan(at));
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
