// The channel end to end over loopback, against the reference peer.
#include "net/net_message.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/app.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "net/net_key.h"
#include "net/stalled_listener.h"
#include "net/unique_fd.h"
#include "support/peer_process.h"
#include "support/temp_dir.h"

namespace {

using engine::LogSeverity;
using nlohmann::json;
using testing_support::PeerProcess;
using testing_support::PumpUntil;

// One message as a callback saw it. The defaulted comparison lets whole vectors be checked at
// once, order included.
struct Received {
  int code;
  std::string text;
  friend bool operator==(const Received&, const Received&) = default;
};
// GoogleTest finds this by argument-dependent lookup and uses it to show code and text when a
// comparison fails.
void PrintTo(const Received& r, std::ostream* os) { *os << "(" << r.code << ", \"" << r.text << "\")"; }

json Frame(int code, std::string text) { return {{"code", code}, {"text", std::move(text)}}; }

// Runs the channel of the NetMessage singleton against a peer in a separate process. Most tests
// call net->Update() themselves, without engine frames, so they control how many updates a message
// takes.
class NetMessageTest : public ::testing::Test {
 protected:
  NetMessageTest() { net = NetMessage::instance(); }
  // Clears the launch settings that the key test installs, so that its key does not carry over
  // into later tests.
  ~NetMessageTest() override { App::Reset(); }

  // Connects to the peer and waits for the result; afterwards every message
  // goes to `received` through the listener (or registrations when
  // `listen` is false).
  void ConnectTo(PeerProcess& to, const std::string& host = "127.0.0.1", bool listen = true) {
    // The callback writes to this local by reference, so the function must not go on before the
    // result has arrived; PumpUntil sees to that.
    std::optional<bool> result;
    net->Connect(host, to.Port(), [&result](bool ok) { result = ok; });
    EXPECT_FALSE(result) << "the result waits for an update";
    PumpUntil([&] { net->Update(); }, [&] { return result.has_value(); }, "the connect result");
    // A failed ASSERT leaves only this helper, and the calling test runs on.
    ASSERT_TRUE(*result);
    ASSERT_TRUE(net->connected());
    to.WaitFor("CONNECTED");
    if (listen) net->ListenRecieve([this](int code, const std::string& text) { received.push_back({code, text}); });
    // The listener and the exception action are set after Connect because a new Connect starts
    // without the earlier listener.
    net->SetExceptionAction([this] { ++exceptions; });
  }
  void PumpUntilReceived(std::size_t count) {
    PumpUntil([&] { net->Update(); }, [&] { return received.size() >= count; }, "messages");
  }
  // Bytes received but not yet consumed as a frame. The tests for split and cut frames use it to
  // see how much of a frame has come in.
  std::size_t Buffered() const { return net->connection()->receiveLength(); }

  engine::LogCapture log;
  engine::Engine eng{engine::EngineConfig{60.0}};
  engine::Ref<NetMessage> net;
  std::vector<Received> received;
  int exceptions = 0;
};

TEST_F(NetMessageTest, ConnectResultArrivesAtAnUpdateAndMessagesEchoBack) {
  PeerProcess peer;
  ConnectTo(peer);
  EXPECT_EQ(NetMessage::instance()->GameObject()->Name(), "NetMessage");

  // A code travels as 16 bits: 65536 + 9 = 65545 keeps its low half, 9, which is what both the
  // peer and the echo report.
  net->Send(65536 + 9, std::string("你好, server"));
  const json got = peer.WaitRecv();
  EXPECT_EQ(got["code"], 9);
  EXPECT_EQ(got["text"], "你好, server");
  PumpUntilReceived(1);
  EXPECT_EQ(received[0], (Received{9, "你好, server"}));
  EXPECT_EQ(exceptions, 0);
}

TEST_F(NetMessageTest, TheEnginesFramesPumpTheChannel) {
  PeerProcess peer;
  bool connected = false;
  net->Connect("127.0.0.1", peer.Port(), [&](bool ok) { connected = ok; });
  // RunFrame stands in for the direct Update calls, which shows that the engine itself updates the
  // component.
  PumpUntil([&] { eng.RunFrame(); }, [&] { return connected; }, "the connect result");
  peer.WaitFor("CONNECTED");
  net->ListenRecieve([this](int code, const std::string& text) { received.push_back({code, text}); });
  peer.Command({{"op", "send"}, {"frames", {Frame(3, "frame")}}});
  PumpUntil([&] { eng.RunFrame(); }, [&] { return !received.empty(); }, "a message");
  EXPECT_EQ(received[0], (Received{3, "frame"}));
}

TEST_F(NetMessageTest, HostNameIsRefusedWithFalseAtTheNextUpdate) {
  std::vector<bool> results;
  net->Connect("localhost", 7000, [&](bool ok) { results.push_back(ok); });
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "'localhost' is not a numeric"));
  EXPECT_TRUE(results.empty());
  // The first update delivers the refusal; the second shows that it is not delivered again.
  net->Update();
  net->Update();
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_FALSE(net->connected());
}

