// MessageBase: one TCP connection to the game server. It opens the socket,
// completes the connection in the background, drains waiting bytes into its
// receive buffer, sends whole byte arrays and closes. It knows nothing of
// frames; ProtobufMessage cuts its buffer into frames.
//
// Threads: everything runs on the main thread except the completion of the
// connection attempt. ConnectAsync starts a non-blocking connect and hands
// the socket to a helper thread that waits for it to finish and then writes,
// each under m_lock and in this order, connectResult, connectCallBack and
// messageState; it touches nothing else. The caller's callback is never
// called here: the owner finds it pending (connectCallBack) on the main
// thread. Close and the destructor stop and join the helper before the
// socket goes, so an abandoned attempt writes nothing. The helper waits for
// m_lock only before its writes, and the main thread holds m_lock for longer
// only while decoding a frame of an established connection (the helper has
// finished by then), so joining it never waits on the main thread's lock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>

#include "net/receive_buffer.h"
#include "net/socket_address.h"
#include "net/unique_fd.h"

class MessageBase {
 public:
  static constexpr int SOCKET_SEND_BUFFER_LEN = 20480;
  static constexpr int SOCKET_RECV_BUFFER_LEN = 40960;

  using ConnectCallBack = std::function<void(bool)>;
  // A pending callback is shared, so that the helper thread hands it over by
  // copying a pointer and never copies or destroys the callback itself (which
  // may hold script state of the main thread).
  using PendingCallBack = std::shared_ptr<const ConnectCallBack>;
  using ExceptionAction = std::function<void()>;

  MessageBase() = default;
  virtual ~MessageBase();
  MessageBase(const MessageBase&) = delete;
  MessageBase& operator=(const MessageBase&) = delete;

  // Starts a connection attempt to a numeric address and returns at once.
  // Errors while starting (a host name, a bad port, a failing local host
  // look-up, a socket that cannot be made or cannot start connecting) are
  // logged; the attempt then counts as failed with the callback pending.
  void ConnectAsync(const std::string& ip, int port, ConnectCallBack connectCallBack);
  // Reads the bytes that are waiting, as many as the buffer has room for;
  // never waits. A read error is logged and the exception action runs. A
  // read of 0 bytes (the server closed the connection in order) only marks
  // the end of the stream: nothing more is read, and the owner closes the
  // connection once it has taken the frames already received.
  void ReceiveAsync();
  // Sends the whole array if connected; otherwise logs
  // "net connected state == False" and drops it. A send error is logged and
  // the exception action runs.
  void Send(std::span<const std::uint8_t> msg);
  // Logs "Disconnect" when a socket is held, then Close().
  void Disconnect();
  // Shuts an established connection down and forgets the socket.
  void Close();
  void SetExceptionAction(ExceptionAction action) { m_exceptionAction = std::move(action); }

  // The three fields the connect completion writes, each access under m_lock.
  bool messageState() const;
  void SetMessageState(bool value);
  bool connectResult() const;
  void SetConnectResult(bool value);
  PendingCallBack connectCallBack() const;
  void SetConnectCallBack(PendingCallBack value);

  // A socket is held, it is connected and messageState is true.
  bool connected() const;

  const std::string& ip() const { return m_ip; }
  int port() const { return m_port; }
  std::size_t receiveLength() const { return m_receiveByte.Length(); }
  // The server ended the stream (a read gave 0 bytes) on this connection.
  bool endOfStream() const { return m_endOfStream; }

 protected:
  // Calls the exception action if one is set.
  void RaiseException();
  std::recursive_mutex& Lock() const { return m_lock; }

  net::ReceiveBuffer m_receiveByte;

 private:
  bool SocketConnected() const;
  void StopConnectWorker();
  void StartConnect(int family);

  net::UniqueFd m_socket;
  std::string m_ip;
  int m_port = 65535;
  net::EndPoint m_endPoint;
  mutable std::recursive_mutex m_lock;
  ExceptionAction m_exceptionAction;
  bool m_messageState = false;
  bool m_connectResult = false;
  PendingCallBack m_connectCallBack;
  // The socket reports itself connected once its peer is known and until a
  // send or receive fails (m_broken), as a socket's own connected flag does:
  // a connection the server has dropped shows when an operation fails.
  mutable bool m_peerSeen = false;
  bool m_broken = false;
  bool m_endOfStream = false;
  // The helper that completes the attempt, the caller's callback it hands
  // over (kept here until the helper is joined), and the pipe that stops it.
  std::thread m_connectWorker;
  PendingCallBack m_attemptCallBack;
  net::UniqueFd m_stopRead;
  net::UniqueFd m_stopWrite;
};
