// A loopback listener that never accepts and whose accept queue is already
// full, so that the system drops further connection requests to it and a
// connect stays pending (retrying) for as long as a test needs. Nothing
// leaves the machine.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "net/unique_fd.h"

namespace testing_support {

class StalledListener {
 public:
  StalledListener() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    m_listener.Reset(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!m_listener || ::bind(m_listener.Get(), reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(m_listener.Get(), 0) != 0 ||
        ::getsockname(m_listener.Get(), reinterpret_cast<sockaddr*>(&address), &size) != 0)
      throw std::runtime_error("stalled listener: cannot listen on loopback");
    m_port = ntohs(address.sin_port);
    // One connection fills the queue of a backlog of 0.
    m_filler.Reset(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!m_filler || ::connect(m_filler.Get(), reinterpret_cast<sockaddr*>(&address), size) != 0)
      throw std::runtime_error("stalled listener: cannot fill the accept queue");
  }

  int Port() const { return m_port; }

 private:
  net::UniqueFd m_listener;
  net::UniqueFd m_filler;
  int m_port = 0;
};

}  // namespace testing_support
