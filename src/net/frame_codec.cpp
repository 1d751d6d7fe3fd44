/*
 * Holds the codec's out-of-line parts: the size errors, the payload resize, and the encoder that
 * grows a vector and fills the new tail through the span overload.
 */
#include "net/frame_codec.h"

#include <stdexcept>

namespace net {

void ThrowFrameSize(std::size_t payloadSize, std::size_t room) {
  if (payloadSize > g_maxPayloadLength)
    throw std::length_error("a message of " + std::to_string(payloadSize) + " bytes cannot be framed (at most " +
                            std::to_string(g_maxPayloadLength) + ")");
  throw std::length_error("no room for a frame of " + std::to_string(payloadSize + g_headerLength) + " bytes in " +
                          std::to_string(room));
}

void ResizePayload(std::string& payload, std::size_t n) { payload.resize(n); }

void EncodeFrame(std::int64_t code, std::string_view payload, FrameKey frameKey, FrameKey privateKey,
                 std::vector<std::uint8_t>& out) {
  // Tested before the resize, so an oversized payload leaves out unchanged; the room of 0 is never
  // reported.
  if (payload.size() > g_maxPayloadLength) ThrowFrameSize(payload.size(), 0);
  const std::size_t at = out.size();
  out.resize(at + payload.size() + g_headerLength);
  EncodeFrame(code, payload, frameKey, privateKey, std::span(out).subspan(at));
}

}  // namespace net
