#include "run_command.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/log.h"
#include "platform/temp_dir.h"

namespace ombrix {
namespace {

std::string HelloDir() {
  const char* src = std::getenv("OMBRIX_SOURCE_DIR");
  return std::string(src ? src : ".") + "/examples/hello";
}

class RunCommandTest : public ::testing::Test {
 protected:
  ~RunCommandTest() override { engine::Log::SetEnabled(true); }
  RunOptions Options(std::string content) {
    RunOptions o;
    o.contentDir = std::move(content);
    o.dataDir = (data / "data").string();
    o.fps = 60;
    o.frames = 10;
    return o;
  }
  testing_support::TempDir data;
  engine::LogCapture log;
  std::ostringstream err;
};

TEST_F(RunCommandTest, HelloRunsItsFramesAndSavesPreferences) {
  EXPECT_EQ(RunGame(Options(HelloDir()), err), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Info, "ran 10 frames"));
  EXPECT_TRUE(std::filesystem::exists(data / "data/prefs.db"));
}

TEST_F(RunCommandTest, StartUpFailuresGiveOneLineReasons) {
  EXPECT_EQ(RunGame(Options((data / "absent").string()), err), 1);
  EXPECT_NE(err.str().find("content directory '"), std::string::npos) << err.str();

  std::filesystem::create_directories(data / "bad");
  std::ofstream(data / "bad/launch.json") << "{\n  \"m_logLevel\": 0,\n  oops\n}\n";
  err.str("");
  EXPECT_EQ(RunGame(Options((data / "bad").string()), err), 1);
  const std::string reason = err.str();
  EXPECT_NE(reason.find("launch.json:3:"), std::string::npos) << reason;
  EXPECT_EQ(std::count(reason.begin(), reason.end(), '\n'), 1) << reason;
}

TEST_F(RunCommandTest, StopRequestEndsAnUnboundedRunCleanly) {
  RunOptions o = Options(HelloDir());
  o.frames.reset();
  std::atomic<bool> done{false};
  std::thread stopper([&] {
    while (!done.load()) {
      RequestStop();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  int status = RunGame(o, err);
  done = true;
  stopper.join();
  EXPECT_EQ(status, 0) << err.str();
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Info, "ombrix: ran "));
}

}  // namespace
}  // namespace ombrix