TEST_F(NetMessageTest, SendBeforeTheConnectionCompletesIsLoggedAndDropped) {
  // Its accept queue is full, so the connect can neither succeed nor be refused while the test
  // looks at the pending state.
  testing_support::StalledListener stalled;
  std::vector<bool> results;
  net->Connect("127.0.0.1", stalled.Port(), [&](bool ok) { results.push_back(ok); });
  net->SetExceptionAction([this] { ++exceptions; });
  for (int i = 0; i < 3; ++i) net->Update();
  ASSERT_TRUE(results.empty()) << "the attempt is pending";
  EXPECT_FALSE(net->connected());
  net->Send(1, std::string("early"));
  EXPECT_EQ(log.Count(LogSeverity::Error, "net connected state == False"), 1u);
  EXPECT_EQ(exceptions, 0);
  net->DisConnect();  // stops the pending attempt at once
  EXPECT_TRUE(log.Contains(LogSeverity::Info, "Disconnect"));
  // After DisConnect one more update gives a leftover result the chance to show up; `results` must
  // stay empty.
  net->Update();
  EXPECT_TRUE(results.empty()) << "an abandoned attempt delivers nothing";
}

TEST_F(NetMessageTest, OneFramePerUpdateAndCodesAsSignedNumbers) {
  PeerProcess peer;
  ConnectTo(peer);
  peer.Command({{"op", "send"},
                {"frames", {Frame(1, "first"), Frame(40000, "negative"), Frame(65535, ""), Frame(32768, "min")}}});
  PumpUntilReceived(1);
  // There is no waiting here: each further Update must deliver exactly one more of the remaining
  // three frames.
  for (std::size_t n = 2; n <= 4; ++n) {
    net->Update();
    EXPECT_EQ(received.size(), n) << "one frame per update";
  }
  // Codes above 32767 come back as negative 16-bit numbers: 40000 - 65536 = -25536, 65535 becomes
  // -1 and 32768 becomes -32768. The empty text shows that a frame without payload is still
  // delivered.
  EXPECT_EQ(received, (std::vector<Received>{{1, "first"}, {-25536, "negative"}, {-1, ""}, {-32768, "min"}}));
}

TEST_F(NetMessageTest, SplitFrameIsDeliveredInTheUpdateThatCompletesIt) {
  PeerProcess peer;
  ConnectTo(peer);
  const std::string text(100, 's');
  // A frame adds 6 bytes to its payload, so this one has 106. Split in three, its parts are 36, 36
  // and 34 bytes, hence the buffer levels 36 and 72 awaited below.
  const std::size_t whole = text.size() + 6;
  peer.Command({{"op", "split"}, {"frame", Frame(7, text)}, {"parts", 3}});
  PumpUntil([&] { net->Update(); }, [&] { return Buffered() == 36; }, "the first part");
  peer.Command({{"op", "next"}});
  PumpUntil([&] { net->Update(); }, [&] { return Buffered() == 72; }, "the second part");
  EXPECT_TRUE(received.empty());
  peer.Command({{"op", "next"}});
  std::size_t before = 0;
  PumpUntil(
      [&] {
        // Sampled just before each update, so after the loop it holds the level that the
        // delivering update started from. A value below 106 proves that one update both read the
        // last bytes and delivered the frame.
        before = Buffered();
        net->Update();
      },
      [&] { return !received.empty(); }, "the completed frame");
  EXPECT_LT(before, whole) << "its last bytes arrived in the update that delivered it";
  EXPECT_EQ(received[0], (Received{7, text}));
  EXPECT_EQ(Buffered(), 0u);
}

