/*
 * Runs a helper program as a child process and exchanges newline-separated JSON with it over one
 * local socket, which is the child's standard input and output. Call appends a line to m_out, and
 * Flush sends as much as the socket takes without blocking. At the start of a frame DeliverReplies
 * flushes, lets ReadAvailable and TakeBytes cut the incoming bytes into numbered lines in m_lines,
 * and has Deliver parse them and pass them to SendMessage. Start can be used once per bridge. A
 * broken channel leads to Ended, which closes the descriptor and gives up the child.
 */
#include "engine/platform/device_bridge.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "engine/base/guarded_call.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/engine_extension.h"
#include "engine/scene/send_message.h"

extern char** environ;

namespace engine {
namespace {

constexpr std::size_t kQuotedMax = 120;

// An outside text for a log line: as a JSON string (control characters
// escaped, so it stays one line), cut to a readable length.
std::string Quoted(std::string_view text) {
  const bool cut = text.size() > kQuotedMax;
  // The cut counts bytes and may split a UTF-8 character; the replace handler substitutes the
  // broken part where the default would throw.
  std::string quoted = nlohmann::json(std::string(text.substr(0, kQuotedMax)))
                           .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return cut ? quoted + "..." : quoted;
}

std::string StatusText(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return std::string("killed by signal ") + strsignal(WTERMSIG(status));
  return "status " + std::to_string(status);
}

// Ends a child that has not exited yet: SIGTERM at once (its channel is
// closed, so it has nothing left to do), SIGKILL when it is still there a
// second later; it is reaped off the main thread.
void EndChild(pid_t pid) {
  int status = 0;
  // A child that has already exited is reaped here and gets no signal, because its process id may
  // be reused once it is reaped.
  if (::waitpid(pid, &status, WNOHANG) == pid) return;
  ::kill(pid, SIGTERM);
  std::thread([pid] {
    using namespace std::chrono_literals;
    // waitpid has no timeout, so the thread polls every 5 ms until the second is over.
    const auto deadline = std::chrono::steady_clock::now() + 1s;
    for (;;) {
      int code = 0;
      const pid_t r = ::waitpid(pid, &code, WNOHANG);
      // An error other than EINTR means there is no such child left to wait for, so SIGKILL must
      // not be sent.
      if (r == pid || (r < 0 && errno != EINTR)) return;
      if (std::chrono::steady_clock::now() > deadline) break;
      std::this_thread::sleep_for(5ms);
    }
    ::kill(pid, SIGKILL);
    int code = 0;
    while (::waitpid(pid, &code, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

// The three strings of a reply, or the reason it is not one.
struct Reply {
  std::string object;
  std::string member;
  std::string argument;
};

// Returns nothing and sets `why` on failure; on success `why` is left as it was.
std::optional<Reply> ParseReply(const std::string& text, std::string& why) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    why = std::string("not JSON: ") + e.what();
    return std::nullopt;
  }
  if (!doc.is_object()) {
    why = "expected an object with \"object\", \"member\" and \"argument\", got " + std::string(doc.type_name());
    return std::nullopt;
  }
  Reply reply;
  // Both arrays keep the same order, so one index pairs a key with its field: "member" stops the
  // search at k = 1 and fills reply.member.
  std::string* slots[] = {&reply.object, &reply.member, &reply.argument};
  const char* keys[] = {"object", "member", "argument"};
  for (const auto& [key, value] : doc.items()) {
    std::size_t k = 0;
    while (k < 3 && key != keys[k]) ++k;
    if (k == 3) {
      why = "unknown key " + Quoted(key);
      return std::nullopt;
    }
    if (!value.is_string()) {
      why = "\"" + key + "\" must be a string, got " + value.type_name();
      return std::nullopt;
    }
    *slots[k] = value.get<std::string>();
  }
  // The loop above sees only the keys that are present, so absent ones are found here. An empty
  // string counts as present.
  for (std::size_t k = 0; k < 3; ++k)
    if (!doc.contains(keys[k])) {
      why = std::string("missing \"") + keys[k] + "\"";
      return std::nullopt;
    }
  return reply;
}

}  // namespace

DeviceBridge::~DeviceBridge() {
  // Closing first gives the child the end of its input before EndChild sends a signal.
  if (m_fd >= 0) ::close(m_fd);
  if (m_pid > 0) EndChild(m_pid);
}

// Still returns the bridge after a failed launch or after the device side has ended, since
// m_requested is not cleared there.
DeviceBridge* DeviceBridge::Requested() noexcept {
  DeviceBridge* bridge = Engine::FindCurrentService<DeviceBridge>();
  return bridge && bridge->m_requested ? bridge : nullptr;
}

DeviceBridge& DeviceBridge::Current() { return Engine::CurrentService<DeviceBridge>(); }

bool DeviceBridge::Start(const std::vector<std::string>& command) {
  if (command.empty() || command.front().empty()) throw std::invalid_argument("the device side's command is empty");
  if (m_requested) throw std::logic_error("the device side has been started already");
  // Set before the launch can fail, so a failed attempt also uses up the one start.
  m_requested = true;
  for (const std::string& word : command) m_command += (m_command.empty() ? "" : " ") + word;

  int ends[2] = {-1, -1};
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    Ended(std::string("no channel for it: ") + std::strerror(errno));
    return false;
  }
  // The child's end becomes its standard input and output (dup2 clears the
  // close-on-exec flag of the copies).
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Both copies must be made before the close action below, which also closes the original
  // descriptor when its number is above standard error.
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  // It gets nothing else of ours (stored preferences, sockets, bundles).
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  // Its own process group: a Ctrl-C at the terminal reaches the host, which
  // then ends the device side itself.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  std::vector<std::string> words = command;  // posix_spawnp takes non-const strings
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawnp returns the error number, so the message below uses rc and not errno.
  const int rc = ::posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(ends[1]);
  // Our copy of the child's end is closed by now; while it stayed open, recv could not report the
  // end of the child's output.
  if (rc != 0) {
    ::close(ends[0]);
    Ended("could not start: " + std::string(std::strerror(rc)));
    return false;
  }
  m_pid = pid;
  m_fd = ends[0];
  Log::Info("device side started: " + m_command);
  return true;
}

void DeviceBridge::Call(std::string_view method, const std::optional<std::string>& argument) {
  nlohmann::ordered_json call;
  call["method"] = std::string(method);
  // No argument leaves the key out, which the device side can tell apart from an empty string.
  if (argument) call["argument"] = *argument;
  if (!Running()) {
    Log::Warning("device side: call " + std::string(method) +
                 " dropped: " + (m_requested ? "the device side is not running" : "no device side was started"));
    return;
  }
  // dump escapes line breaks inside strings, so the one appended below is the only newline in the
  // message.
  std::string line = call.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  line += '\n';
  // Only unsent bytes count towards the limit. A call that does not fit is dropped whole, so the
  // stream never holds part of a line followed by another call.
  if (m_out.size() - m_outSent + line.size() > g_maxPendingBytes) {
    Log::Warning("device side: call " + std::string(method) + " dropped: the device side is not reading (" +
                 std::to_string(m_out.size() - m_outSent) + " bytes wait)");
    return;
  }
  m_out += line;
  Flush();
}

void DeviceBridge::Flush() {
  while (m_fd >= 0 && m_outSent < m_out.size()) {
    // MSG_DONTWAIT keeps a full socket from stalling the frame, and MSG_NOSIGNAL turns a closed
    // peer into an error here where SIGPIPE could end the process.
    const ssize_t n = ::send(m_fd, m_out.data() + m_outSent, m_out.size() - m_outSent, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n > 0) {
      m_outSent += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // The socket is full; the rest stays queued for the next Call or frame.
      break;
    } else {
      Ended(std::string("its input cannot be written: ") + std::strerror(errno));
      return;
    }
  }
  // What was taken goes once it is half the queue, so a device side that
  // always stays a little behind does not make the queue grow.
  if (m_outSent > 0 && m_outSent >= m_out.size() / 2) {
    // With 1000 bytes queued, 400 sent are kept, while 500 sent are erased. The offset must return
    // to 0 with the erase, or the next send would skip unsent bytes.
    m_out.erase(0, m_outSent);
    m_outSent = 0;
  }
}

void DeviceBridge::ReadAvailable() {
  std::size_t read = 0;
  // The limits are checked between reads, so the last read may go past them. Surplus lines stay in
  // m_lines for later frames and hold back further reading until the queue shrinks.
  while (m_fd >= 0 && m_lines.size() < g_maxRepliesPerFrame && read < g_maxReadPerFrame) {
    const ssize_t n = ::recv(m_fd, m_buffer.data(), m_buffer.size(), MSG_DONTWAIT);
    if (n > 0) {
      read += static_cast<std::size_t>(n);
      TakeBytes(m_buffer.data(), static_cast<std::size_t>(n));
    } else if (n == 0) {
      // A last line without its newline still counts.
      if (!m_partial.empty() && !m_skipping) m_lines.push_back({m_lineNumber++, std::move(m_partial)});
      m_partial.clear();
      // Ended sets m_fd to -1, which also stops this loop.
      Ended("it ended its output");
    } else if (errno == EINTR) {
      continue;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      break;
    } else {
      Ended(std::string("its output cannot be read: ") + std::strerror(errno));
    }
  }
}

// A line may arrive in pieces, so m_partial, m_skipping and m_lineNumber carry over between calls.
// For "ab\ncd", "ab" is queued and "cd" waits; a later "e\n" completes it as "cde".
void DeviceBridge::TakeBytes(const char* data, std::size_t size) {
  while (size > 0) {
    const char* newline = static_cast<const char*>(std::memchr(data, '\n', size));
    const std::size_t piece = newline ? static_cast<std::size_t>(newline - data) : size;
    if (!m_skipping) {
      if (m_partial.size() + piece > g_maxLineBytes) {
        Log::Error("device side: line " + std::to_string(m_lineNumber) + ": longer than " +
                   std::to_string(g_maxLineBytes) + " bytes; skipped");
        m_partial.clear();
        // clear alone may keep the capacity of the long line; this asks for the memory back.
        m_partial.shrink_to_fit();
        m_skipping = true;
      } else {
        m_partial.append(data, piece);
      }
    }
    if (!newline) return;
    if (!m_skipping) m_lines.push_back({m_lineNumber, std::move(m_partial)});
    m_partial.clear();
    // The newline ends the skipping, so only the overlong line is lost, and it still counts in the
    // numbering.
    m_skipping = false;
    ++m_lineNumber;
    data += piece + 1;
    size -= piece + 1;
  }
}

void DeviceBridge::Deliver(const Line& line) {
  std::string_view text = line.text;
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  // Blank lines are ignored without a message.
  if (text.find_first_not_of(" \t") == std::string_view::npos) return;
  const std::string where = "device side: line " + std::to_string(line.number) + ": ";
  std::string why;
  const std::optional<Reply> reply = ParseReply(std::string(text), why);
  if (!reply) {
    Log::Error(where + why);
    return;
  }
  // Starts as Delivered so that, if the guarded call ends before assigning a result, no misleading
  // lookup error is logged.
  SendMessageResult result = SendMessageResult::Delivered;
  CallGuarded([&] { result = SendMessage(reply->object, reply->member, reply->argument); });
  if (result == SendMessageResult::NoObject)
    Log::Error(where + "no object named " + Quoted(reply->object));
  else if (result == SendMessageResult::NoReceiver)
    Log::Error(where + Quoted(reply->object) + " has no reply member " + Quoted(reply->member));
}

void DeviceBridge::DeliverReplies() {
  Flush();
  ReadAvailable();
  for (std::size_t n = 0; n < g_maxRepliesPerFrame && !m_lines.empty(); ++n) {
    // Taken off the queue before delivery, so the line owns its text while game code runs and is
    // not delivered twice.
    const Line line = std::move(m_lines.front());
    m_lines.pop_front();
    Deliver(line);
  }
}

bool DeviceBridge::WaitForOutput(std::chrono::milliseconds wait) const {
  if (!m_lines.empty()) return true;
  if (m_fd < 0) return false;
  pollfd p{m_fd, POLLIN, 0};
  int rc = 0;
  do {
    rc = ::poll(&p, 1, static_cast<int>(wait.count()));
  } while (rc < 0 && errno == EINTR);
  // poll also reports a hang-up, so true can mean that only the end of the output is waiting for
  // ReadAvailable.
  return rc > 0;
}

void DeviceBridge::Ended(const std::string& reason) {
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
  std::string status;
  if (m_pid > 0) {
    int code = 0;
    // Does not block, so the exit status is logged only when the child has already exited. In both
    // branches m_pid becomes -1, which keeps the destructor from signalling the process again.
    if (::waitpid(m_pid, &code, WNOHANG) == m_pid) {
      status = " (" + StatusText(code) + ")";
      m_pid = -1;
    } else {
      EndChild(m_pid);
      m_pid = -1;
    }
  }
  // The clean-up above runs on each call, but the message appears once per bridge.
  if (m_endLogged) return;
  m_endLogged = true;
  Log::Error("device side " + Quoted(m_command) + ": " + reason + status + "; calls are dropped from now on");
}

// Replies reach the frame at its start, before the touches settle and
// before any Start or update runs.
OMBRIX_ENGINE_EXTENSION(12, "DeviceReplies", [](Engine& engine) {
  engine.Frame().InsertBefore("Start", "DeviceReplies", [] {
    // Looked up anew each frame, so a frame without a bridge does nothing.
    if (DeviceBridge* bridge = Engine::FindCurrentService<DeviceBridge>()) bridge->DeliverReplies();
  });
});

}  // namespace engine
