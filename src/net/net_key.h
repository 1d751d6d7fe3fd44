// The private key P of the game-server channel: two bytes that both ends
// share and that mask each frame's key on the wire. The launch settings may
// give it as the text of "netKey", exactly four hexadecimal digits ("A1B2":
// P[0] = 0xA1, P[1] = 0xB2); otherwise the built-in key below is used. The
// key's text is never written to the log.
#pragma once

#include <optional>
#include <string_view>

#include "net/frame_codec.h"

namespace net {

constexpr FrameKey g_defaultNetKey{0x5A, 0xC3};

// The key of exactly four hexadecimal digits (either case); nullopt otherwise.
std::optional<FrameKey> ParseNetKey(std::string_view text);

// The key a "netKey" setting gives: the default for an empty setting, and
// for one that is not four hexadecimal digits, after one error line naming
// the setting.
FrameKey NetKeyFromSetting(std::string_view text);

// The key of the installed launch settings (App::netKey()); the default
// when no settings are installed.
FrameKey ConfiguredNetKey();

}  // namespace net
