// Owner of one POSIX file descriptor (a socket, a pipe end): closes it once.
#pragma once

#include <unistd.h>

#include <utility>

namespace net {

class UniqueFd {
 public:
  UniqueFd() noexcept = default;
  explicit UniqueFd(int fd) noexcept : m_fd(fd) {}
  UniqueFd(UniqueFd&& o) noexcept : m_fd(std::exchange(o.m_fd, -1)) {}
  UniqueFd& operator=(UniqueFd&& o) noexcept {
    if (this != &o) Reset(std::exchange(o.m_fd, -1));
    return *this;
  }
  ~UniqueFd() { Reset(); }

  int Get() const noexcept { return m_fd; }
  explicit operator bool() const noexcept { return m_fd >= 0; }
  // Closes the held descriptor and holds `fd` instead; returns close's
  // result (0 when nothing was held).
  int Reset(int fd = -1) noexcept {
    int rc = 0;
    if (m_fd >= 0) rc = ::close(m_fd);
    m_fd = fd;
    return rc;
  }

 private:
  int m_fd = -1;
};

}  // namespace net
