#include "support/peer_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

extern char** environ;

namespace testing_support {

namespace {

std::string PeerScript() {
  const char* source = std::getenv("OMBRIX_SOURCE_DIR");
  const std::filesystem::path root =
      source ? std::filesystem::path(source) : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
  return (root / "tools" / "game_server_peer.py").string();
}

}  // namespace

PeerProcess::PeerProcess(const Options& options) {
  // A peer that has died must fail the test that talks to it, not end the
  // whole test program with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);
  int in[2], out[2];
  if (pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error("peer: pipe failed");
  if (pipe2(out, O_CLOEXEC) != 0) {
    close(in[0]);
    close(in[1]);
    throw std::runtime_error("peer: pipe failed");
  }
  std::vector<std::string> args = {"python3", PeerScript(), "--host", options.host, "--port", "0"};
  if (!options.launch.empty()) args.insert(args.end(), {"--launch", options.launch});
  if (!options.echo) args.push_back("--no-echo");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
  const int rc = posix_spawnp(&m_pid, "python3", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  m_in = in[1];
  m_out = out[0];
  try {
    if (rc != 0) {
      m_pid = -1;
      throw std::runtime_error("peer: cannot start python3");
    }
    m_port = std::stoi(WaitFor("PORT "));
  } catch (...) {
    Stop();
    throw;
  }
}

PeerProcess::~PeerProcess() { Stop(); }

void PeerProcess::Stop() noexcept {
  if (m_in >= 0) {
    const std::string quit = "{\"op\": \"quit\"}\n";
    (void)!write(m_in, quit.data(), quit.size());
    close(m_in);
  }
  if (m_pid > 0) {
    const auto deadline = std::chrono::steady_clock::now() + g_waitLimit;
    int status = 0;
    while (waitpid(m_pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, &status, 0);
        break;
      }
      Read(std::chrono::milliseconds(5));
    }
  }
  m_pid = -1;
  m_in = -1;
  if (m_out >= 0) close(m_out);
  m_out = -1;
}

void PeerProcess::Read(std::chrono::milliseconds wait) {
  pollfd watch{m_out, POLLIN, 0};
  if (poll(&watch, 1, static_cast<int>(wait.count())) <= 0) return;
  char buffer[4096];
  const ssize_t n = read(m_out, buffer, sizeof buffer);
  if (n == 0) m_exited = true;
  if (n <= 0) return;
  m_partial.append(buffer, static_cast<std::size_t>(n));
  for (std::size_t nl; (nl = m_partial.find('\n')) != std::string::npos;) {
    m_lines.push_back(m_partial.substr(0, nl));
    m_partial.erase(0, nl + 1);
  }
}

const std::deque<std::string>& PeerProcess::Pending() {
  Read(std::chrono::milliseconds(0));
  return m_lines;
}

std::string PeerProcess::WaitFor(std::string_view tag) {
  const auto deadline = std::chrono::steady_clock::now() + g_waitLimit;
  for (;;) {
    for (auto it = m_lines.begin(); it != m_lines.end(); ++it) {
      if (it->starts_with("ERROR ")) throw std::runtime_error("peer: " + *it);
      if (it->starts_with(tag)) {
        std::string rest = it->substr(tag.size());
        m_lines.erase(it);
        return rest;
      }
    }
    if (m_exited) throw std::runtime_error("peer: exited while a test waited for '" + std::string(tag) + "'");
    if (std::chrono::steady_clock::now() > deadline)
      throw std::runtime_error("peer: timed out waiting for '" + std::string(tag) + "'");
    Read(std::chrono::milliseconds(20));
  }
}

void PeerProcess::Command(const nlohmann::json& command) {
  const std::string line = command.dump() + "\n";
  if (write(m_in, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
    throw std::runtime_error("peer: cannot write a command");
  WaitFor("OK " + command.at("op").get<std::string>());
}

}  // namespace testing_support
