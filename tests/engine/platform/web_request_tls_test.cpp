// HTTPS requests check the server's certificate: a server whose certificate
// nobody vouches for delivers nothing, and plain HTTP to its port fails
// instead of hanging.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "engine/platform/web_request.h"
#include "support/http_server.h"
#include "support/temp_dir.h"

namespace {

using engine::Ref;
using engine::WebRequest;

const std::string g_certificateError = "Cannot verify the destination host's certificate";

class WebRequestTls : public ::testing::Test {
 protected:
  // A throw-away self-signed certificate for 127.0.0.1 and localhost, and the
  // fixture serving HTTPS with it.
  static void SetUpTestSuite() {
    s_dir = std::make_unique<testing_support::TempDir>();
    std::ofstream(*s_dir / "hello.txt") << "hello, web";
    const std::string cert = (*s_dir / "cert.pem").string();
    const std::string key = (*s_dir / "key.pem").string();
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
        " -subj /CN=localhost -addext subjectAltName=IP:127.0.0.1,DNS:localhost"
        " -keyout '" +
        key + "' -out '" + cert + "' </dev/null >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
      s_startError = "openssl could not make the certificate: " + command;
      return;
    }
    try {
      s_server =
          std::make_unique<testing_support::HttpServer>(s_dir->Path(), std::vector<std::string>{"--tls", cert, key});
    } catch (const std::exception& e) {
      s_startError = e.what();
    }
  }
  static void TearDownTestSuite() {
    s_server.reset();
    s_dir.reset();
  }
  void SetUp() override { ASSERT_TRUE(s_server) << "the HTTPS fixture did not start: " << s_startError; }
  void TearDown() override { EXPECT_EQ(WebRequest::RunningCount(), 0u); }

  static std::string Url(const std::string& scheme, const std::string& host, const std::string& path) {
    return scheme + "://" + host + ":" + std::to_string(s_server->Port()) + path;
  }

  // Sends `r` with a transfer time-out below the wait, so that a request
  // stuck on the connection ends as "Request timeout" rather than never.
  static Ref<WebRequest> Fetch(Ref<WebRequest> r) {
    r->SetTimeout(10);
    r->Send();
    EXPECT_TRUE(r->Wait(20)) << r->url();
    return r;
  }

  static void ExpectCertificateRejected(const Ref<WebRequest>& r) {
    EXPECT_EQ(r->error(), g_certificateError) << r->url();
    EXPECT_EQ(r->responseCode(), 0) << r->url();
    EXPECT_TRUE(r->data().empty()) << r->url() << " delivered: " << r->text();
  }

  static inline std::unique_ptr<testing_support::TempDir> s_dir;
  static inline std::unique_ptr<testing_support::HttpServer> s_server;
  static inline std::string s_startError;
};

// The certificate names the host asked for either way; only its issuer is
// unknown.
TEST_F(WebRequestTls, SelfSignedCertificateIsRejectedWithNoBody) {
  for (const std::string host : {"127.0.0.1", "localhost"}) {
    ExpectCertificateRejected(Fetch(WebRequest::Get(Url("https", host, "/"))));
    ExpectCertificateRejected(Fetch(WebRequest::Get(Url("https", host, "/hello.txt"))));
  }
  const Ref<WebRequest> texture = Fetch(WebRequest::GetTexture(Url("https", "127.0.0.1", "/hello.txt")));
  EXPECT_EQ(texture->error(), g_certificateError);
  EXPECT_FALSE(texture->texture());
}

TEST_F(WebRequestTls, PlainHttpToTheTlsPortFailsWithoutHanging) {
  const Ref<WebRequest> r = Fetch(WebRequest::Get(Url("http", "127.0.0.1", "/hello.txt")));
  EXPECT_FALSE(r->error().empty());
  EXPECT_NE(r->error(), "Request timeout");
  EXPECT_EQ(r->responseCode(), 0);
  EXPECT_TRUE(r->data().empty()) << "delivered: " << r->text();
  // The refused connection left the server serving.
  ExpectCertificateRejected(Fetch(WebRequest::Get(Url("https", "127.0.0.1", "/hello.txt"))));
}

}  // namespace
