#include "support/http_server.h"

#include <stdexcept>

namespace testing_support {

HttpServer::HttpServer(const std::filesystem::path& root)
    : m_child("HTTP fixture", "tests/platform/http_fixture.py", {root.string()}) {
  // The interpreter may start slowly under the sanitizers.
  const std::string line =
      m_child.WaitLine([](const std::string&) { return true; }, "its port", std::chrono::seconds(20));
  try {
    m_port = std::stoi(line);
  } catch (const std::exception&) {
    throw std::runtime_error("HTTP fixture: expected its port, got '" + line + "'");
  }
}

std::string HttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

}  // namespace testing_support
