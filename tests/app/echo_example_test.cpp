// The echo example (examples/echo) packed and run as `ombrix run` runs it,
// with the simulated clock, against the reference game-server peer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "content_packer.h"
#include "engine/base/log.h"
#include "run_command.h"
#include "support/peer_process.h"
#include "support/temp_dir.h"

namespace ombrix {
namespace {

namespace fs = std::filesystem;
using testing_support::PeerProcess;

// A safety net only: the example quits long before (about a hundred frames),
// and a game that misses its quit ends here instead of spinning for ever.
constexpr std::int64_t g_frameCap = 600'000;

fs::path EchoDir() {
  const char* src = std::getenv("OMBRIX_SOURCE_DIR");
  return fs::path(src ? src : ".") / "examples/echo";
}

class EchoExampleTest : public ::testing::Test {
 protected:
  ~EchoExampleTest() override { engine::Log::SetEnabled(true); }

  // Copies the example, points its launch settings at `url` (keeping the
  // rest, the private key too), packs it and runs it; returns what it printed.
  std::string Run(const std::string& url) {
    const fs::path tree = dir / "echo";
    fs::copy(EchoDir(), tree, fs::copy_options::recursive);
    nlohmann::json launch = nlohmann::json::parse(std::ifstream(EchoDir() / "launch.json"));
    launch["m_url"] = url;
    std::ofstream(tree / "launch.json") << launch.dump(2);
    const fs::path content = dir / "content";
    PackContent(tree, content);

    RunOptions options;
    options.contentDir = content.string();
    options.dataDir = (dir / "data").string();
    options.fps = 60;
    options.frames = g_frameCap;
    testing::internal::CaptureStdout();
    const int status = RunGame(options, err);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_EQ(err.str(), "");
    return out;
  }

  // The frame count of the run's closing log line.
  std::int64_t FramesRun() const {
    for (const engine::LogLine& line : log.Lines()) {
      const std::string prefix = "ombrix: ran ";
      if (line.text.starts_with(prefix)) return std::stoll(line.text.substr(prefix.size()));
    }
    ADD_FAILURE() << "no 'ombrix: ran N frames' line";
    return -1;
  }

  testing_support::TempDir dir;
  engine::LogCapture log;
  std::ostringstream err;
};

struct Server {
  const char* host;       // where the peer listens
  const char* urlFormat;  // App.url for its port
};

// The test list shows a server by its address, not by its bytes.
void PrintTo(const Server& server, std::ostream* os) { *os << server.host; }

class EchoAgainstPeer : public EchoExampleTest, public ::testing::WithParamInterface<Server> {};

TEST_P(EchoAgainstPeer, RepliesArriveInOrderAndTheGameQuitsAfterTheGoodbye) {
  PeerProcess::Options peerOptions;
  peerOptions.host = GetParam().host;
  peerOptions.launch = (EchoDir() / "launch.json").string();  // the example's private key
  PeerProcess peer(peerOptions);
  char url[64];
  std::snprintf(url, sizeof url, GetParam().urlFormat, peer.Port());

  const std::string out = Run(url);
  const std::string u(url);
  EXPECT_EQ(out, "echo: connecting to " + u +
                     "\n"
                     "echo: connected to " +
                     u +
                     "\n"
                     "echo: reply 1 (code 1): hello from Echo Ombrix\n"
                     "echo: reply 2 (code 2): ping 1\n"
                     "echo: reply 3 (code 2): ping 2\n"
                     "echo: saying goodbye\n"
                     "echo: the server answered goodbye, quitting\n"
                     "echo: 2 pings sent, 3 replies\n");
  // Each of the two pings and the goodbye waits half a second (30 frames)
  // on the timers' clock, so the quit comes after 90 frames at least.
  const std::int64_t frames = FramesRun();
  EXPECT_GE(frames, 90);
  EXPECT_LT(frames, g_frameCap);
  EXPECT_FALSE(log.Contains(engine::LogSeverity::Error, ""));

  // The peer decoded every frame with the example's key, in order.
  for (const auto& [code, text] : std::initializer_list<std::pair<int, const char*>>{
           {1, "hello from Echo Ombrix"}, {2, "ping 1"}, {2, "ping 2"}, {3, "goodbye"}}) {
    const nlohmann::json recv = peer.WaitRecv();
    EXPECT_EQ(recv["code"], code);
    EXPECT_EQ(recv["text"], text);
  }
  peer.WaitFor("CLOSED");
}

INSTANTIATE_TEST_SUITE_P(Addresses, EchoAgainstPeer,
                         ::testing::Values(Server{"127.0.0.1", "127.0.0.1:%d"}, Server{"::1", "[::1]:%d"}),
                         [](const auto& info) { return info.index == 0 ? "IPv4" : "IPv6"; });

TEST_F(EchoExampleTest, AFailedConnectIsPrintedAndTheGameQuits) {
  // A port the peer listened on and has let go of.
  const std::string closed = "127.0.0.1:" + std::to_string(PeerProcess().Port());
  struct Case {
    std::string url;
    std::string printed;
  };
  for (const Case& c : {
           Case{closed, "echo: connecting to " + closed + "\necho: could not connect to " + closed + ", quitting\n"},
           // Connect takes numeric addresses only.
           Case{"localhost:9500",
                "echo: connecting to localhost:9500\necho: could not connect to localhost:9500, quitting\n"},
           Case{"nowhere", "echo: App.url 'nowhere' is not host:port, quitting\n"},
       }) {
    SCOPED_TRACE(c.url);
    fs::remove_all(dir / "echo");
    fs::remove_all(dir / "content");
    log.Clear();
    EXPECT_EQ(Run(c.url), c.printed + "echo: 0 pings sent, 0 replies\n");
    EXPECT_LT(FramesRun(), g_frameCap);
  }
}

}  // namespace
}  // namespace ombrix
