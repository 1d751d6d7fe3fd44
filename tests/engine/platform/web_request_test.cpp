/*
 * Runs web requests against a local HTTP server and against files, and checks the body, status,
 * error text and texture that come out. The server and the directory it serves are set up once for
 * the whole suite, and after each test no request may still be running. A request is created,
 * optionally given a timeout, sent once, and then moved along by waiting, polling or engine
 * frames. File requests are the exception: they are finished when Send returns. Forms are checked
 * both as the server receives them and directly by their bytes.
 */
#include "engine/platform/web_request.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/engine.h"
#include "support/http_server.h"
#include "support/temp_dir.h"

namespace {

using engine::Ref;
using engine::WebForm;
using engine::WebRequest;
using Bytes = std::vector<std::uint8_t>;

// A 2x1 RGBA PNG: red, then blue.
const Bytes g_png = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
                     0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4,
                     0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00, 0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
                     0xcf, 0xc0, 0x00, 0x42, 0xff, 0x01, 0x0f, 0xf9, 0x03, 0xfd, 0x85, 0x11, 0x99, 0x76, 0x00,
                     0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// The stream is a temporary, so the file is flushed and closed by the end of the statement, before
// any server reads it.
void Write(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
void Write(const std::filesystem::path& path, const std::string& text) { Write(path, Bytes(text.begin(), text.end())); }

// A local port that nothing listens on.
int ClosedPort() {
  // The address is zeroed, so the bind asks for port 0 and the system picks a free one, which
  // getsockname then reads back. The socket never listens and is closed before the port is
  // returned, so a connection to it is refused.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), len);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

std::string Text(const Bytes& b) { return std::string(b.begin(), b.end()); }

class WebRequests : public ::testing::Test {
 protected:
  // An exception from the server is kept as text here, and SetUp then fails each test with that
  // reason.
  static void SetUpTestSuite() {
    s_root = std::make_unique<testing_support::TempDir>();
    Write(*s_root / "hello.txt", std::string("hello, web"));
    Write(*s_root / "bom.txt", std::string("\xEF\xBB\xBFtext"));
    Write(*s_root / "bytes.bin", Bytes{0x00, 0xFF, 0x10, 0x00, 0x7F});
    Write(*s_root / "image.png", g_png);
    try {
      s_server = std::make_unique<testing_support::HttpServer>(s_root->Path());
    } catch (const std::exception& e) {
      s_startError = e.what();
    }
  }
  static void TearDownTestSuite() {
    // The server goes first, since it serves files from the directory that is removed next.
    s_server.reset();
    s_root.reset();
  }
  // A fatal failure here keeps the test body from running, so the bodies may use the server
  // without checking it.
  void SetUp() override { ASSERT_TRUE(s_server) << "the HTTP fixture did not start: " << s_startError; }
  // Running requests are counted for the whole process, so one left behind would disturb the
  // counts in later tests.
  void TearDown() override { EXPECT_EQ(WebRequest::RunningCount(), 0u); }

  static std::string Url(const std::string& path) { return s_server->Url(path); }
  static std::filesystem::path File(const std::string& name) { return *s_root / name; }

  // The timeout has to be set before sending, because SetTimeout throws afterwards. A failed wait
  // is only recorded, and the request is still returned.
  static Ref<WebRequest> Fetch(Ref<WebRequest> r, int timeout = 0) {
    r->SetTimeout(timeout);
    r->Send();
    EXPECT_TRUE(r->Wait(20)) << r->url();
    return r;
  }

  static inline std::unique_ptr<testing_support::TempDir> s_root;
  static inline std::unique_ptr<testing_support::HttpServer> s_server;
  static inline std::string s_startError;
};

TEST_F(WebRequests, GetGivesTheBodyAsTextAndBytes) {
  struct Case {
    std::string path, text;
  } cases[] = {
      {"/hello.txt", "hello, web"},
      {"/redirect", "hello, web"},  // redirects are followed
      {"/bom.txt", "text"},         // the byte order mark is not part of the text
  };
  for (const Case& c : cases) {
    Ref<WebRequest> r = Fetch(WebRequest::Get(Url(c.path)));
    EXPECT_EQ(r->error(), "") << c.path;
    EXPECT_EQ(r->responseCode(), 200) << c.path;
    EXPECT_EQ(r->text(), c.text) << c.path;
    EXPECT_FLOAT_EQ(r->progress(), 1.0f);
  }
  // Zero bytes at the start and in the middle must not shorten the body.
  Ref<WebRequest> bin = Fetch(WebRequest::Get(Url("/bytes.bin")));
  EXPECT_EQ(bin->data(), (Bytes{0x00, 0xFF, 0x10, 0x00, 0x7F}));
  // data() keeps the byte order mark that text() leaves out: 3 bytes for the mark and 4 for
  // "text".
  EXPECT_EQ(Fetch(WebRequest::Get(Url("/bom.txt")))->data().size(), 7u);
}

TEST_F(WebRequests, HttpErrorStatusesGiveTheStatusLineAndKeepTheBody) {
  struct Case {
    std::string path, error;
    long code;
  } cases[] = {
      {"/status/404", "HTTP/1.1 404 Not Found", 404},
      {"/status/500", "HTTP/1.1 500 Internal Server Error", 500},
      {"/reason/403", "HTTP/1.1 403 Custom Reason", 403},                // the server's own reason
      {"/bare/451", "HTTP/1.1 451 Unavailable For Legal Reasons", 451},  // none sent: the standard one
  };
  for (const Case& c : cases) {
    Ref<WebRequest> r = Fetch(WebRequest::Get(Url(c.path)));
    EXPECT_EQ(r->error(), c.error) << c.path;
    EXPECT_EQ(r->responseCode(), c.code) << c.path;
  }
  // The page sent along with an error status can still be read.
  EXPECT_EQ(Fetch(WebRequest::Get(Url("/status/404")))->text(), "status 404");
}

TEST_F(WebRequests, TransportFailuresGiveShortTexts) {
  // The server's answer does not come within the timeout of 1, so there is no status either and
  // the code stays 0.
  Ref<WebRequest> slow = Fetch(WebRequest::Get(Url("/slow")), 1);
  EXPECT_EQ(slow->error(), "Request timeout");
  EXPECT_EQ(slow->responseCode(), 0);

  Ref<WebRequest> refused = Fetch(WebRequest::Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/"));
  EXPECT_EQ(refused->error(), "Cannot connect to destination host");

  // The refused URL is repeated in the error text.
  Ref<WebRequest> ftp = Fetch(WebRequest::Get("ftp://127.0.0.1/x"));
  EXPECT_EQ(ftp->error(), "Unsupported protocol: ftp://127.0.0.1/x");
  EXPECT_EQ(Fetch(WebRequest::Get(""))->error(), "Malformed URL: the URL is empty");
}

TEST_F(WebRequests, PostSendsTheFormAsTheServerSeesIt) {
  Ref<WebForm> plain = engine::MakeRef<WebForm>();
  plain->AddField("name", "a b");
  // The ampersand and equals sign would be read as form syntax, so they become %26 and %3D; the
  // accented letter is two UTF-8 bytes and becomes %C3%A9.
  plain->AddField("sym", "&=\xC3\xA9");
  EXPECT_EQ(Fetch(WebRequest::Post(Url("/echo"), plain))->text(),
            "application/x-www-form-urlencoded\nname=a+b&sym=%26%3D%C3%A9");
  // A null form is allowed: it posts an empty body under the usual form content type.
  EXPECT_EQ(Fetch(WebRequest::Post(Url("/echo"), nullptr))->text(), "application/x-www-form-urlencoded\n");

  Ref<WebForm> multi = engine::MakeRef<WebForm>();
  multi->AddField("user", "ann");
  // Adding binary data turns the form into a multipart one. The four bytes include a zero and a
  // line break, which must arrive unchanged.
  multi->AddBinaryData("pic", Bytes{0x00, 0x0D, 0x0A, 0xFF}, "a.png", "image/png");
  ASSERT_TRUE(multi->multipart());
  Ref<WebRequest> r = Fetch(WebRequest::Post(Url("/echo"), multi));
  // The form picks its own boundary, so the expected text has to be put together around it.
  const std::string b = multi->boundary();
  EXPECT_EQ(r->text(), "multipart/form-data; boundary=" + b + "\n--" + b +
                           "\r\nContent-Disposition: form-data; name=\"user\"\r\n"
                           "Content-Type: text/plain; charset=\"utf-8\"\r\n\r\nann\r\n--" +
                           b +
                           "\r\nContent-Disposition: form-data; name=\"pic\"; filename=\"a.png\"\r\n"
                           "Content-Type: image/png\r\n\r\n" +
                           std::string("\0\r\n\xFF", 4) + "\r\n--" + b + "--\r\n");
}

TEST(WebForm, MultipartHeadersAndBoundaryCannotBeForgedByFieldContent) {
  WebForm form;
  // The quotes and the line break in the name must come out as %22 and %0D%0A; left as they are,
  // they would end the quoted name and begin a header line of their own. The omitted file name and
  // type fall back to file.dat and application/octet-stream.
  form.AddBinaryData("x\"; filename=\"evil\r\nX-Injected: 1", Bytes{1});
  const std::string body = Text(form.Body());
  EXPECT_NE(body.find("name=\"x%22; filename=%22evil%0D%0AX-Injected: 1\"; filename=\"file.dat\"\r\n"
                      "Content-Type: application/octet-stream\r\n"),
            std::string::npos)
      << body;

  // A field that happens to contain the boundary makes the form choose another.
  const std::string first = form.boundary();
  // The field holds a complete closing delimiter made from the current boundary, which would end
  // the body early if that boundary were kept.
  form.AddField("copy", "\r\n--" + first + "--\r\n");
  EXPECT_NE(form.boundary(), first);
  const std::string again = Text(form.Body());
  const std::string delimiter = "--" + form.boundary();
  std::size_t count = 0;
  // Counts the delimiter wherever it occurs, so field content that matched the new boundary would
  // push the count above three.
  for (auto pos = again.find(delimiter); pos != std::string::npos; pos = again.find(delimiter, pos + 1)) ++count;
  EXPECT_EQ(count, 3u);  // two parts and the end
}

TEST_F(WebRequests, GetTextureDecodesTheBody) {
  Ref<WebRequest> r = Fetch(WebRequest::GetTexture(Url("/image.png")));
  EXPECT_EQ(r->error(), "");
  ASSERT_TRUE(r->texture());
  EXPECT_EQ(r->texture()->width(), 2);
  EXPECT_EQ(r->texture()->height(), 1);
  EXPECT_TRUE(r->texture()->isReadable());
  // Pixel (0, 0) is the red one on the left and (1, 0) the blue one beside it.
  EXPECT_EQ(r->texture()->GetPixel(0, 0).r, 255);
  EXPECT_EQ(r->texture()->GetPixel(1, 0).b, 255);

  // Content that cannot be decoded is reported as an error even though the transfer itself worked.
  Ref<WebRequest> notImage = Fetch(WebRequest::GetTexture(Url("/hello.txt")));
  EXPECT_NE(notImage->error(), "");
  EXPECT_FALSE(notImage->texture());
  EXPECT_FALSE(Fetch(WebRequest::GetTexture(Url("/status/404")))->texture());
  // A plain Get makes no texture, even when the body is an image.
  EXPECT_FALSE(Fetch(WebRequest::Get(Url("/image.png")))->texture());
}

TEST_F(WebRequests, FileUrlsAndPathsAreReadAtOnce) {
  const std::string path = File("hello.txt").string();
  for (const std::string& url : {"file://" + path, "file:///" + path, "jar:file://" + path, path}) {
    Ref<WebRequest> r = WebRequest::Get(url);
    // There is no Wait or poll between this and the check below, so the file must have been read
    // within Send.
    r->Send();
    EXPECT_TRUE(r->isDone()) << url;
    EXPECT_EQ(r->error(), "") << url;
    EXPECT_EQ(r->text(), "hello, web") << url;
  }
  Ref<WebRequest> image = WebRequest::GetTexture("file://" + File("image.png").string());
  image->Send();
  EXPECT_TRUE(image->texture());

  // The second path is a directory, which gives the same error as a missing file.
  for (const std::string& missing : {File("missing.txt").string(), s_root->Path().string()}) {
    Ref<WebRequest> r = WebRequest::Get("file://" + missing);
    r->Send();
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->error(), "Cannot open file " + missing);
    EXPECT_TRUE(r->data().empty());
  }
}

TEST_F(WebRequests, DisposeAndLastReferenceCancelARunningRequest) {
  Ref<WebRequest> r = WebRequest::Get(Url("/slow"));
  EXPECT_FALSE(r->Wait(0.1));  // not sent: nothing to wait for
  r->Send();
  // Waiting runs out while the server holds back its answer; that neither cancels nor finishes the
  // request.
  EXPECT_FALSE(r->Wait(0.2));
  EXPECT_FALSE(r->isDone());
  EXPECT_EQ(WebRequest::RunningCount(), 1u);
  // Disposing takes the request out of the running ones at once and marks it done, with an error
  // and no data.
  r->Dispose();
  EXPECT_EQ(WebRequest::RunningCount(), 0u);
  EXPECT_TRUE(r->isDone());
  EXPECT_TRUE(r->disposed());
  EXPECT_EQ(r->error(), "unknown error");
  EXPECT_TRUE(r->data().empty());
  EXPECT_THROW(r->Send(), std::logic_error);

  Ref<WebRequest> dropped = WebRequest::Get(Url("/slow"));
  dropped->Send();
  WebRequest::PollAll();
  EXPECT_EQ(WebRequest::RunningCount(), 1u);
  // This was the only reference, so the request is destroyed while its transfer is under way and
  // must take itself off the running list.
  dropped.Reset();
  EXPECT_EQ(WebRequest::RunningCount(), 0u);
  WebRequest::PollAll();  // nothing left that refers to the freed request

  // A request is good for one sending, and a finished one no longer accepts a new timeout.
  Ref<WebRequest> sent = Fetch(WebRequest::Get(Url("/hello.txt")));
  EXPECT_THROW(sent->Send(), std::logic_error);
  EXPECT_THROW(sent->SetTimeout(3), std::logic_error);
}

TEST_F(WebRequests, TheEngineFrameAdvancesRequests) {
  engine::Engine eng(engine::EngineConfig{60.0});
  const std::vector<std::string> stages = eng.Frame().StageNames();
  // Gives a stage's position in the list. Web requests must come before Update, so that scripts
  // see a finished request in the same frame.
  const auto at = [&](const char* name) { return std::find(stages.begin(), stages.end(), name) - stages.begin(); };
  EXPECT_LT(at("WebRequests"), at("Update"));
  EXPECT_LT(at("FixedUpdate"), at("WebRequests"));

  Ref<WebRequest> r = WebRequest::Get(Url("/hello.txt"));
  r->Send();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Nothing here waits on or polls the request, so only the frames can finish it. The short sleep
  // gives the server time to answer, and the deadline ends the loop if it never does.
  while (!r->isDone() && std::chrono::steady_clock::now() < deadline) {
    eng.RunFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(r->isDone());
  EXPECT_EQ(r->text(), "hello, web");
}

}  // namespace
