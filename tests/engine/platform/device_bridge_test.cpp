// The device bridge against real child processes: the scriptable device
// side (tools/device_side.py) and small programs that crash, hang, flood or
// write garbage.
#include "engine/platform/device_bridge.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "support/temp_dir.h"

namespace {

using engine::DeviceBridge;
using engine::LogSeverity;
using namespace std::chrono_literals;

// Receives the replies: Pong and Boom are its message receivers; Update is
// a member too, but not one that the device side may reach.
class Receiver : public engine::Behaviour {
  // Update has to stay out of the message registration further down: one of the bad lines names it
  // and expects to be refused as no reply member.
  OMBRIX_COMPONENT(Receiver, engine::Behaviour)

 public:
  // One journal is shared by all receivers and outlives each test, so the fixture's constructor
  // empties it before a test begins.
  static std::vector<std::string>& Journal() {
    static std::vector<std::string> g_journal;
    return g_journal;
  }
  // An entry carries the frame number it was made in, so a reply "one" delivered in frame 2 reads
  // "f2:one". The tests tell from that prefix which frame delivered what.
  void Pong(const std::string& text) {
    Journal().push_back("f" + std::to_string(engine::Time::FrameCount()) + ":" + text);
  }
  void Boom(const std::string& text) { throw std::runtime_error("receiver failed on " + text); }

 protected:
  // The ":update" ending is what FramesUntilReplies uses to tell updates from replies, so no reply
  // text may contain it.
  void Update() override { Journal().push_back("f" + std::to_string(engine::Time::FrameCount()) + ":update"); }
};

// Registration with Message is what opens a member to the device side. Boom is registered so that
// a receiver which throws can be provoked from a reply line.
OMBRIX_DEFINE_TYPE(Receiver, "Tests.Receiver") {
  t.Message("Pong", &Receiver::Pong);
  t.Message("Boom", &Receiver::Boom);
}

// Without the variable the path is relative, so the tests must then run from the directory that
// holds tools/.
std::string SourceDir() {
  const char* src = std::getenv("OMBRIX_SOURCE_DIR");
  return src ? src : ".";
}

// The parts are pasted in without escaping, so they must hold no quotes, backslashes or control
// characters. Reply("Pong", "one") gives {"object":"Box","member":"Pong","argument":"one"}.
std::string Reply(const std::string& member, const std::string& argument, const std::string& object = "Box") {
  return R"({"object":")" + object + R"(","member":")" + member + R"(","argument":")" + argument + R"("})";
}

class DeviceBridgeTest : public ::testing::Test {
 protected:
  // The members below are built before this body runs, so the engine already exists when Box is
  // created.
  DeviceBridgeTest() {
    Receiver::Journal().clear();
    engine::SceneObject::Create("Box")->AddComponent<Receiver>();
  }

  // The device side: tools/device_side.py with only the replies given, its
  // calls logged to calls.jsonl.
  std::vector<std::string> DeviceSide(const std::vector<std::string>& replies) {
    std::vector<std::string> command = {"python3", SourceDir() + "/tools/device_side.py", "--no-defaults", "--quiet",
                                        "--log",   (dir / "calls.jsonl").string()};
    // A reply has the form "Call=JSON", where the JSON is one reply object or an array of them.
    for (const std::string& r : replies) command.insert(command.end(), {"--reply", r});
    return command;
  }

  // Joins the entries with single spaces, which lets a test search for a run of neighbouring
  // entries such as "f2:one f2:two".
  std::string Journal(std::size_t from = 0) {
    std::string text;
    for (std::size_t i = from; i < Receiver::Journal().size(); ++i)
      text += (text.empty() ? "" : " ") + Receiver::Journal()[i];
    return text;
  }

  // Runs frames until the journal has `count` replies (not counting updates)
  // or ten seconds pass.
  void FramesUntilReplies(std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    auto replies = [] {
      std::size_t n = 0;
      for (const std::string& line : Receiver::Journal()) n += line.find(":update") == std::string::npos;
      return n;
    };
    while (replies() < count) {
      // A fatal assertion leaves only this helper, not the test that called it; the caller carries
      // on and fails on its own checks.
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "waited for " << count << " replies: " << Journal();
      // The short wait keeps the loop from spinning while nothing has arrived; it delivers nothing
      // by itself, that is left to the frame.
      bridge().WaitForOutput(10ms);
      eng.RunFrame();
    }
  }

  DeviceBridge& bridge() { return DeviceBridge::Current(); }

