/*
 * Starts the Python HTTP fixture as a child process and learns its port from the first line it
 * prints, from which Url then builds addresses.
 */
#include "support/http_server.h"

#include <stdexcept>

namespace testing_support {

namespace {

// The directory goes first, followed by the extra arguments in their given order.
std::vector<std::string> Arguments(const std::filesystem::path& root, const std::vector<std::string>& extraArgs) {
  std::vector<std::string> args{root.string()};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  return args;
}

}  // namespace

HttpServer::HttpServer(const std::filesystem::path& root, const std::vector<std::string>& extraArgs)
    : m_child("HTTP fixture", "tests/support/http_fixture.py", Arguments(root, extraArgs)) {
  // The interpreter may start slowly under the sanitizers.
  const std::string line =
      m_child.WaitLine([](const std::string&) { return true; }, "its port", std::chrono::seconds(20));
  try {
    m_port = std::stoi(line);
  } catch (const std::exception&) {
    // A first line that is no number is quoted in the error. Throwing here destroys m_child, which
    // stops the child.
    throw std::runtime_error("HTTP fixture: expected its port, got '" + line + "'");
  }
}

// The path is appended unchanged, so it must bring its own leading slash.
std::string HttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

}  // namespace testing_support
