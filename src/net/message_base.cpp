/*
 * Opens one TCP connection without blocking, lets a helper thread wait for the outcome, and then
 * moves bytes with non-blocking calls on the caller's thread. The outcome lands in fields guarded
 * by m_lock, where the owner polls for it; a failure to start is reported by the same route. Send
 * and receive errors set m_broken, so the connection stops counting as connected before the
 * exception action runs. Close leaves bytes already received in m_receiveByte; ConnectAsync clears
 * them once it has a new socket.
 */
#include "net/message_base.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

#include "engine/base/log.h"

namespace {

#ifdef MSG_NOSIGNAL
// Without MSG_NOSIGNAL, writing to a connection the peer has closed can raise SIGPIPE, whose
// default action ends the process; with it send just fails with EPIPE.
constexpr int g_sendFlags = MSG_NOSIGNAL | MSG_DONTWAIT;
#else
constexpr int g_sendFlags = MSG_DONTWAIT;
#endif

// A send that the system does not take within this time fails, so a server
// that stops reading cannot freeze the main thread for good.
constexpr auto g_sendTimeout = std::chrono::seconds(10);

[[noreturn]] void ThrowErrno(const std::string& what) { throw std::system_error(errno, std::generic_category(), what); }

void SetFlags(int fd) {
  if (fcntl(fd, F_SETFD, FD_CLOEXEC) != 0) ThrowErrno("socket flags");
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) ThrowErrno("socket flags");
}

void SetOption(int fd, int level, int name, int value, const char* what) {
  if (setsockopt(fd, level, name, &value, sizeof value) != 0) ThrowErrno(what);
}

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

}  // namespace

MessageBase::~MessageBase() { StopConnectWorker(); }

bool MessageBase::messageState() const {
  std::lock_guard guard(m_lock);
  return m_messageState;
}
void MessageBase::SetMessageState(bool value) {
  std::lock_guard guard(m_lock);
  m_messageState = value;
}
bool MessageBase::connectResult() const {
  std::lock_guard guard(m_lock);
  return m_connectResult;
}
void MessageBase::SetConnectResult(bool value) {
  std::lock_guard guard(m_lock);
  m_connectResult = value;
}
MessageBase::PendingCallBack MessageBase::connectCallBack() const {
  std::lock_guard guard(m_lock);
  return m_connectCallBack;
}
// The swap leaves the old callback in the parameter, which is destroyed after the guard, so
// releasing it runs no callback destructor under m_lock.
void MessageBase::SetConnectCallBack(PendingCallBack value) {
  std::lock_guard guard(m_lock);
  m_connectCallBack.swap(value);
}

bool MessageBase::SocketConnected() const {
  if (!m_socket || m_broken) return false;
  // getpeername fails until the handshake is done. Success is remembered, so later calls skip the
  // system call, and a later loss shows only through m_broken.
  if (!m_peerSeen) {
    sockaddr_storage peer{};
    socklen_t size = sizeof peer;
    m_peerSeen = getpeername(m_socket.Get(), reinterpret_cast<sockaddr*>(&peer), &size) == 0;
  }
  return m_peerSeen;
}

bool MessageBase::connected() const { return SocketConnected() && messageState(); }

void MessageBase::ConnectAsync(const std::string& ip, int port, ConnectCallBack connectCallBack) {
  auto callBack = std::make_shared<const ConnectCallBack>(std::move(connectCallBack));
  try {
    SetMessageState(false);
    SetConnectCallBack(nullptr);
    Disconnect();
    m_ip = ip;
    m_port = port;
    m_endPoint = net::ParseEndPoint(ip, port);
    const std::optional<std::string> local = net::LocalHostFirstAddress();
    if (local) engine::Log::Info("IPAddress: " + *local);
    const int family = net::ChooseSocketFamily(local, m_endPoint.Family());
    net::UniqueFd fd(::socket(family, SOCK_STREAM, 0));
    if (!fd) ThrowErrno("socket");
    SetFlags(fd.Get());
    if (family == AF_INET6) SetOption(fd.Get(), IPPROTO_IPV6, IPV6_V6ONLY, 0, "socket option IPV6_V6ONLY");
    SetOption(fd.Get(), SOL_SOCKET, SO_SNDBUF, SOCKET_SEND_BUFFER_LEN, "socket send buffer");
    SetOption(fd.Get(), SOL_SOCKET, SO_RCVBUF, SOCKET_RECV_BUFFER_LEN, "socket receive buffer");
    m_socket = std::move(fd);
    m_broken = m_peerSeen = m_endOfStream = false;
    m_receiveByte.Clear();
    m_attemptCallBack = callBack;
    StartConnect(family);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("ConnectAsync ") + ip + ":" + std::to_string(port) + ": " + e.what());
    // The result goes in before the callback, since a non-null callback is what tells the owner
    // that a result is ready.
    SetConnectResult(false);
    SetConnectCallBack(std::move(callBack));
  }
}

