// Addresses for the game-server connection: the numeric end point, the
// local host's first address, and the address family the socket takes.
#pragma once

#include <sys/socket.h>

#include <optional>
#include <string>
#include <string_view>

namespace net {

struct EndPoint {
  sockaddr_storage address{};
  socklen_t size = 0;
  int Family() const { return address.ss_family; }
};

// The end point of a numeric IPv4 ("10.0.0.7") or IPv6 ("::1") address text
// and a port; host names are not resolved. Throws std::invalid_argument
// naming the text or the port.
EndPoint ParseEndPoint(const std::string& ip, int port);

// The first address of the machine's own host name as text, nullopt when the
// name has none. Throws std::runtime_error when the look-up fails. Blocks
// for the look-up.
std::optional<std::string> LocalHostFirstAddress();

// AF_INET6 when the local host's first address splits into exactly 5 parts
// on ':' (fe80::1:2:3), else AF_INET; an IPv6 end point always gets AF_INET6,
// since an IPv4 socket cannot reach it.
int ChooseSocketFamily(const std::optional<std::string>& localFirstAddress, int endPointFamily);

// The end point as a socket of `family` reaches it: an IPv4 end point
// becomes its IPv4-mapped IPv6 address for an IPv6 socket.
EndPoint EndPointForFamily(const EndPoint& endPoint, int family);

}  // namespace net
