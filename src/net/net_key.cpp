/*
 * Chooses the two-byte key from the launch setting's text. An empty setting, malformed text and
 * absent launch settings all end in g_defaultNetKey, but only malformed text is logged here,
 * without quoting it.
 */
#include "net/net_key.h"

#include <stdexcept>

#include "core/app.h"
#include "engine/base/log.h"

namespace net {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<FrameKey> ParseNetKey(std::string_view text) {
  if (text.size() != 4) return std::nullopt;
  int d[4];
  for (int i = 0; i < 4; ++i)
    if ((d[i] = HexDigit(text[i])) < 0) return std::nullopt;
  // Each pair of digits makes one byte, high digit first: for A1 the digits 10 and 1 give 10 * 16
  // + 1 = 161.
  return FrameKey{static_cast<std::uint8_t>(d[0] << 4 | d[1]), static_cast<std::uint8_t>(d[2] << 4 | d[3])};
}

FrameKey NetKeyFromSetting(std::string_view text) {
  if (text.empty()) return g_defaultNetKey;
  if (auto key = ParseNetKey(text)) return *key;
  engine::Log::Error("launch setting \"netKey\" is not 4 hexadecimal digits; the built-in key is used");
  return g_defaultNetKey;
}

FrameKey ConfiguredNetKey() {
  try {
    return NetKeyFromSetting(App::netKey());
  } catch (const std::logic_error&) {
    return g_defaultNetKey;  // no launch settings installed
  }
}

}  // namespace net