void MessageBase::StartConnect(int family) {
  const net::EndPoint target = net::EndPointForFamily(m_endPoint, family);
  // On a non-blocking socket EINPROGRESS is the normal answer, and after EINTR the attempt also
  // goes on in the background, so the helper waits out both.
  if (::connect(m_socket.Get(), reinterpret_cast<const sockaddr*>(&target.address), target.size) != 0 &&
      errno != EINPROGRESS && errno != EINTR)
    ThrowErrno("connect");
  int stop[2];
  if (::pipe(stop) != 0) ThrowErrno("pipe");
  m_stopRead.Reset(stop[0]);
  m_stopWrite.Reset(stop[1]);
  fcntl(stop[0], F_SETFD, FD_CLOEXEC);
  fcntl(stop[1], F_SETFD, FD_CLOEXEC);

  // The helper owns nothing: the socket and the pipe stay open until it has
  // been joined, and m_attemptCallBack outlives its copy of the callback.
  m_connectWorker = std::thread([this, fd = m_socket.Get(), stopFd = m_stopRead.Get(), callBack = m_attemptCallBack] {
    pollfd watch[2] = {{fd, POLLOUT, 0}, {stopFd, POLLIN, 0}};
    int rc;
    while ((rc = ::poll(watch, 2, -1)) < 0 && errno == EINTR) {
    }
    if (rc > 0 && watch[1].revents != 0) return;  // abandoned: writes nothing
    int error = 0;
    socklen_t size = sizeof error;
    // A refused connection also wakes the poll, so SO_ERROR decides: 0 means connected, while
    // ECONNREFUSED, for example, makes ok false.
    const bool ok = rc > 0 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0 &&
                    (watch[0].revents & POLLOUT) != 0;
    SetConnectResult(ok);
    SetConnectCallBack(callBack);
    SetMessageState(ok);
  });
}

// Wakes the helper with one byte and joins it; if it has already finished, the byte goes unread
// and the join returns at once. The pipe is closed only afterwards, because the helper polls its
// read end. With no helper only the resets happen.
void MessageBase::StopConnectWorker() {
  if (m_connectWorker.joinable()) {
    const char stop = 1;
    while (::write(m_stopWrite.Get(), &stop, 1) < 0 && errno == EINTR) {
    }
    m_connectWorker.join();
  }
  m_stopRead.Reset();
  m_stopWrite.Reset();
  m_attemptCallBack.reset();
}

void MessageBase::ReceiveAsync() {
  if (m_endOfStream || !SocketConnected() || !messageState()) return;
  for (;;) {
    const std::span<std::uint8_t> room = m_receiveByte.WritableTail();
    // A recv into a zero-length buffer returns 0, which the code below would take for the end of
    // the stream.
    if (room.empty()) return;  // the rest waits until frames are taken
    const ssize_t n = ::recv(m_socket.Get(), room.data(), room.size(), MSG_DONTWAIT);
    if (n > 0) {
      m_receiveByte.Commit(static_cast<std::size_t>(n));
      if (static_cast<std::size_t>(n) < room.size()) return;  // drained
      continue;
    }
    if (n == 0) {
      m_endOfStream = true;
      return;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return;
    const int error = errno;
    m_broken = true;
    engine::Log::Error("Receive " + m_ip + ":" + std::to_string(m_port) + ": " + ErrnoText(error));
    RaiseException();
    return;
  }
}

void MessageBase::Send(std::span<const std::uint8_t> msg) {
  if (!connected()) {
    engine::Log::Error("net connected state == False");
    return;
  }
  // One deadline covers the whole message, not each part: if the first wait takes 4 seconds, 6 are
  // left for the rest.
  const auto deadline = std::chrono::steady_clock::now() + g_sendTimeout;
  std::size_t sent = 0;
  while (sent < msg.size()) {
    const ssize_t n = ::send(m_socket.Get(), msg.data() + sent, msg.size() - sent, g_sendFlags);
    if (n >= 0) {
      sent += static_cast<std::size_t>(n);
      continue;
    }
    int error = errno;
    if (error == EINTR) continue;
    if (error == EAGAIN || error == EWOULDBLOCK) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd watch{m_socket.Get(), POLLOUT, 0};
      const int ready = left.count() > 0 ? ::poll(&watch, 1, static_cast<int>(left.count())) : 0;
      // A ready result may also mean a socket error; the next send then reports it. With no time
      // left poll is skipped and ready is 0, which becomes ETIMEDOUT.
      if (ready > 0 || (ready < 0 && errno == EINTR)) continue;
      error = ready == 0 ? ETIMEDOUT : errno;
    }
    // Part of the message may already be out. Marking the connection broken stops later sends from
    // continuing the stream in the middle of a message.
    m_broken = true;
    engine::Log::Error("Send " + m_ip + ":" + std::to_string(m_port) + ": " + ErrnoText(error));
    RaiseException();
    return;
  }
}

void MessageBase::Disconnect() {
  if (m_socket) engine::Log::Info("Disconnect");
  Close();
}

void MessageBase::Close() {
  // Comes first because the helper may still be polling the descriptor released below, and its
  // last write could set messageState again.
  StopConnectWorker();
  if (m_socket) {
    if (SocketConnected() && messageState() && ::shutdown(m_socket.Get(), SHUT_RDWR) != 0) {
      engine::Log::Error("Close: " + ErrnoText(errno));
      // With messageState false, another Close skips the shutdown and releases the socket.
      SetMessageState(false);
      return;  // the socket stays held
    }
    m_socket.Reset();
    m_broken = m_peerSeen = m_endOfStream = false;
  }
  SetMessageState(false);
}

void MessageBase::RaiseException() {
  if (m_exceptionAction) {
    const ExceptionAction action = m_exceptionAction;  // the action may replace itself
    action();
  }
}
