/*
 * Runs the game-server peer as a child process and talks to it in lines: JSON commands go in,
 * tagged lines come out. The constructor blocks until the peer has reported its port, and Command
 * blocks until its own OK has come back.
 */
#include "support/peer_process.h"

#include <vector>

namespace testing_support {

namespace {

std::vector<std::string> PeerArguments(const PeerProcess::Options& options) {
  std::vector<std::string> args = {"--host", options.host, "--port", "0"};
  if (!options.launch.empty()) args.insert(args.end(), {"--launch", options.launch});
  if (!options.echo) args.push_back("--no-echo");
  return args;
}

}  // namespace

// A constructor that throws leaves m_child to end the peer: its standard
// input closes, and the peer quits on that too.
PeerProcess::PeerProcess(const Options& options)
    : m_child("peer", "tools/game_server_peer.py", PeerArguments(options)) {
  m_port = std::stoi(WaitFor("PORT "));
}

PeerProcess::~PeerProcess() { m_child.Stop("{\"op\": \"quit\"}\n"); }

const std::deque<std::string>& PeerProcess::Pending() {
  // A zero wait picks up only what is already in the pipe and never blocks.
  m_child.Read(std::chrono::milliseconds(0));
  return m_child.Lines();
}

std::string PeerProcess::WaitFor(std::string_view tag) {
  const std::string line = m_child.WaitLine(
      [tag](const std::string& l) {
        // Throwing here leaves the line in the queue, so a later wait that reaches it fails as
        // well.
        if (l.starts_with("ERROR ")) throw std::runtime_error("peer: " + l);
        return l.starts_with(tag);
      },
      "'" + std::string(tag) + "'");
  return line.substr(tag.size());
}

void PeerProcess::Command(const nlohmann::json& command) {
  m_child.Write(command.dump() + "\n");
  WaitFor("OK " + command.at("op").get<std::string>());
}

}  // namespace testing_support