  testing_support::TempDir dir;
  engine::LogCapture log;
  engine::Engine eng{engine::EngineConfig{60.0}};
};

TEST_F(DeviceBridgeTest, RepliesArriveAtTheStartOfTheNextFrameInOrder) {
  ASSERT_TRUE(bridge().Start(DeviceSide({"Ping=[" + Reply("Pong", "one") + "," + Reply("Pong", "two") + "]"})));
  // This puts "f1:update" in the journal before the call is made, so a reply stamped f1 would have
  // come too early.
  eng.RunFrame();  // frame 1
  bridge().Call("Ping", std::string("x"));
  // However soon the device side answers, the replies wait for the frame.
  ASSERT_TRUE(bridge().WaitForOutput(10s));
  FramesUntilReplies(2);
  const std::string journal = Journal();
  // The frame that delivers them runs its updates after them.
  const std::size_t first = journal.find(":one");
  ASSERT_NE(first, std::string::npos) << journal;
  // Cuts out the frame prefix of the entry. In "f1:update f2:one" the ":one" is at 12 and the
  // space before it at 9, so two characters from position 10 are taken: "f2". If the entry came
  // first, rfind would give npos, and the unsigned arithmetic wraps round to start at 0.
  const std::string frame = journal.substr(journal.rfind(' ', first) + 1, first - journal.rfind(' ', first) - 1);
  EXPECT_NE(frame, "f1") << journal;
  // The three entries must be direct neighbours: both replies in the order sent, in one frame, and
  // only then that frame's update.
  EXPECT_NE(journal.find(frame + ":one " + frame + ":two " + frame + ":update"), std::string::npos) << journal;
}

TEST_F(DeviceBridgeTest, CallsReachTheDeviceSideAsCompactJsonLines) {
  ASSERT_TRUE(bridge().Start(DeviceSide({"Last=" + Reply("Pong", "done")})));
  // A call without an argument leaves the key out altogether, while the empty string in the next
  // call is sent as "argument":"".
  bridge().Call("DelayOnCreate");
  bridge().Call("OnWXLogin", std::string());
  // Quotes and the line break must be escaped, since a raw line break would split the call into
  // two lines. The non-ASCII character goes through as plain UTF-8.
  bridge().Call("RequestPermission", std::string("camera \"front\"\n蓝"));
  // A lone 0xff is not valid UTF-8, so it arrives as the replacement character U+FFFD, the bytes
  // EF BF BD.
  bridge().Call("Bad", std::string("\xff"));
  // Only this call has a reply. Once that has come back, the calls before it have been through the
  // device side too, and the log can be read.
  bridge().Call("Last", std::string("x"));
  FramesUntilReplies(1);
  std::ifstream in(dir / "calls.jsonl");
  std::string calls((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(calls,
            "{\"method\":\"DelayOnCreate\"}\n"
            "{\"method\":\"OnWXLogin\",\"argument\":\"\"}\n"
            "{\"method\":\"RequestPermission\",\"argument\":\"camera \\\"front\\\"\\n蓝\"}\n"
            "{\"method\":\"Bad\",\"argument\":\"\xef\xbf\xbd\"}\n"
            "{\"method\":\"Last\",\"argument\":\"x\"}\n");
}

TEST_F(DeviceBridgeTest, BadLinesAreLoggedOneByOneAndTheChannelGoesOn) {
  // Each pair is a line to send and the text its error must contain; an empty text means that no
  // error is expected. Line numbers in the errors count from 1 and include bad lines. The ninth
  // line is one byte over the limit, while the 200000 brackets fit within it and have to fail in
  // parsing instead.
  const std::vector<std::pair<std::string, std::string>> lines = {
      {"not json", "line 1: not JSON"},
      {"[1, 2]", "line 2: expected an object"},
      {R"({"object":"Box","member":"Pong"})", "line 3: missing \"argument\""},
      {R"({"object":"Box","member":"Pong","argument":7})", "line 4: \"argument\" must be a string"},
      {R"({"object":"Box","member":"Pong","argument":"a","extra":1})", "line 5: unknown key \"extra\""},
      {Reply("Pong", "a", "Nobody"), "line 6: no object named \"Nobody\""},
      // A member of the class, but not a reply member.
      {Reply("Update", "a"), "line 7: \"Box\" has no reply member \"Update\""},
      {Reply("Boom", "a"), "receiver failed on a"},
      {std::string(DeviceBridge::g_maxLineBytes + 1, 'x'), "line 9: longer than 1048576 bytes; skipped"},
      {std::string(200000, '['), "line 10: not JSON"},
      {"   ", ""},
  };
  std::ofstream out(dir / "garbage.txt", std::ios::binary);
  for (const auto& [line, _] : lines) out << line << "\n";
  // Two good lines close the file: one ends in a carriage return and line feed, the other is cut
  // off by the end of the output without any line break. Both must still be delivered.
  out << Reply("Pong", "still here") << "\r\n" << Reply("Pong", "no newline");
  out.close();
  ASSERT_TRUE(bridge().Start({"cat", (dir / "garbage.txt").string()}));
  // Boom throws without writing to the journal, so just the two good lines count as replies.
  FramesUntilReplies(2);
  EXPECT_NE(Journal().find(":still here"), std::string::npos);
  EXPECT_NE(Journal().find(":no newline"), std::string::npos);
  for (const auto& [line, error] : lines) {
    if (!error.empty()) {
      EXPECT_EQ(log.Count(LogSeverity::Error, error), 1u) << error;
    }
  }
  // Ten faulty lines, and cat's end once.
  EXPECT_EQ(log.Count(LogSeverity::Error, ""), 11u);
  EXPECT_EQ(log.Count(LogSeverity::Error, "it ended its output"), 1u);
}

TEST_F(DeviceBridgeTest, ADeviceSideThatEndsOrNeverStartsIsLoggedOnceAndCallsAreDropped) {
  struct Case {
    std::vector<std::string> command;
    std::string logged;
  };
  const Case cases[] = {
      {{"sh", "-c", "exit 3"}, "it ended its output"},
      {{"sh", "-c", "kill -9 $$"}, "it ended its output"},
      {{"/nonexistent/device-side"}, "could not start: No such file or directory"},
  };
  for (const Case& c : cases) {
    log.Clear();
    // This bridge is not the current one, so no engine frame serves it and the test calls
    // DeliverReplies itself.
    DeviceBridge fresh;
    fresh.Start(c.command);
    // Gives up after 50 rounds of at most 100 ms, about five seconds.
    for (int i = 0; i < 50 && fresh.Running(); ++i) {
      fresh.WaitForOutput(100ms);
      fresh.DeliverReplies();
    }
    EXPECT_FALSE(fresh.Running()) << c.logged;
    fresh.Call("OnWXLogin", std::string());
    fresh.Call("GetDeviceInfo");
    // One more delivery after the end must not log the end a second time.
    fresh.DeliverReplies();
    EXPECT_EQ(log.Count(LogSeverity::Error, c.logged), 1u) << c.logged;
    // The count above is for the expected text and this one for errors of any text, so together
    // they show that the expected error was the only one.
    EXPECT_EQ(log.Count(LogSeverity::Error, ""), 1u) << c.logged;
    EXPECT_EQ(log.Count(LogSeverity::Warning, "dropped: the device side is not running"), 2u) << c.logged;
  }
}

TEST_F(DeviceBridgeTest, ADeviceSideThatNeverReadsCannotBlockTheFrame) {
  ASSERT_TRUE(bridge().Start({"sleep", "30"}));
  // 100 calls of 64 KiB come to 6,553,600 bytes of arguments, and sleep never reads its input.
  const std::string argument(64 * 1024, 'a');
  // Far more than a socket holds; the rest waits, up to the bound.
  for (int i = 0; i < 100; ++i) bridge().Call("RewardVideoAdShow", argument);
  eng.RunFrame();
  // Dropping calls does not end the device side; it still counts as running.
  EXPECT_TRUE(bridge().Running());
  EXPECT_GE(log.Count(LogSeverity::Warning, "dropped: the device side is not reading"), 1u);
}

// With sh -c the word after the script becomes $0, so yes repeats the reply line without end.
TEST_F(DeviceBridgeTest, AFloodIsDeliveredAFrameAtATime) {
  // yes's complaint about the closed channel at the end is not shown.
  ASSERT_TRUE(bridge().Start({"sh", "-c", "exec yes \"$0\" 2>/dev/null", Reply("Pong", "flood")}));
  // Makes sure that the first frame already finds output waiting.
  ASSERT_TRUE(bridge().WaitForOutput(10s));
  for (int frame = 0; frame < 3; ++frame) {
    const std::size_t before = Receiver::Journal().size();
    eng.RunFrame();
    // The replies of one frame, then its update.
    EXPECT_LE(Receiver::Journal().size() - before, DeviceBridge::g_maxRepliesPerFrame + 1);
  }
  // Three frames write three updates, so a larger count proves that replies came through as well.
  EXPECT_GT(Receiver::Journal().size(), 3u);
}

}  // namespace
