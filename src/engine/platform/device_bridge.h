// The device bridge: the host's channel to "the device side", a child
// process that stands where a phone's platform services (login, adverts,
// device information) would be. The host starts it (`ombrix run --device
// CMD`) and speaks to it over its standard input and output, one JSON object
// per line:
//
//   calls, host to device:  {"method":"OnWXLogin","argument":""}
//                           {"method":"DelayOnCreate"}   (no argument)
//   replies, device to host: {"object":"SDKManager","member":"WXLoginBack",
//                             "argument":"<text>"}
//
// A call never waits: what the device side has not read yet stays queued
// (up to g_maxPendingBytes, beyond that a call is dropped with a warning).
// Replies are read without waiting in the frame stage "DeviceReplies", at
// the start of a frame before the touches settle, and delivered there in
// the order they were written as the engine's send-message (send_message.h)
// to the named object and member; so a reply to a call made during a frame
// reaches the scripts at the start of a later one, on the main thread.
//
// Bad input from the device side is logged as one error line naming its
// line number and what was wrong, and the channel goes on: a line longer
// than g_maxLineBytes, a line that is not JSON or not an object of the three
// strings, an object that does not exist, a member that the object does not
// receive (only listed message receivers can be reached). A reply whose
// receiver raises an error is logged with the error's text (a Lua error's
// traceback included) and the next reply follows.
//
// A device side that cannot start, or that ends (its output closes, or its
// input can no longer be written), is logged once as an error; later calls
// are dropped with a warning. Reading is bounded per frame, so a device side
// that floods the channel cannot stall a frame or fill the memory: what it
// writes beyond that waits in the channel. On the bridge's end (with its
// engine), or once the device side has ended its output, the channel is
// closed and a child still running gets SIGTERM (SIGKILL a second later);
// it is reaped off the main thread.
//
// The device side gets only its standard input, output and error (the
// host's) and runs in a process group of its own.
//
// One bridge per engine: a service of the running engine. Main thread only.
#pragma once

#include <sys/types.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DeviceBridge {
 public:
  static constexpr std::size_t g_maxLineBytes = std::size_t{1} << 20;
  // Calls written but not yet read by the device side.
  static constexpr std::size_t g_maxPendingBytes = std::size_t{4} << 20;
  // Per frame: replies delivered, and bytes read while replies wait.
  static constexpr std::size_t g_maxRepliesPerFrame = 256;
  static constexpr std::size_t g_maxReadPerFrame = std::size_t{4} << 20;

  DeviceBridge() = default;
  ~DeviceBridge();
  DeviceBridge(const DeviceBridge&) = delete;
  DeviceBridge& operator=(const DeviceBridge&) = delete;

  // The running engine's bridge once a device side has been asked for
  // (Start called, whether it started or not), else nullptr.
  static DeviceBridge* Requested() noexcept;
  // The running engine's bridge, made on first use; std::logic_error when no
  // engine runs.
  static DeviceBridge& Current();

  // Starts the device side: command[0] is the program (searched on PATH),
  // the rest its arguments, never run through a shell. Returns whether it
  // started; when not, the reason is logged. Throws std::invalid_argument for
  // an empty command and std::logic_error when called a second time.
  bool Start(const std::vector<std::string>& command);
  bool WasStarted() const noexcept { return m_requested; }
  // Started and not ended.
  bool Running() const noexcept { return m_fd >= 0; }

  // Sends a call: the method and, when given, its one string argument
  // (bytes that are not UTF-8 are written as U+FFFD).
  void Call(std::string_view method, const std::optional<std::string>& argument = std::nullopt);

  // The frame stage's work: writes what waits, reads what arrived and
  // delivers complete replies (at most g_maxRepliesPerFrame).
  void DeliverReplies();

  // For tools and tests, never the frame loop: waits at most `wait` until the
  // device side has written something (or has ended). True when there is
  // something to read or a reply waits.
  bool WaitForOutput(std::chrono::milliseconds wait) const;

 private:
  struct Line {
    std::size_t number;
    std::string text;
  };

  void Flush();
  void ReadAvailable();
  void TakeBytes(const char* data, std::size_t size);
  void Deliver(const Line& line);
  void Ended(const std::string& reason);

  bool m_requested = false;
  bool m_endLogged = false;
  int m_fd = -1;  // our end of the socket that is the child's stdin and stdout
  pid_t m_pid = -1;
  std::string m_command;  // for messages
  std::string m_out;      // written calls not yet taken by the device side
  std::size_t m_outSent = 0;
  std::string m_partial;    // the line being read
  bool m_skipping = false;  // inside a line that is too long
  std::size_t m_lineNumber = 1;
  std::deque<Line> m_lines;  // complete lines not delivered yet
  std::array<char, 65536> m_buffer{};
};

}  // namespace engine
