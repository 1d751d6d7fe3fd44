#include "net/socket_address.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace net {

EndPoint ParseEndPoint(const std::string& ip, int port) {
  if (port < 0 || port > 65535) throw std::invalid_argument("port " + std::to_string(port) + " is out of range");
  EndPoint ep;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&ep.address);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&ep.address);
  if (inet_pton(AF_INET, ip.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(static_cast<std::uint16_t>(port));
    ep.size = sizeof(sockaddr_in);
  } else if (inet_pton(AF_INET6, ip.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<std::uint16_t>(port));
    ep.size = sizeof(sockaddr_in6);
  } else {
    throw std::invalid_argument("'" + ip + "' is not a numeric IPv4 or IPv6 address");
  }
  return ep;
}

std::optional<std::string> LocalHostFirstAddress() {
  char name[256] = {};
  // One byte less than the zeroed array is offered, so the name stays terminated even when cut.
  if (gethostname(name, sizeof name - 1) != 0)
    throw std::runtime_error(std::string("local host name: ") + std::strerror(errno));
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // Fixing the socket type keeps getaddrinfo from listing the same address once per type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const int rc = getaddrinfo(name, nullptr, &hints, &found);
  if (rc == EAI_NONAME || rc == EAI_NODATA) return std::nullopt;
  if (rc != 0) throw std::runtime_error(std::string("addresses of local host '") + name + "': " + gai_strerror(rc));
  // The list is freed on every way out, including the return inside the loop.
  std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> hold(found, freeaddrinfo);
  for (const addrinfo* a = found; a; a = a->ai_next) {
    char text[INET6_ADDRSTRLEN] = {};
    const void* raw = a->ai_family == AF_INET6
                          ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(a->ai_addr)->sin6_addr)
                          : static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr);
    if ((a->ai_family == AF_INET || a->ai_family == AF_INET6) && inet_ntop(a->ai_family, raw, text, sizeof text))
      return std::string(text);
  }
  return std::nullopt;
}

int ChooseSocketFamily(const std::optional<std::string>& localFirstAddress, int endPointFamily) {
  if (endPointFamily == AF_INET6) return AF_INET6;
  if (localFirstAddress && std::count(localFirstAddress->begin(), localFirstAddress->end(), ':') == 4) return AF_INET6;
  return AF_INET;
}

EndPoint EndPointForFamily(const EndPoint& endPoint, int family) {
  if (family != AF_INET6 || endPoint.Family() != AF_INET) return endPoint;
  const auto* v4 = reinterpret_cast<const sockaddr_in*>(&endPoint.address);
  EndPoint mapped;
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&mapped.address);
  v6->sin6_family = AF_INET6;
  // The port is already in network byte order, so it is copied unswapped.
  v6->sin6_port = v4->sin_port;
  // Bytes 0 to 9 are zero from the initialiser; FF FF at 10 and 11 marks a mapped address, and the
  // four IPv4 bytes follow at 12 to 15.
  v6->sin6_addr.s6_addr[10] = 0xFF;
  v6->sin6_addr.s6_addr[11] = 0xFF;
  std::memcpy(&v6->sin6_addr.s6_addr[12], &v4->sin_addr, 4);
  mapped.size = sizeof(sockaddr_in6);
  return mapped;
}

}  // namespace net