TEST_F(NetMessageTest, BurstOfMaximumSizeFramesFlowsThroughTheBuffer) {
  PeerProcess peer;
  ConnectTo(peer);
  const int size = static_cast<int>(net::g_maxPayloadLength);
  json frames = json::array();
  for (int code = 1; code <= 5; ++code) frames.push_back({{"code", code}, {"size", size}});
  peer.Command({{"op", "send"}, {"frames", frames}});
  PumpUntilReceived(5);
  // Rebuilds the text that the peer generates for a frame given by `size`: these 36 characters
  // repeated, then cut to the exact length.
  std::string pattern;
  while (pattern.size() < net::g_maxPayloadLength) pattern += "0123456789abcdefghijklmnopqrstuvwxyz";
  pattern.resize(net::g_maxPayloadLength);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(received[i].code, i + 1);
    // Comparing inside EXPECT_TRUE keeps a failure from printing two payloads of maximum size.
    EXPECT_TRUE(received[i].text == pattern) << "frame " << i + 1 << " intact";
  }
  EXPECT_EQ(log.Count(LogSeverity::Error, ""), 0u);
  EXPECT_EQ(exceptions, 0);
}

TEST_F(NetMessageTest, RegistrationsInOrderHiddenByTheListenerAndGoneAfterConnect) {
  PeerProcess peer;
  // Connect discards this registration, so its callback must not run even though a frame with code
  // 4 arrives later.
  net->Register(4, [&](int, const std::string&) { ADD_FAILURE() << "registered before any Connect"; });
  ConnectTo(peer, "127.0.0.1", false);
  std::vector<std::string> calls;
  net->Register(4, [&](int code, const std::string& text) { calls.push_back("a" + std::to_string(code) + text); });
  net->Register(4, [&](int, const std::string& text) { calls.push_back("b" + text); });
  net->Register(5, [&](int, const std::string& text) { calls.push_back("five " + text); });
  peer.Command({{"op", "send"}, {"frames", {Frame(4, "x"), Frame(6, "unregistered")}}});
  PumpUntil([&] { net->Update(); }, [&] { return calls.size() == 2; }, "two callbacks");
  // An update handles one frame, so the unregistered code 6 needs this extra one to take its turn;
  // it must add no call.
  net->Update();
  EXPECT_EQ(calls, (std::vector<std::string>{"a4x", "bx"}));

  // A listener takes every message; the registrations are not consulted.
  net->ListenRecieve([this](int code, const std::string& text) { received.push_back({code, text}); });
  peer.Command({{"op", "send"}, {"frames", {Frame(5, "hidden")}}});
  PumpUntilReceived(1);
  EXPECT_EQ(received[0], (Received{5, "hidden"}));
  EXPECT_EQ(calls.size(), 2u);

  // A new Connect starts without registrations or listener.
  ConnectTo(peer, "127.0.0.1", false);
  peer.Command({{"op", "send"}, {"frames", {Frame(4, "after"), Frame(5, "after")}}});
  // Nothing is expected to happen, so there is no condition to wait for; a fixed number of updates
  // gives a stray callback room to run.
  for (int i = 0; i < 20; ++i) net->Update();
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(received.size(), 1u);
}

TEST_F(NetMessageTest, BlankSendsAreIgnoredSilently) {
  PeerProcess peer;
  ConnectTo(peer);
  log.Clear();
  // The three kinds of blank are no value, the empty string, and white space only, including the
  // ideographic space U+3000.
  for (const std::optional<std::string>& blank :
       {std::optional<std::string>{}, std::optional<std::string>{""}, std::optional<std::string>{"  \t\u3000"}})
    net->Send(5, blank);
  net->Send(5, std::string("marker"));
  // The peer reports frames in the order of arrival, so a blank one that had been sent would turn
  // up here before the marker.
  EXPECT_EQ(peer.WaitRecv()["text"], "marker") << "the blank sends sent nothing";
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(NetMessageTest, MalformedLengthClosesTheConnectionOnce) {
  PeerProcess peer;
  // 3 is positive but too small for a frame, and -20 shows that the length is read as a signed
  // number instead of a huge unsigned one.
  for (int length : {3, -20}) {
    SCOPED_TRACE(length);
    // The previous round left this at 1, which would end the wait below before the new connection
    // had failed.
    exceptions = 0;
    ConnectTo(peer);
    peer.Command({{"op", "malformed"}, {"length", length}});
    PumpUntil([&] { net->Update(); }, [&] { return exceptions > 0; }, "the exception action");
    // Further updates on the closed connection must not run the exception action a second time.
    for (int i = 0; i < 5; ++i) net->Update();
    EXPECT_EQ(exceptions, 1);
    EXPECT_EQ(log.Count(LogSeverity::Error, "frame length " + std::to_string(length) + " is below"), 1u);
    EXPECT_FALSE(net->connected());
    EXPECT_TRUE(received.empty());
  }
}

TEST_F(NetMessageTest, ServerClosingInOrderEndsTheConnectionOnceAfterItsWholeFrames) {
  PeerProcess peer;
  ConnectTo(peer);
  // Two whole frames, then a cut one, then the end of the stream: the whole
  // ones are still delivered (one per update), the cut part stays, and the
  // close is noticed without any send.
  peer.Command({{"op", "send"}, {"frames", {Frame(1, "whole"), Frame(2, "last words")}}});
  peer.Command({{"op", "cut"}, {"frame", Frame(3, "never complete")}, {"keep", 10}});
  PumpUntil([&] { net->Update(); }, [&] { return exceptions > 0; }, "the exception action");
  for (int i = 0; i < 5; ++i) net->Update();
  EXPECT_EQ(received, (std::vector<Received>{{1, "whole"}, {2, "last words"}}));
  EXPECT_EQ(exceptions, 1);
  EXPECT_EQ(log.Count(LogSeverity::Error, "the server closed the connection"), 1u);
  EXPECT_EQ(Buffered(), 10u);
  EXPECT_FALSE(net->connected());
  net->Send(1, std::string("ping"));
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "net connected state == False"));
  EXPECT_EQ(exceptions, 1);
}

