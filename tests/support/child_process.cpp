/*
 * Runs a Python script with pipes on its standard input and output and turns what it prints into a
 * queue of lines. The constructor spawns the child, and Read moves bytes from the pipe through
 * m_partial into m_lines. WaitLine alternates between searching that queue and calling Read, and
 * Stop keeps calling Read while it waits for the exit. Read sets m_ended once the output is over,
 * which tells the other two that no more lines will come. Nothing is locked, so one object must
 * not be used from two threads at once.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

extern char** environ;

namespace testing_support {

namespace {

std::filesystem::path SourceRoot() {
  const char* source = std::getenv("OMBRIX_SOURCE_DIR");
  // Without the variable, three parent steps lead from tests/support/child_process.cpp to support,
  // then tests, then the root. If the compiler was given a relative path, the result depends on
  // the working directory.
  return source ? std::filesystem::path(source)
                : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

}  // namespace

void ChildProcess::Fd::Reset(int fd) noexcept {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = fd;
}

ChildProcess::ChildProcess(std::string name, const std::string& script, const std::vector<std::string>& args)
    : m_name(std::move(name)) {
  // A child that has died must fail the test that talks to it, not end the
  // whole test program with SIGPIPE.
  ::signal(SIGPIPE, SIG_IGN);
  int in[2], out[2];
  if (::pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error(m_name + ": pipe failed: " + std::strerror(errno));
  // Each pipe end gets an owner at once, so a throw further down closes it; ~ChildProcess does not
  // run for a constructor that throws, but the destructors of members and locals do.
  Fd childIn(in[0]);
  m_in.Reset(in[1]);
  if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error(m_name + ": pipe failed: " + std::strerror(errno));
  m_out.Reset(out[0]);
  // This copy of the write end closes when the constructor ends. If the parent kept it open,
  // reading m_out would never report the end of the output after the child exits.
  Fd childOut(out[1]);

  std::vector<std::string> words = {"python3", (SourceRoot() / script).string()};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must not change or go away before the spawn
  // call. The null pointer added below ends the list.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  // Both pipes are close-on-exec; the child keeps only the copies made
  // into its standard input and output.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, childIn.Get(), 0);
  posix_spawn_file_actions_adddup2(&actions, childOut.Get(), 1);
  const int rc = ::posix_spawnp(&m_pid, "python3", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns its error number instead of setting errno. A missing script is not caught
  // here: python3 starts, then exits, and the next WaitLine sees the output end.
  if (rc != 0) {
    m_pid = -1;
    throw std::runtime_error(m_name + ": cannot start python3: " + std::strerror(rc));
  }
}

void ChildProcess::Read(std::chrono::milliseconds wait) {
  if (m_out.Get() < 0 || m_ended) return;
  pollfd watch{m_out.Get(), POLLIN, 0};
  // Zero means that the time ran out and a negative value that poll failed, for instance on a
  // signal; both just return, and the caller decides whether to try again.
  if (::poll(&watch, 1, static_cast<int>(wait.count())) <= 0) return;
  char buffer[4096];
  const ssize_t n = ::read(m_out.Get(), buffer, sizeof buffer);
  if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) m_ended = true;
  if (n <= 0) return;
  m_partial.append(buffer, static_cast<std::size_t>(n));
  // One read may hold several lines or part of one: "ab\ncd" queues "ab" and keeps "cd" until its
  // newline arrives. Text that never gets a newline is never queued.
  for (std::size_t nl; (nl = m_partial.find('\n')) != std::string::npos;) {
    m_lines.push_back(m_partial.substr(0, nl));
    m_partial.erase(0, nl + 1);
  }
}

std::string ChildProcess::WaitLine(const std::function<bool(const std::string&)>& take, std::string_view what,
                                   std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    // The queue is searched before the end and the deadline are checked, so lines from a child
    // that has already exited can still be taken. Refused lines stay in order and are offered
    // again on each round, so `take` must accept repeated calls with the same line.
    for (auto it = m_lines.begin(); it != m_lines.end(); ++it) {
      if (take(*it)) {
        std::string line = std::move(*it);
        m_lines.erase(it);
        return line;
      }
    }
    if (m_ended) throw std::runtime_error(m_name + ": exited while a test waited for " + std::string(what));
    if (std::chrono::steady_clock::now() > deadline)
      throw std::runtime_error(m_name + ": timed out waiting for " + std::string(what));
    Read(std::chrono::milliseconds(20));
  }
}

void ChildProcess::Write(std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = m_in.Get() < 0 ? -1 : ::write(m_in.Get(), text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error(m_name + ": cannot write to its input");
    // write may accept only part of the text: if 4 of 10 bytes go through, the remaining 6 are
    // sent on the next round.
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

void ChildProcess::Stop(std::string_view lastWords) noexcept {
  if (m_in.Get() >= 0 && !lastWords.empty()) (void)!::write(m_in.Get(), lastWords.data(), lastWords.size());
  m_in.Reset();
  if (m_pid > 0) {
    const auto deadline = std::chrono::steady_clock::now() + g_waitLimit;
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child still runs; its pid, or -1 on an error, ends
    // the loop.
    while (::waitpid(m_pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, &status, 0);
        break;
      }
      // After the output has ended Read returns at once, so a sleep of 5 ms takes its place to
      // keep this loop from spinning.
      if (m_ended) {
        struct timespec pause {
          0, 5'000'000
        };
        ::nanosleep(&pause, nullptr);
      } else {
        Read(std::chrono::milliseconds(5));
      }
    }
  }
  // Forgetting the pid makes a later call skip the wait; the system may by then have given the
  // number to another process.
  m_pid = -1;
  m_out.Reset();
}

}  // namespace testing_support
