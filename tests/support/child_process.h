// A Python fixture (python3 <script> args...) as a child process of a test,
// talking through its standard input and output. Every wait is bounded; a
// wait that runs out throws, which fails the test. The child is ended and
// reaped on every path, including a constructor that throws.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

constexpr auto g_waitLimit = std::chrono::seconds(10);

class ChildProcess {
 public:
  // `name` labels its errors; `script` is relative to the source tree
  // (OMBRIX_SOURCE_DIR, or this checkout when that is unset).
  ChildProcess(std::string name, const std::string& script, const std::vector<std::string>& args);
  ~ChildProcess() { Stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Takes the first queued output line for which `take` holds, reading
  // more for at most `wait`; throws when the wait runs out or the output
  // ends first. `take` may throw to reject a line outright.
  std::string WaitLine(const std::function<bool(const std::string&)>& take, std::string_view what,
                       std::chrono::milliseconds wait = g_waitLimit);
  // Reads what the child wrote, waiting at most `wait` for it; never throws.
  void Read(std::chrono::milliseconds wait);
  // Complete output lines not taken yet.
  std::deque<std::string>& Lines() { return m_lines; }
  // Writes all of `text` to the child's standard input or throws.
  void Write(std::string_view text);
  // Writes `lastWords` (if any), closes the child's standard input, waits a
  // bounded time for it to exit (still reading its output, so it cannot
  // block on a full pipe), kills it if it does not, and reaps it. Further
  // calls do nothing.
  void Stop(std::string_view lastWords = {}) noexcept;

 private:
  // A file descriptor that closes itself.
  class Fd {
   public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() { Reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return m_fd; }
    // Closes the one held and holds `fd` instead.
    void Reset(int fd = -1) noexcept;

   private:
    int m_fd = -1;
  };

  std::string m_name;
  pid_t m_pid = -1;
  Fd m_in;               // the child's standard input
  Fd m_out;              // the child's standard output
  bool m_ended = false;  // its output has ended
  std::string m_partial;
  std::deque<std::string> m_lines;
};

}  // namespace testing_support
