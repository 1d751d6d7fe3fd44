// The reference game-server peer (tools/game_server_peer.py) as a child
// process of a test: started on construction, ended on destruction. Every
// wait is bounded; a wait that runs out throws, which fails the test.
#pragma once

#include <time.h>

#include <chrono>
#include <deque>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "support/child_process.h"

namespace testing_support {

class PeerProcess {
 public:
  struct Options {
    std::string host = "127.0.0.1";
    std::string launch;  // launch settings file for the key; empty: the default key
    bool echo = true;
  };

  PeerProcess() : PeerProcess(Options{}) {}
  explicit PeerProcess(const Options& options);
  ~PeerProcess();
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  int Port() const { return m_port; }

  // Sends one command and waits for its "OK <op>".
  void Command(const nlohmann::json& command);
  // Waits for the next output line that starts with the tag (lines before
  // it with other tags stay queued) and returns the rest of it.
  std::string WaitFor(std::string_view tag);
  // The next "RECV" line's JSON object.
  nlohmann::json WaitRecv() { return nlohmann::json::parse(WaitFor("RECV ")); }
  // Output lines that arrived so far and were not taken by a wait.
  const std::deque<std::string>& Pending();

 private:
  ChildProcess m_child;
  int m_port = 0;
};

// Runs `step` and checks `done` until it holds; throws after g_waitLimit.
template <class Step, class Done>
void PumpUntil(Step&& step, Done&& done, std::string_view what) {
  const auto deadline = std::chrono::steady_clock::now() + g_waitLimit;
  for (;;) {
    step();
    if (done()) return;
    if (std::chrono::steady_clock::now() > deadline)
      throw std::runtime_error("timed out waiting for " + std::string(what));
    struct timespec pause {
      0, 1'000'000
    };
    nanosleep(&pause, nullptr);
  }
}

}  // namespace testing_support
