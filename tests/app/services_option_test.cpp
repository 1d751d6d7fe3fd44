// `ombrix run --device CMD`: the command's words, and the hello example's
// services window answered by the simulation and by the device side
// (tools/device_side.py).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "command_line.h"
#include "content_packer.h"
#include "engine/base/log.h"
#include "run_command.h"
#include "shell_words.h"
#include "support/temp_dir.h"

namespace ombrix {
namespace {

namespace fs = std::filesystem;

// When the variable is unset this falls back to the current directory, so the tests then find the
// example only if they run from the source root.
fs::path SourceDir() {
  const char* src = std::getenv("OMBRIX_SOURCE_DIR");
  return src ? src : ".";
}

TEST(ShellWords, SplitLikeAShellWithoutExpandingAnything) {
  // Each pair holds a text and the words it must give. Adjacent pieces join, so x'y'"z" is the
  // single word xyz, while an empty pair of quotes still makes a word. Inside double quotes a
  // backslash disappears before a quote, a backslash or a dollar sign and stays before n; inside
  // single quotes it always stays.
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"python3 tools/device_side.py", {"python3", "tools/device_side.py"}},
      {"  a \t b\n", {"a", "b"}},
      {"'a b' \"c d\" e\\ f", {"a b", "c d", "e f"}},
      {"x'y'\"z\"", {"xyz"}},
      {"'' \"\"", {"", ""}},
      {R"("a \"q\" \\ \$ \n")", {R"(a "q" \ $ \n)"}},
      {R"('it\'s)", {R"(it\s)"}},
      // Nothing a shell would do beyond splitting.
      {"echo $HOME ~ *.txt | cat; rm -rf > x", {"echo", "$HOME", "~", "*.txt", "|", "cat;", "rm", "-rf", ">", "x"}},
      {"", {}},
  };
  for (const auto& [text, words] : cases) EXPECT_EQ(SplitShellWords(text), words) << text;
  // An open quote or a trailing backslash throws instead of giving back the words read so far.
  for (const char* bad : {"'open", "\"open", "end\\"}) EXPECT_THROW(SplitShellWords(bad), std::invalid_argument) << bad;
}

TEST(ShellWords, TheDeviceOptionTakesTheWordsOrNamesTheFault) {
  // The command arrives as one argument and is split a second time, so its inner quotes keep "my
  // device.py" together.
  const CommandLine cl = ParseCommandLine({"run", "--content", "c", "--device", "python3 'my device.py' --quiet"});
  EXPECT_EQ(cl.run.deviceCommand, (std::vector<std::string>{"python3", "my device.py", "--quiet"}));
  EXPECT_TRUE(ParseCommandLine({"run", "--content", "c"}).run.deviceCommand.empty());
  // A blank value splits into no words and is reported differently from a value that is absent
  // altogether.
  const std::pair<std::vector<std::string>, std::string> bad[] = {
      {{"run", "--content", "c", "--device", "  "}, "--device needs a command"},
      {{"run", "--content", "c", "--device", "python3 'x"}, "--device: an unterminated single quote in 'python3 'x'"},
      {{"run", "--content", "c", "--device"}, "--device needs a value"},
  };
  for (const auto& [args, reason] : bad) {
    try {
      // Reaching the next statement means nothing was thrown; ADD_FAILURE notes that and lets the
      // remaining cases run.
      ParseCommandLine(args);
      ADD_FAILURE() << "accepted: " << testing::PrintToString(args);
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
  }
}

class ServicesExampleTest : public ::testing::Test {
 protected:
  // The log switch is shared by the whole process, so it is set back on for the tests that follow,
  // whatever the run did to it.
  ~ServicesExampleTest() override { engine::Log::SetEnabled(true); }

  // The hello example with its replayed taps; returns the services' lines.
  std::vector<std::string> Run(std::vector<std::string> device, std::int64_t frames) {
    const fs::path content = dir / "content";
    PackContent(SourceDir() / "examples/hello", content);
    RunOptions options;
    options.contentDir = content.string();
    options.dataDir = (dir / "data").string();
    options.fps = 60;
    options.frames = frames;
    options.inputFile = (SourceDir() / "examples/hello/input.jsonl").string();
    // An empty list leaves the answers to the simulation.
    options.deviceCommand = std::move(device);
    // Capturing has to start before the game runs, and GetCapturedStdout below ends it. The check
    // in between is an EXPECT, so a failed run still gets that far.
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunGame(options, err), 0) << err.str();
    std::istringstream out(testing::internal::GetCapturedStdout());
    std::vector<std::string> lines;
    // The prefix is 17 characters long, so "hello: services: login requested" is kept as "login
    // requested"; prefix and number must change together.
    for (std::string line; std::getline(out, line);)
      if (line.starts_with("hello: services: ")) lines.push_back(line.substr(17));
    return lines;
  }

  testing_support::TempDir dir;
  engine::LogCapture log;
  std::ostringstream err;
};

TEST_F(ServicesExampleTest, TheSimulationAnswersLoginAndVideoAtOnceButNotTheDevice) {
  // Login and video each give a request and its answer in direct succession. The device
  // information request stays unanswered, which makes five lines rather than six.
  EXPECT_EQ(Run({}, 120), (std::vector<std::string>{
                              "login requested",
                              R"(login SUCCESSFUL text "")",
                              "rewarded video requested",
                              R"(rewarded video {"status":true,"adInfo":"{\"publisher_revenue\":0}"})",
                              "device info requested",
                          }));
}

TEST_F(ServicesExampleTest, TheDeviceSideAnswersOnLaterFramesAndQuitsTheGame) {
  // A safety net only: the device side ends the game after its device
  // information, a few frames after the last tap.
  constexpr std::int64_t frameCap = 600'000;
  // The reply option makes one GetDeviceInfo request produce two messages: the information first,
  // then QuitAPP, which ends the run well before the frame cap.
  const std::vector<std::string> device = {
      "python3", (SourceDir() / "tools/device_side.py").string(), "--quiet", "--reply",
      R"(GetDeviceInfo=[{"member": "DeviceInfo", "argument": "model=test-phone"}, {"member": "QuitAPP"}])"};
  std::vector<std::string> lines = Run(device, frameCap);
  // Each answer comes after its request, on a later frame; the order of an
  // answer and the next request depends on how fast the device side is.
  const auto at = [&lines](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) - lines.begin();
  };
  // Three requests and three answers. This is an ASSERT because lines.back() below needs a line to
  // exist.
  ASSERT_EQ(lines.size(), 6u) << testing::PrintToString(lines);
  EXPECT_LT(at("login requested"), at(R"(login SUCCESSFUL text "device-login-code")"));
  EXPECT_LT(at("rewarded video requested"),
            at(R"(rewarded video {"status":true,"adInfo":"{\"publisher_revenue\":0}"})"));
  // This answer has a fixed place at the end, since the quit message follows it directly.
  EXPECT_EQ(lines.back(), "device info model=test-phone");
  EXPECT_FALSE(log.Contains(engine::LogSeverity::Error, "device side"));
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Info, "device side started: python3"));
}

}  // namespace
}  // namespace ombrix