TEST_F(NetMessageTest, ThePeerOutlivesAClientThatResetsWhileItEchoes) {
  PeerProcess peer;
  {
    // A client that sends a burst and resets the connection at once.
    std::vector<std::uint8_t> burst;
    // Uses the default key because the peer is started without launch settings and has to decode
    // these frames.
    for (int i = 0; i < 50; ++i) net::EncodeFrame(i, std::string(100, 'r'), {}, net::g_defaultNetKey, burst);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(peer.Port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const net::UniqueFd client(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    ASSERT_EQ(::connect(client.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // MSG_NOSIGNAL turns a broken connection into an error return; SIGPIPE would end the whole
    // test program.
    ASSERT_EQ(::send(client.Get(), burst.data(), burst.size(), MSG_NOSIGNAL), static_cast<ssize_t>(burst.size()));
    // Lingering with a timeout of 0 makes close send a reset instead of an orderly shutdown. The
    // close happens when `client` goes out of scope at the end of this block, before the wait for
    // CLOSED.
    const linger reset{1, 0};
    ::setsockopt(client.Get(), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  }
  peer.WaitFor("CLOSED");
  ConnectTo(peer);
  net->Send(3, std::string("still serving"));
  PumpUntilReceived(1);
  EXPECT_EQ(received[0], (Received{3, "still serving"}));
}

TEST_F(NetMessageTest, IllFormedPayloadDecodesWithReplacementCharacters) {
  PeerProcess peer;
  ConnectTo(peer);
  peer.Command({{"op", "send"}, {"frames", {{{"code", 8}, {"hex", "61ff62"}}}}});
  PumpUntilReceived(1);
  EXPECT_EQ(received[0], (Received{8,
                                   "a\xEF\xBF\xBD"
                                   "b"}));
}

TEST_F(NetMessageTest, IPv6Loopback) {
  PeerProcess::Options v6;
  v6.host = "::1";
  PeerProcess peer(v6);
  ConnectTo(peer, "::1");
  net->Send(2, std::string("v6"));
  PumpUntilReceived(1);
  EXPECT_EQ(received[0], (Received{2, "v6"}));
}

TEST_F(NetMessageTest, BothEndsTakeTheKeyFromTheLaunchSettings) {
  testing_support::TempDir dir;
  const std::string launch = (dir.Path() / "launch.json").string();
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // read.
  std::ofstream(launch) << R"({"netKey": "A1B2"})";
  // `net` was obtained in the fixture's constructor, before this call, so the channel must look
  // the key up later than that for the test to pass.
  App::Init(AppInfo::FromJsonFile(launch));
  {
    PeerProcess::Options keyed;
    keyed.launch = launch;
    PeerProcess peer(keyed);
    ConnectTo(peer);
    net->Send(300, std::string("keyed"));
    EXPECT_EQ(peer.WaitRecv(), json({{"code", 300}, {"text", "keyed"}}));
  }
  // A peer with the default key reads another code: the key masks it.
  PeerProcess other;
  ConnectTo(other);
  net->Send(300, std::string("keyed"));
  EXPECT_NE(other.WaitRecv()["code"], 300);
  // The key must not appear in the information the channel logs.
  EXPECT_FALSE(log.Contains(LogSeverity::Info, "A1B2"));
}

}  // namespace
