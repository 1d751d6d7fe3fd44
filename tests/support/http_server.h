// tests/support/http_fixture.py serving a directory on a free local port,
// as a child process of a test; it ends when its standard input closes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace testing_support {

class HttpServer {
 public:
  // Throws when the server does not start or give its port in time.
  // `extraArgs` follow the directory on the fixture's command line, e.g.
  // {"--tls", certificateFile, keyFile} to serve HTTPS only.
  explicit HttpServer(const std::filesystem::path& root, const std::vector<std::string>& extraArgs = {});

  int Port() const { return m_port; }
  // "http://127.0.0.1:<port><path>"
  std::string Url(const std::string& path) const;

 private:
  ChildProcess m_child;
  int m_port = 0;
};

}  // namespace testing_support
