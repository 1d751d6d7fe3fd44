// ombrix run --input FILE: the replay's touches reach the game frame by frame,
// and a bad replay stops the start-up naming its file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "command_line.h"
#include "content_packer.h"
#include "engine/base/log.h"
#include "run_command.h"
#include "support/temp_dir.h"

namespace ombrix {
namespace {

namespace fs = std::filesystem;

// Packs a one-script game into a temporary directory, runs it in-process through RunGame and
// compares the script's printed touches with the replay. Each touch prints as "frame: fingerId
// phase x,y", so the text below and the expected output must change together. The successful run
// comes first; its options are then reused with only the input file replaced, which ties each
// later failure to the replay.
constexpr const char* g_printTouchesMain = R"(
function Start() end
function Update(realtime, frame)
  for i = 0, Engine.Input.touchCount - 1 do
    local t = Engine.Input.GetTouch(i)
    print(frame .. ": " .. t.fingerId .. " " .. t.phase .. " " .. t.position.x .. "," .. t.position.y)
  end
end
function LateUpdate() end
function FixedUpdate() end
function OnApplicationPause(paused) end
function Destroy() end
)";

TEST(InputOption, ReplayReachesTheGameAndBadLinesStopTheStartUp) {
  testing_support::TempDir dir;
  engine::LogCapture log;
  auto put = [&](const fs::path& rel, const std::string& text) {
    // An ofstream creates no directories, so the parents must exist before the file is opened.
    fs::create_directories((dir / rel).parent_path());
    std::ofstream(dir / rel, std::ios::binary) << text;
  };
  put("tree/launch.json", R"({"m_logLevel": "Log"})");
  put("tree/app.json", R"({"productName": "Touch", "version": "1.0.0", "identifier": "com.ombrix.touch"})");
  put("tree/res/lua/main.lua", g_printTouchesMain);
  PackContent(dir / "tree", dir / "packed");
  put("taps.jsonl",
      "{\"frame\": 2, \"touches\": [{\"id\": 0, \"phase\": \"Began\", \"x\": 540, \"y\": 960}]}\n"
      "{\"frame\": 4, \"touches\": [{\"id\": 0, \"phase\": \"Ended\"}]}\n");
  // Each line parses on its own; only the order is wrong, as frame 1 follows frame 2.
  put("bad.jsonl", "{\"frame\": 2, \"touches\": []}\n{\"frame\": 1, \"touches\": []}\n");

  RunOptions o = ParseCommandLine({"run", "--content", (dir / "packed").string(), "--data", (dir / "data").string(),
                                   "--fps", "60", "--frames", "5", "--input", (dir / "taps.jsonl").string()})
                     .run;
  std::ostringstream err;
  testing::internal::CaptureStdout();
  const int status = RunGame(o, err);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 0) << err.str();
  // Frame 3 has no replay line, yet the held touch is reported with phase 2; the Ended line gives
  // no x or y, so frame 4 keeps 540,960.
  EXPECT_NE(out.find("2: 0 0 540.0,960.0\n3: 0 2 540.0,960.0\n4: 0 3 540.0,960.0\n"), std::string::npos) << out;
  // Frame 5 still runs, but the ended touch is gone by then.
  EXPECT_EQ(out.find("5: "), std::string::npos) << out;

  o.inputFile = (dir / "bad.jsonl").string();
  std::ostringstream badErr;
  EXPECT_EQ(RunGame(o, badErr), 1);
  EXPECT_NE(badErr.str().find("bad.jsonl:2: frame 1 does not come after frame 2"), std::string::npos) << badErr.str();

  // A folder given as the replay is refused as the bad lines are.
  o.inputFile = dir.Path().string();
  // A fresh stream keeps the previous failure's text out of the exact comparison.
  std::ostringstream folderErr;
  EXPECT_EQ(RunGame(o, folderErr), 1);
  EXPECT_EQ(folderErr.str(),
            "ombrix: start-up failed: " + o.inputFile + ": is a directory, not a file of touch lines\n");
}

}  // namespace
}  // namespace ombrix
