// What a connection decides before any byte flows: the private key from the
// launch settings, the end point and the socket's address family.
#include <gtest/gtest.h>
#include <netinet/in.h>

#include "core/app.h"
#include "engine/base/log.h"
#include "net/message_base.h"
#include "net/net_key.h"
#include "net/socket_address.h"

namespace {

using engine::LogSeverity;
using net::FrameKey;

// Checks what is settled before a socket carries data: the key, the end point and the address
// family. The key tests climb from the strict parser, through the fallback that logs, to the
// settings installed in App. The address tests turn text into an end point and choose a family
// from the local address and the end point's family. The last tests use MessageBase itself, where
// a refused connection leaves its result stored for the owner.
TEST(NetKey, FourHexDigitsOrNothing) {
  EXPECT_EQ(net::ParseNetKey("A1B2"), (FrameKey{0xA1, 0xB2}));
  EXPECT_EQ(net::ParseNetKey("0f9c"), (FrameKey{0x0F, 0x9C}));
  // Length and digits both matter: "G1B2" has four characters but a wrong digit, while " A1B" and
  // "0x12" are forms that a lenient number parser such as strtoul would take.
  for (const char* bad : {"", "A1B", "A1B2C", "G1B2", " A1B", "0x12"}) EXPECT_FALSE(net::ParseNetKey(bad)) << bad;
}

TEST(NetKey, BadSettingGivesTheDefaultAndOneErrorWithoutTheValue) {
  engine::LogCapture log;
  // An empty setting means that no key was chosen, so the default is used silently.
  EXPECT_EQ(net::NetKeyFromSetting(""), net::g_defaultNetKey);
  EXPECT_TRUE(log.Lines().empty());
  // "QW12" has the right length but is not hexadecimal. The default still applies, this time with
  // an error.
  EXPECT_EQ(net::NetKeyFromSetting("QW12"), net::g_defaultNetKey);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].severity, LogSeverity::Error);
  EXPECT_NE(log.Lines()[0].text.find("netKey"), std::string::npos);
  // The message names the setting but not its value, which keeps a mistyped key out of the log.
  EXPECT_EQ(log.Lines()[0].text.find("QW12"), std::string::npos);
}

TEST(NetKey, ComesFromTheInstalledLaunchSettings) {
  EXPECT_EQ(net::ConfiguredNetKey(), net::g_defaultNetKey);  // none installed
  App::Init(AppInfo::FromJson({{"netKey", "C0DE"}}, "launch.json"));
  EXPECT_EQ(net::ConfiguredNetKey(), (FrameKey{0xC0, 0xDE}));
  // The settings are shared by the whole process; leaving them installed would break later tests
  // that expect none.
  App::Reset();
}

TEST(SocketAddress, NumericAddressesOnly) {
  EXPECT_EQ(net::ParseEndPoint("10.0.0.7", 7000).Family(), AF_INET);
  EXPECT_EQ(net::ParseEndPoint("::1", 7000).Family(), AF_INET6);
  // Each row must be refused for its own reason: a host name, an address with three parts instead
  // of four, and a port above 65535.
  for (const auto& [ip, port, says] :
       {std::tuple{"localhost", 7000, "'localhost' is not a numeric"},
        std::tuple{"10.0.0", 7000, "'10.0.0' is not a numeric"}, std::tuple{"10.0.0.7", 70000, "port 70000"}}) {
    try {
      net::ParseEndPoint(ip, port);
      ADD_FAILURE() << ip;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
    }
  }
}

TEST(SocketAddress, FamilyFromTheLocalHostsFirstAddress) {
  // The parts between colons decide for an IPv4 end point: "fe80::1:2:3" splits into "fe80", "",
  // "1", "2", "3", which is five and gives IPv6, while the four of "2001:db8::1" do not. With no
  // local address the end point's family stands.
  const struct {
    std::optional<std::string> local;
    int endPoint, family;
  } cases[] = {
      {"fe80::1:2:3", AF_INET, AF_INET6},  // 5 parts on ':'
      {"::1", AF_INET, AF_INET},           // 3 parts
      {"2001:db8::1", AF_INET, AF_INET},   // 4 parts
      {"192.168.1.4", AF_INET, AF_INET},   {std::nullopt, AF_INET, AF_INET},
      {"192.168.1.4", AF_INET6, AF_INET6},  // an IPv4 socket cannot reach an IPv6 server
  };
  for (const auto& c : cases)
    EXPECT_EQ(net::ChooseSocketFamily(c.local, c.endPoint), c.family) << c.local.value_or("none");
}

TEST(MessageBase, HostNameIsRefusedAndTheResultWaitsForTheOwner) {
  engine::LogCapture log;
  MessageBase connection;
  int calls = 0;
  connection.ConnectAsync("localhost", 7000, [&](bool) { ++calls; });
  // The callback is not run inside ConnectAsync, even though the refusal is already known and
  // logged. It stays in connectCallBack beside a false result until the owner picks it up.
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "'localhost' is not a numeric IPv4 or IPv6 address"));
  ASSERT_TRUE(connection.connectCallBack());
  EXPECT_FALSE(connection.connectResult());
  EXPECT_FALSE(connection.messageState());
  EXPECT_FALSE(connection.connected());
}

TEST(MessageBase, DisconnectOfANeverConnectedObjectLogsNothing) {
  engine::LogCapture log;
  MessageBase connection;
  // Disconnect may be called without a connection, so callers need no check of their own first.
  connection.Disconnect();
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(connection.messageState());
}

}  // namespace
