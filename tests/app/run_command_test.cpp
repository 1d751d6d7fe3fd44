#include "run_command.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "content_packer.h"
#include "engine/base/log.h"
#include "engine/graphics/image_codec.h"
#include "support/damaged_bundle.h"
#include "support/temp_dir.h"

namespace ombrix {
namespace {

namespace fs = std::filesystem;

fs::path HelloDir() {
  const char* src = std::getenv("OMBRIX_SOURCE_DIR");
  return fs::path(src ? src : ".") / "examples/hello";
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A small game: Main prints what reaches it.
constexpr const char* g_launch = R"({"m_logLevel": "Log", "m_scriptingDefineSymbols": "FROM_TEST"})";
constexpr const char* g_app = R"({"productName": "Fixture", "version": "2.0.0", "identifier": "com.ombrix.fixture"})";
constexpr const char* g_main = R"(
print("main ran, FROM_TEST=" .. tostring(FROM_TEST))
lastFrame = 0
function Start() print("ready") end
function Update(realtime, frame)
  lastFrame = frame
  if frame == 2 then error("frame two failed") end
  if frame == 4 then print("frame 4 ran") end
end
function LateUpdate() end
function FixedUpdate() end
function OnApplicationPause(paused)
  print((paused and "paused" or "resumed") .. " after frame " .. lastFrame)
end
function Destroy() print("destroyed") end
)";

class RunCommandTest : public ::testing::Test {
 protected:
  ~RunCommandTest() override { engine::Log::SetEnabled(true); }

  RunOptions Options(const fs::path& content) {
    RunOptions o;
    o.contentDir = content.string();
    o.dataDir = (dir / "data").string();
    o.fps = 60;
    o.frames = 10;
    return o;
  }
  fs::path Pack(const fs::path& tree) {
    const fs::path out = dir / ("packed-" + tree.filename().string());
    PackContent(tree, out);
    return out;
  }
  void Put(const std::string& rel, const std::string& text) {
    fs::create_directories((dir / "tree" / rel).parent_path());
    std::ofstream(dir / "tree" / rel, std::ios::binary) << text;
  }
  fs::path Fixture(const std::string& main = g_main) {
    Put("launch.json", g_launch);
    Put("app.json", g_app);
    Put("res/lua/main.lua", main);
    return Pack(dir / "tree");
  }
  // Runs the game, returning what it printed.
  std::string Run(const RunOptions& o, int expectedStatus = 0) {
    testing::internal::CaptureStdout();
    const int status = RunGame(o, err);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, expectedStatus) << err.str();
    return out;
  }

  testing_support::TempDir dir;
  engine::LogCapture log;
  std::ostringstream err;
};

TEST_F(RunCommandTest, HelloRunsPrintsAndKeepsItsRunCounter) {
  const fs::path content = Pack(HelloDir());
  RunOptions o = Options(content);
  o.frames = 61;
  const std::string first = Run(o);
  EXPECT_EQ(err.str(), "");
  for (const char* line :
       {"hello: Hello Ombrix 1.0.0 (channel example, asset version 1.0.0)\n",
        "hello: define symbols HELLO=true DEBUG_UI=true\n", "hello: run number 1\n", "hello: manifests installed",
        "hello: hello, Ombrix!\n", "hello: loaded greeting.txt: Welcome to Ombrix.\n", "hello: frame 60 at 1.00 s\n",
        "hello: goodbye after 61 frames\n"})
    EXPECT_NE(first.find(line), std::string::npos) << line << " not in:\n" << first;
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Info, "ran 61 frames"));
  EXPECT_FALSE(log.Contains(engine::LogSeverity::Error, "")) << log.Lines().back().text;
  EXPECT_TRUE(fs::exists(dir / "data/prefs.db"));

  o.frames = 1;
  const std::string second = Run(o);
  EXPECT_NE(second.find("hello: run number 2\n"), std::string::npos) << second;
}

TEST_F(RunCommandTest, ScriptErrorsAreLoggedAndPauseAndResumeReachTheScript) {
  RunOptions o = Options(Fixture());
  o.frames = 6;
  o.pauseAt = 3;
  o.resumeAt = 5;
  const std::string out = Run(o);
  EXPECT_EQ(out,
            "main ran, FROM_TEST=true\n"
            "ready\n"
            "paused after frame 2\n"  // before frame 3's updates
            "frame 4 ran\n"
            "resumed after frame 4\n"
            "destroyed\n");
  ASSERT_EQ(log.Count(engine::LogSeverity::Error, "frame two failed"), 1u);
  for (const auto& line : log.Lines()) {
    if (line.text.find("frame two failed") != std::string::npos) {
      EXPECT_NE(line.text.find("stack traceback:"), std::string::npos) << line.text;
    }
  }
}

TEST_F(RunCommandTest, APauseAtTheFirstFrameReachesTheScriptAfterItsStart) {
  RunOptions o = Options(Fixture());
  o.frames = 1;
  o.pauseAt = 1;
  EXPECT_EQ(Run(o), "main ran, FROM_TEST=true\nready\npaused after frame 0\ndestroyed\n");
}

TEST_F(RunCommandTest, StartUpSceneIsBuiltBeforeTheGame) {
  Put("scene.prefab", R"({"format": 1, "roots": [{"name": "Backdrop"}, {"name": "Camera"}]})");
  RunOptions o = Options(Fixture());
  o.frames = 1;
  Run(o);
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Info, "scene.prefab: 2 root objects"));

  fs::path bad = dir / "packed-tree";
  std::ofstream(bad / "scene.prefab") << R"({"name": "X", "components": [{"type": "No.Such"}]})";
  err.str("");
  Run(o, 1);
  const std::string reason = err.str();
  EXPECT_NE(reason.find("scene.prefab"), std::string::npos) << reason;
  EXPECT_EQ(std::count(reason.begin(), reason.end(), '\n'), 1) << reason;
}

// The width, height and one pixel of a PNG file written by the run.
engine::Ref<engine::Texture2D> ReadPng(const fs::path& file) {
  const std::string bytes = ReadAll(file);
  return engine::DecodeImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), file.string());
}

TEST_F(RunCommandTest, ScreenshotsOfTheSourceTreeExample) {
  // examples/hello is a source tree: packed for the run, then removed.
  RunOptions o = Options(HelloDir());
  o.frames = 2;
  o.screenWidth = 180;
  o.screenHeight = 320;
  o.screenshots = {{(dir / "out.png").string(), std::nullopt}};
  Run(o);
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Info, "is a source tree; packed it into "));
  std::string packed;
  for (const auto& line : log.Lines())
    if (const auto at = line.text.find("packed it into "); at != std::string::npos) packed = line.text.substr(at + 15);
  EXPECT_FALSE(packed.empty() || fs::exists(packed)) << packed;
  const engine::Ref<engine::Texture2D> shot = ReadPng(dir / "out.png");
  EXPECT_EQ(shot->width(), 180);
  EXPECT_EQ(shot->height(), 320);
  // The backdrop's colour at a corner, the panel's inside at the centre.
  EXPECT_EQ(shot->GetPixel(2, 2), engine::Color32(engine::Color(0.12f, 0.16f, 0.3f, 1)));
  EXPECT_NE(shot->GetPixel(90, 160), shot->GetPixel(2, 2));

  // Several in one run, at given frames and at the end; a run that ends
  // before a screenshot's frame, and a file that cannot be written, say so
  // with the file's name, and the others are still written.
  o.screenshots = {{(dir / "first.png").string(), 1}, {(dir / "last.png").string(), std::nullopt}};
  Run(o);
  EXPECT_TRUE(fs::exists(dir / "first.png"));
  EXPECT_TRUE(fs::exists(dir / "last.png"));
  const std::string unwritable = (dir / "missing-dir" / "x.png").string();
  const std::string late = (dir / "late.png").string();
  o.screenshots = {{unwritable, 1}, {late, 3}, {(dir / "second.png").string(), 2}};
  err.str("");
  Run(o, 1);
  EXPECT_NE(err.str().find("ombrix: screenshot not written: " + unwritable + ": "), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("ombrix: screenshot not written: " + late + ": the run ended at frame 2, before frame 3"),
            std::string::npos)
      << err.str();
  EXPECT_TRUE(fs::exists(dir / "second.png"));
}

// The example's windows driven by its touch replay (taps in pixels of the
// default 1080x1920 screen): the tap on "Open bag" stacks the bag over the
// main window, the bag opens the tip dialog and closes itself, the main
// window returns with the state it saved in its stack entry, and the tap on
// OK closes the dialog. Each window prints what its script sees.
TEST_F(RunCommandTest, HelloWindowsFollowTheReplayedTaps) {
  RunOptions o = Options(Pack(HelloDir()));
  o.frames = 120;
  o.inputFile = (HelloDir() / "input.jsonl").string();
  o.screenshots = {{(dir / "windows.png").string(), 90}};  // the main window is back, the dialog still open
  const std::string out = Run(o);
  EXPECT_EQ(err.str(), "");
  EXPECT_FALSE(log.Contains(engine::LogSeverity::Error, "")) << log.Lines().back().text;

  std::vector<std::string> windowLines;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("hello: HelloMain", 0) == 0 || line.rfind("hello: HelloBag", 0) == 0 ||
        line.rfind("hello: HelloTip", 0) == 0 || line.rfind("hello: clicked ", 0) == 0)
      windowLines.push_back(line);
  const std::vector<std::string> expected = {
      "hello: HelloMain.OnLoad bagSlots=12 greeting=你好, Ombrix showHints=true accent=(1.00, 0.82, 0.29, 1.00) "
      "button=@openBag image=@star",
      "hello: HelloMain.OnShow sortingOrder=2000 args welcome",
      "hello: clicked open bag",
      "hello: HelloBag.OnLoad capacity=2 title=背包 sorted=false frame=(0.55, 0.90, 0.85, 1.00) button=@close "
      "images=@potion,@lockedPotion",
      // The bag replaces the main window, which was the only one shown.
      "hello: HelloMain.OnHide",
      "hello: HelloBag.OnShow sortingOrder=2000 args potion, 3",
      "hello: HelloTip.OnLoad autoClose=0 message=Tap OK modal=true dim=(0.00, 0.00, 0.00, 0.45) button=@ok "
      "image=@dim",
      "hello: HelloTip.OnShow sortingOrder=4000 args the bag closes by itself",
      "hello: HelloBag closes itself",
      // The closing bag is still shown when the main window returns in front of it.
      "hello: HelloMain.OnShow sortingOrder=2200 returned with entry HelloMain saved bag, 1",
      "hello: HelloBag.OnHide",
      "hello: clicked ok",
      "hello: HelloTip.OnHide",
  };
  EXPECT_EQ(windowLines, expected) << out;
  EXPECT_NE(out.find("hello: goodbye after 120 frames\n"), std::string::npos) << out;

  // The dialog's OK button in front and bright; the main window's button
  // drawn behind the dialog's dim backdrop.
  const engine::Ref<engine::Texture2D> shot = ReadPng(dir / "windows.png");
  ASSERT_EQ(shot->width(), 1080);
  const engine::Color32 ok = shot->GetPixel(540, 1000);
  const engine::Color32 openBag = shot->GetPixel(540, 200);
  EXPECT_GT(ok.g, 2 * ok.r) << "OK button";
  EXPECT_GT(openBag.g, 2 * openBag.r) << "Open bag button";
  EXPECT_LT(openBag.g, ok.g * 0.7) << "the Open bag button is not behind the dim";
}

// The example's world object follows the replayed pan and pinch (frames 45
// to 63), and the tap that ends at frame 84 leaves its click effect, a
// yellow ring of radius 62 drawn above every window, in the frame-90 picture.
TEST_F(RunCommandTest, HelloWorldPansAndZoomsAndTheTapLeavesAClickEffect) {
  RunOptions o = Options(Pack(HelloDir()));
  o.frames = 90;
  o.inputFile = (HelloDir() / "input.jsonl").string();
  o.screenshots = {{(dir / "touch.png").string(), 90}};
  const std::string out = Run(o);
  EXPECT_EQ(err.str(), "");
  std::vector<std::string> touchLines;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("hello: pan ", 0) == 0 || line.rfind("hello: pinch ", 0) == 0) touchLines.push_back(line);
  const std::vector<std::string> expected = {
      "hello: pan to (40, -200)",
      "hello: pan to (100, -180)",
      "hello: pan to (160, -160)",
      "hello: pinch begins at (700, 800), distance 0.185",
      "hello: pinch at (700, 800), distance 0.222, scale 1.20",
      "hello: pinch at (700, 800), distance 0.259, scale 1.40",
  };
  EXPECT_EQ(touchLines, expected) << out;

  const engine::Ref<engine::Texture2D> shot = ReadPng(dir / "touch.png");
  const engine::Color32 ring = shot->GetPixel(300 + 62, 560);
  // The world tile left of the showcase window, which covers its right part.
  const engine::Color32 world = shot->GetPixel(530, 800);
  EXPECT_GT(ring.r, 200) << "click effect";
  EXPECT_GT(ring.g, 150) << "click effect";
  EXPECT_LT(ring.b, 140) << "click effect";
  EXPECT_GT(world.g, world.r + 40) << "world tile";
}

// The example's showcase window: the panel slides in and is captured to a
// PNG, a number counts up, a local file comes back through a web request,
// the QR code of the game's address is drawn, and the debug overlay shows
// its LOG button and a green FPS label; the replay then opens and closes
// the log viewer.
TEST_F(RunCommandTest, HelloShowcaseTweensFetchesCapturesAndShowsTheOverlay) {
  RunOptions o = Options(Pack(HelloDir()));
  o.frames = 120;
  o.inputFile = (HelloDir() / "input.jsonl").string();
  o.screenshots = {{(dir / "showcase.png").string(), 90}};
  const std::string out = Run(o);
  EXPECT_EQ(err.str(), "");
  const std::string data = (dir / "data").string();
  for (const std::string& line : {
           std::string("hello: QR code of http://127.0.0.1:9500/hello (27 characters)\n"),
           "hello: fetched file://" + data + "/showcase/note.txt: fetched 你好 (10 characters)\n",
           std::string("hello: showcase slid in to x=270\n"),
           "hello: capture saved to " + data + "/showcase/panel.png (479x399 PNG)\n",
           std::string("hello: counted up to 100\n"),
       })
    EXPECT_NE(out.find(line), std::string::npos) << line << out;
  EXPECT_TRUE(fs::exists(dir / "data/showcase/panel.png"));

  const engine::Ref<engine::Texture2D> shot = ReadPng(dir / "showcase.png");
  // The FPS label (green) under the LOG button in the top-left corner.
  bool green = false;
  for (int x = 0; x < 120 && !green; ++x)
    for (int y = 1920 - 90; y < 1920 - 45 && !green; ++y) {
      const engine::Color32 c = shot->GetPixel(x, y);
      green = c.g > 200 && c.r < 60 && c.b < 60;
    }
  EXPECT_TRUE(green);
  // The QR code: black and white modules in the panel's lower left.
  int black = 0, white = 0;
  for (int x = 620; x < 800; x += 3)
    for (int y = 520; y < 700; y += 3) {
      const engine::Color32 c = shot->GetPixel(x, y);
      black += c.r < 30 && c.g < 30 && c.b < 30;
      white += c.r > 225 && c.g > 225 && c.b > 225;
    }
  EXPECT_GT(black, 300);
  EXPECT_GT(white, 300);
}

TEST_F(RunCommandTest, StartUpFailuresGiveOneLineReasons) {
  EXPECT_EQ(RunGame(Options(dir / "absent"), err), 1);
  EXPECT_NE(err.str().find("content directory '" + (dir / "absent").string() + "' does not exist"), std::string::npos)
      << err.str();
  std::ofstream(dir / "file") << "x";
  err.str("");
  EXPECT_EQ(RunGame(Options(dir / "file"), err), 1);
  EXPECT_NE(err.str().find("'" + (dir / "file").string() + "' is not a directory"), std::string::npos) << err.str();

  fs::create_directories(dir / "bad");
  std::ofstream(dir / "bad/launch.json") << "{\n  \"m_logLevel\": 0,\n  oops\n}\n";
  err.str("");
  EXPECT_EQ(RunGame(Options(dir / "bad"), err), 1);
  const std::string reason = err.str();
  EXPECT_NE(reason.find("launch.json:3:"), std::string::npos) << reason;
  EXPECT_EQ(std::count(reason.begin(), reason.end(), '\n'), 1) << reason;
}

// Control files that are missing or incomplete stop the start-up with one
// line naming the file and the key, before any script runs; in a source
// tree, the file named is the tree's own, not its packed copy.
TEST_F(RunCommandTest, BadControlFilesAreReportedAsThemselves) {
  const fs::path good = Fixture();
  const struct {
    const char* name;
    const char* file;    // replaced or removed in a copy of the packed fixture
    std::string text;    // empty: the file is removed
    std::string reason;  // what follows "ombrix: start-up failed: <copy>/"
  } cases[] = {
      {"no launch", "launch.json", "", "launch.json: missing"},
      {"no manifest", "Manifest.json", "", "Manifest.json: missing"},
      {"no mapping", "ManifestMapping.json", "", "ManifestMapping.json: missing"},
      {"no data", "Manifest.json", R"({"version": "1"})", R"(Manifest.json: missing key "data")"},
      {"no version", "Manifest.json", R"({"data": {}})", R"(Manifest.json: missing key "version")"},
      {"no MD5", "Manifest.json", R"({"version": "1", "data": {"a.ombrix": {"size": 1, "dependencies": []}}})",
       R"(Manifest.json: data["a.ombrix"]: missing key "MD5")"},
      {"no size", "Manifest.json", R"({"version": "1", "data": {"a.ombrix": {"MD5": "", "dependencies": []}}})",
       R"(Manifest.json: data["a.ombrix"]: missing key "size")"},
      {"no dependencies", "Manifest.json", R"({"version": "1", "data": {"a.ombrix": {"MD5": "", "size": 1}}})",
       R"(Manifest.json: data["a.ombrix"]: missing key "dependencies")"},
      {"mapping value", "ManifestMapping.json", R"({"data": {"res/lua/main.bytes": 7}})",
       R"(ManifestMapping.json: data["res/lua/main.bytes"]: expected a string, got an integer)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path copy = dir / "copy";
    fs::remove_all(copy);
    fs::copy(good, copy, fs::copy_options::recursive);
    if (c.text.empty())
      fs::remove(copy / c.file);
    else
      std::ofstream(copy / c.file) << c.text;
    err.str("");
    Run(Options(copy), 1);
    const std::string reason = err.str();
    EXPECT_EQ(reason.rfind("ombrix: start-up failed: " + copy.string() + "/" + c.reason, 0), 0u) << reason;
    EXPECT_EQ(std::count(reason.begin(), reason.end(), '\n'), 1) << reason;
  }

  // A tree without launch.json is neither kind of content.
  fs::remove(dir / "tree/launch.json");
  err.str("");
  Run(Options(dir / "tree"), 1);
  EXPECT_EQ(err.str(), "ombrix: start-up failed: " + (dir / "tree").string() +
                           ": neither packed content (no Manifest.json) nor a source tree (no launch.json)\n");
  // A bad launch.json of a source tree is named in the tree.
  Put("launch.json", R"({"m_url": 5})");
  err.str("");
  Run(Options(dir / "tree"), 1);
  EXPECT_EQ(err.str(), "ombrix: start-up failed: " + (dir / "tree/launch.json").string() +
                           ": key \"m_url\": expected a string, found an integer\n");
}

// Main missing, not compiling or raising at its top level: the run ends
// after its first frame as a failed start-up, with the normal teardown.
TEST_F(RunCommandTest, AGameWhoseMainCannotRunFailsItsStartUp) {
  const struct {
    const char* name;
    const char* main;      // null: no Main bundle
    const char* reason;    // what follows "Main could not run: "
    const char* logged;    // part of the error line logged as before
    bool damaged = false;  // Main's entry fails its CRC check
  } cases[] = {
      {"missing", nullptr, "Lua:1: module 'Main' not found:", "no module 'Main' from the host loader"},
      {"syntax", "function Start(\nprint('x')",
       "error loading module 'Main' from the host loader as 'Main': Main:2: ')' expected near '('",
       "Main:2: ')' expected near '('"},
      {"top level", "print('main ran')\nerror('no config here')", "Main:2: no config here", "stack traceback:"},
      {"damaged", "print('main ran')",
       "script 'Main' cannot be read: 'assets/res/lua/main.bytes' in asset bundle "
       "'res/lua/main.ombrix': damaged entry (CRC error)",
       "Failed to load 'assets/res/lua/main.bytes'", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir / "tree");
    fs::remove_all(dir / "packed-tree");
    fs::remove_all(dir / "data");
    log.Clear();
    err.str("");
    Put("launch.json", g_launch);
    Put("app.json", g_app);
    if (c.main) Put("res/lua/main.lua", c.main);
    RunOptions o = Options(Pack(dir / "tree"));
    if (c.damaged)
      testing_support::DamageEntryCrc(fs::path(o.contentDir) / "res/lua/main.ombrix", "assets/res/lua/main.bytes");
    o.frames = 10;
    Run(o, 1);
    EXPECT_EQ(err.str(), std::string("ombrix: start-up failed: Main could not run: ") + c.reason + "\n");
    EXPECT_EQ(log.Count(engine::LogSeverity::Error, c.logged), 1u);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Info, "ombrix: ran 1 frames"));
    EXPECT_TRUE(fs::exists(dir / "data/prefs.db"));
  }
}

// Without app.json the application takes its defaults, named after the
// content directory: the packed one, or the source tree run as it is.
TEST_F(RunCommandTest, AGameWithoutAppJsonRunsWithTheDefaults) {
  Put("launch.json", g_launch);
  Put("res/lua/main.lua", R"(
    print(App.productName .. " " .. App.version)
    function Start() end
    function Update() end
    function LateUpdate() end
    function FixedUpdate() end
  )");
  RunOptions o = Options(Pack(dir / "tree"));
  o.frames = 1;
  EXPECT_EQ(Run(o), "packed-tree 1.0.0\n");
  EXPECT_EQ(err.str(), "");

  o.contentDir = (dir / "tree").string();
  EXPECT_EQ(Run(o), "tree 1.0.0\n");
  EXPECT_EQ(err.str(), "");
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Info, "ombrix: no app.json in " + o.contentDir +
                                                          ", so the application record takes its defaults"));
}

TEST_F(RunCommandTest, StopRequestEndsAnUnboundedRunCleanly) {
  RunOptions o = Options(Fixture());
  o.frames.reset();
  std::atomic<bool> done{false};
  std::thread stopper([&] {
    while (!done.load()) {
      RequestStop();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  const std::string out = Run(o);
  done = true;
  stopper.join();
  EXPECT_NE(out.find("destroyed\n"), std::string::npos) << out;
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Info, "ombrix: ran "));
}

// A forked child that is waited for at most 10 s at a time and killed on
// every way out of the test, so a failure never leaves an endless run behind.
struct ChildProcess {
  pid_t pid = -1;
  ~ChildProcess() {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  // Waits for the state change that `options` asks for (0: the end); false
  // on time-out.
  bool Wait(int& status, int options) {
    for (int i = 0; i < 2000; ++i) {
      if (::waitpid(pid, &status, options | WNOHANG) == pid) {
        if (WIFEXITED(status) || WIFSIGNALED(status)) pid = -1;
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
};

// The terminal's stop and continue: the game is paused, the process stops,
// and continuing it resumes the game. Runs in a child process, whose output
// goes to a file.
TEST_F(RunCommandTest, StopAndContinueSignalsPauseAndResume) {
  ChildProcess reaper;
  const fs::path content = Fixture(R"(
    function Start() print("ready") end
    function Update() end
    function LateUpdate() end
    function FixedUpdate() end
    function OnApplicationPause(paused) print(paused and "paused" or "resumed") end
  )");
  const fs::path output = dir / "child.out";
  RunOptions o = Options(content);
  o.frames.reset();
  std::cout.flush();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child != 0) reaper.pid = child;
  if (child == 0) {
    const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, STDOUT_FILENO);
    std::ostringstream childErr;
    _exit(RunGame(o, childErr));
  }
  const auto waitFor = [&](const std::string& text) {
    for (int i = 0; i < 2000; ++i) {
      if (ReadAll(output).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  };
  ASSERT_TRUE(waitFor("ready\n"));
  ::kill(child, SIGTSTP);
  int status = 0;
  ASSERT_TRUE(reaper.Wait(status, WUNTRACED)) << "the child did not stop";
  EXPECT_TRUE(WIFSTOPPED(status));
  EXPECT_EQ(ReadAll(output), "ready\npaused\n");
  ::kill(child, SIGCONT);
  EXPECT_TRUE(waitFor("resumed\n"));
  ::kill(child, SIGTERM);
  ASSERT_TRUE(reaper.Wait(status, 0)) << "the child did not end";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadAll(output), "ready\npaused\nresumed\n");
}

// A script stuck in an endless loop: SIGTERM interrupts it, the frame ends
// and the run ends cleanly (Destroy runs, the packed copy goes, exit 0);
// with --script-timeout the loop is interrupted by itself and the run goes
// on. Runs in a child process, whose output goes to files.
TEST_F(RunCommandTest, AScriptInAnEndlessLoopIsStoppedBySignalsAndByTheTimeLimit) {
  Put("launch.json", g_launch);
  Put("app.json", g_app);
  Put("res/lua/main.lua", R"(
    function Start() print("ready") end
    function Update(realtime, frame)
      if frame == 2 then print("spinning") io.stdout:flush() while true do end end
      if frame == 4 then print("frame 4 ran") end
    end
    function LateUpdate() end
    function FixedUpdate() end
    function Destroy() print("destroyed") end
  )");
  for (bool timeout : {false, true}) {
    SCOPED_TRACE(timeout ? "--script-timeout" : "SIGTERM");
    ChildProcess reaper;
    const fs::path output = dir / "child.out";
    const fs::path errors = dir / "child.err";
    RunOptions o = Options(dir / "tree");
    o.frames.reset();
    if (timeout) {
      o.frames = 5;
      o.scriptTimeout = 0.1;
    }
    std::cout.flush();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::dup2(::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
      std::ostringstream childErr;
      const int code = RunGame(o, childErr);
      std::ofstream logFile(errors);
      for (const engine::LogLine& line : log.Lines()) logFile << line.text << "\n";
      logFile.close();
      _exit(code);
    }
    reaper.pid = child;
    int status = 0;
    if (!timeout) {
      for (int i = 0; i < 2000 && ReadAll(output).find("spinning\n") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      ::kill(child, SIGTERM);
      const auto sent = std::chrono::steady_clock::now();
      ASSERT_TRUE(reaper.Wait(status, 0)) << "the child did not end";
      EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(1));
    } else {
      ASSERT_TRUE(reaper.Wait(status, 0)) << "the child did not end";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadAll(output), timeout ? "ready\nspinning\nframe 4 ran\ndestroyed\n" : "ready\nspinning\ndestroyed\n");
    const std::string log = ReadAll(errors);
    const char* reason = timeout ? "interrupted: the call ran longer than the script time limit of 0.1 s"
                                 : "interrupted: the run was asked to stop";
    EXPECT_NE(log.find(reason), std::string::npos) << log;
    EXPECT_NE(log.find("stack traceback:"), std::string::npos) << log;
    const std::size_t packed = log.find("packed it into ");
    ASSERT_NE(packed, std::string::npos) << log;
    const std::string copy = log.substr(packed + 15, log.find('\n', packed) - packed - 15);
    EXPECT_FALSE(fs::exists(copy)) << copy;
  }
}

// A repro bundle written at the first error carries the run to the same
// error at the same frame; content that differs is refused before it runs.
TEST_F(RunCommandTest, AReproBundleRunsAgainToTheSameErrorAtTheSameFrame) {
  Put("launch.json", g_launch);
  Put("app.json", g_app);
  Put("res/lua/main.lua", R"(
    local held = 0
    function Start() Framework.UI.UIManager.instance:SetCurrentWindowInfo("none") end
    function Update(realtime, frame)
      if Engine.Input.touchCount > 0 then held = held + 1 end
      if held == 3 then error("held for three frames at frame " .. frame) end
    end
    function LateUpdate() end
    function FixedUpdate() end
  )");
  const fs::path input = dir / "input.jsonl";
  std::ofstream(input) << R"({"frame": 5, "touches": [{"id": 0, "phase": "Began", "x": 10, "y": 10}]})"
                          "\n"
                       << R"({"frame": 20, "touches": [{"id": 0, "phase": "Ended", "x": 10, "y": 10}]})"
                          "\n";
  const fs::path content = Pack(dir / "tree");
  RunOptions o = Options(content);
  o.frames = 30;
  o.inputFile = input.string();
  o.reproOnError = (dir / "repros").string();
  Run(o);
  const fs::path bundle = dir / "repros/repro-frame-7.json";
  ASSERT_TRUE(fs::exists(bundle)) << err.str();
  const nlohmann::json recorded = nlohmann::json::parse(ReadAll(bundle));
  EXPECT_EQ(recorded["frame"], 7);
  EXPECT_NE(recorded["error"].get<std::string>().find("held for three frames at frame 7"), std::string::npos);
  EXPECT_EQ(recorded["touches"].size(), 1u);  // the replay's lines up to the frame
  EXPECT_EQ(recorded["settings"]["fps"], 60.0);
  EXPECT_FALSE(recorded["log"].empty());

  RunOptions again;
  again.contentDir = content.string();
  again.repro = bundle.string();
  err.str("");
  Run(again);
  EXPECT_EQ(err.str(),
            "ombrix: repro: the recorded error came again at frame 7 (Main:6: held for three frames at "
            "frame 7)\n");
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Info, "ombrix: ran 7 frames"));

  // The same bundle on other content.
  Put("res/lua/main.lua",
      "function Start() end function Update() end function LateUpdate() end "
      "function FixedUpdate() end");
  again.contentDir = Pack(dir / "tree").string() + "-other";
  fs::rename(dir / "packed-tree", again.contentDir);
  err.str("");
  Run(again, 1);
  EXPECT_NE(err.str().find(bundle.string() + ": recorded on other content: the Manifest.json of " + again.contentDir),
            std::string::npos)
      << err.str();

  // A bundle that is not one.
  std::ofstream(dir / "bad.json") << R"({"format": "ombrix-repro 1", "commandLine": "x", "settings": {}})";
  again.repro = (dir / "bad.json").string();
  err.str("");
  Run(again, 1);
  EXPECT_EQ(err.str(), "ombrix: start-up failed: " + again.repro + ": key \"fps\": missing\n");
}

// A game printing into a closed pipe (`ombrix run ... | head -1`): the
// failed write ends the run cleanly (Destroy runs, the packed copy of the
// source tree goes) with one line on the error stream, and no SIGPIPE kills
// the process. Runs in a child process with the signal's default action.
TEST_F(RunCommandTest, AClosedStandardOutputEndsTheRunCleanly) {
  ChildProcess reaper;
  Put("launch.json", g_launch);
  Put("app.json", g_app);
  Put("res/lua/main.lua", R"(
    function Start() end
    function Update(realtime, frame) print("frame " .. frame) end
    function LateUpdate() end
    function FixedUpdate() end
    function Destroy()
      local marker = io.open(")" +
                              (dir / "destroyed").string() + R"(", "w")
      marker:close()
    end
  )");
  fs::create_directories(dir / "tmp");
  RunOptions o = Options(dir / "tree");
  o.frames.reset();
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  std::cout.flush();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child != 0) reaper.pid = child;
  if (child == 0) {
    std::signal(SIGPIPE, SIG_DFL);
    ::setenv("TMPDIR", (dir / "tmp").c_str(), 1);
    ::close(pipeEnds[0]);
    ::dup2(pipeEnds[1], STDOUT_FILENO);
    std::ofstream childErr(dir / "child.err");
    const int status = RunGame(o, childErr);
    childErr.close();
    _exit(status);
  }
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
  int status = 0;
  ASSERT_TRUE(reaper.Wait(status, 0)) << "the child did not end";
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(ReadAll(dir / "child.err"),
            "ombrix: output error: standard output could not be written (a closed pipe or a full disk), so the "
            "run ended\n");
  EXPECT_TRUE(fs::exists(dir / "destroyed"));
  EXPECT_TRUE(fs::exists(dir / "data/prefs.db"));
  EXPECT_TRUE(fs::is_empty(dir / "tmp"));
}

// The widget effects window of the example: its script's lines (the
// debounced button drops the middle one of three taps, the skeleton's
// callbacks as it jumps and then waves) and its pixels (the greyed button,
// the red outline around the figure's head).
TEST_F(RunCommandTest, HelloEffectsShowTheWidgetEffectsAndTheSkeletonsCallbacks) {
  RunOptions o = Options(Pack(HelloDir()));
  o.frames = 120;
  o.inputFile = (HelloDir() / "input.jsonl").string();
  o.screenshots = {{(dir / "effects.png").string(), 90}};
  const std::string out = Run(o);
  EXPECT_FALSE(log.Contains(engine::LogSeverity::Error, "")) << log.Lines().back().text;
  std::vector<std::string> effectLines;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    // The window's sorting order depends on how many windows the example
    // opens before it, so only its showing is checked.
    if (line.rfind("hello: HelloEffects.OnShow sortingOrder=", 0) == 0)
      effectLines.push_back("hello: HelloEffects.OnShow");
    else if (line.rfind("hello: HelloEffects", 0) == 0)
      effectLines.push_back(line);
  const std::vector<std::string> expected = {
      "hello: HelloEffects.skeleton start jump",    "hello: HelloEffects.OnShow",
      "hello: HelloEffects.click debounced tap 1",  "hello: HelloEffects.skeleton event land of jump",
      "hello: HelloEffects.skeleton complete jump", "hello: HelloEffects.skeleton interrupt jump",
      "hello: HelloEffects.skeleton end jump",      "hello: HelloEffects.skeleton start wave",
      "hello: HelloEffects.click debounced tap 2",  "hello: HelloEffects.skeleton event wave of wave",
      "hello: HelloEffects.skeleton complete wave",
  };
  EXPECT_EQ(effectLines, expected) << out;

  const engine::Ref<engine::Texture2D> shot = ReadPng(dir / "effects.png");
  const engine::Color32 grey = shot->GetPixel(80, 1620);
  EXPECT_LT(std::abs(grey.r - grey.g) + std::abs(grey.g - grey.b), 6) << "greyed button " << grey;
  const engine::Color32 outline = shot->GetPixel(790, 1655);
  EXPECT_GT(outline.r, 200) << "outline " << outline;
  EXPECT_LT(outline.g, 60) << "outline " << outline;
}

// The example's guided steps (frames 280 to 359): the hollow mask leaves
// Start open and stops the tap on Skip; then the panel, whose click catcher
// hands a tap to Like and leaves Share's tap to Share; then the scratch
// card, which the replayed stroke scratches about halfway. The frame-350
// picture shows the dimmed window with the card in the hole.
TEST_F(RunCommandTest, HelloGuideMasksTapsPassesThemOnAndScratchesTheCard) {
  RunOptions o = Options(Pack(HelloDir()));
  o.frames = 360;
  o.inputFile = (HelloDir() / "input.jsonl").string();
  o.screenshots = {{(dir / "guide.png").string(), 350}};
  const std::string out = Run(o);
  EXPECT_FALSE(log.Contains(engine::LogSeverity::Error, "")) << log.Lines().back().text;
  std::vector<std::string> guideLines;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("hello: HelloGuide", 0) == 0) guideLines.push_back(line);
  const std::vector<std::string> expected = {
      "hello: HelloGuide.OnShow", "hello: HelloGuide.hole (-360, 490)-(-40, 630) over @start",
      "hello: HelloGuide.mask stopped a tap", "hello: HelloGuide.clicked Start",
      "hello: HelloGuide.hole (-450, 40)-(450, 260) over @panel", "hello: HelloGuide.mask stopped a tap",
      // The catcher hands the tap on first, then raises its own click.
      "hello: HelloGuide.clicked Like", "hello: HelloGuide.catcher heard a tap", "hello: HelloGuide.clicked Share",
      "hello: HelloGuide.hole (-240, -600)-(240, -300) over @card", "hello: HelloGuide.card scratched past 10%",
      "hello: HelloGuide.card scratched past 20%", "hello: HelloGuide.card scratched past 30%",
      "hello: HelloGuide.card scratched past 40%", "hello: HelloGuide.OnHide card 43.9% scratched in 7 reports",
      "hello: HelloGuide.OnUnload",  // unloaded when hidden (destroy mode Hide)
  };
  EXPECT_EQ(guideLines, expected) << out;

  const engine::Ref<engine::Texture2D> shot = ReadPng(dir / "guide.png");
  const engine::Color32 prize = shot->GetPixel(310, 560);  // under the first stroke
  const engine::Color32 cover = shot->GetPixel(540, 390);  // below both strokes
  const engine::Color32 dimmed = shot->GetPixel(540, 130);
  EXPECT_GT(prize.r, 200) << "scratched " << prize;
  EXPECT_LT(prize.b, 100) << "scratched " << prize;
  EXPECT_GT(cover.b, 180) << "cover " << cover;
  EXPECT_GE(cover.b, cover.r) << "cover " << cover;
  EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 60) << "outside the hole " << dimmed;
}

// The scroll list's phase (frames 200-279): a list of 3000 entries and a
// grid of 240 cells shown by pools of 12 and 32 items; the replay drags the
// list, jumps to entry 1500, deletes the entry at the top and drags the
// grid, and the script prints what the lists show.
TEST_F(RunCommandTest, HelloListRecyclesItsItemsThroughDragsJumpsAndADelete) {
  RunOptions o = Options(Pack(HelloDir()));
  o.frames = 280;
  o.inputFile = (HelloDir() / "input.jsonl").string();
  o.screenshots = {{(dir / "list.png").string(), 270}};
  const std::string out = Run(o);
  EXPECT_FALSE(log.Contains(engine::LogSeverity::Error, "")) << log.Lines().back().text;
  std::vector<std::string> listLines;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("hello: HelloList", 0) == 0) listLines.push_back(line);
  const std::vector<std::string> expected = {
      "hello: HelloList.OnShow list of 3000 in 12 items (12 groups), grid of 240 in 32 items (8 rows)",
      "hello: HelloList.list y=489 top Entry 5, pool shows 1..12 of 3000",
      "hello: HelloList.grid y=0 top 1, pool shows 0..31 of 240",
      "hello: HelloList.jump y=164890 top Entry 1500, pool shows 1497..1508 of 3000",
      "hello: HelloList.list y=164890 top Entry 1500, pool shows 1497..1508 of 3000",
      "hello: HelloList.delete Entry 1500, now y=164890 top Entry 1501, pool shows 1497..1508 of 2999",
      "hello: HelloList.list y=164890 top Entry 1501, pool shows 1497..1508 of 2999",
      "hello: HelloList.grid y=240 top 5, pool shows 0..31 of 240",
      "hello: HelloList.grid y=549 top 13, pool shows 4..35 of 240",
      "hello: HelloList.OnHide",
      "hello: HelloList.OnUnload",  // unloaded when hidden (destroy mode Hide)
  };
  EXPECT_EQ(listLines, expected) << out;

  // The list's rows (blue) under the title, the grid's cells (orange) below.
  const engine::Ref<engine::Texture2D> shot = ReadPng(dir / "list.png");
  const engine::Color32 row = shot->GetPixel(540, 1920 - 215);
  const engine::Color32 cell = shot->GetPixel(155, 1920 - 1090);
  EXPECT_GT(row.b, row.r + 60) << "list row " << row;
  EXPECT_GT(cell.r, 180) << "grid cell " << cell;
  EXPECT_LT(cell.b, 100) << "grid cell " << cell;
}

// The text phase (frames 125 to 199): the replay taps the link at frame 130
// and beside it at frame 140; only the first prints the href. The frame-190
// picture shows the underlines, the link's blue underline and the animated
// star.
TEST_F(RunCommandTest, HelloTextUnderlinesLinksAndAnimatesItsInlineImage) {
  RunOptions o = Options(Pack(HelloDir()));
  o.frames = 200;
  o.inputFile = (HelloDir() / "input.jsonl").string();
  o.screenshots = {{(dir / "text.png").string(), 190}};
  const std::string out = Run(o);
  EXPECT_FALSE(log.Contains(engine::LogSeverity::Error, "")) << log.Lines().back().text;
  std::vector<std::string> textLines;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("hello: HelloText", 0) == 0) textLines.push_back(line);
  const std::vector<std::string> expected = {
      "hello: HelloText.OnShow imgSize=72", "hello: HelloText href https://ombrix.example/shop",
      "hello: HelloText.OnHide",
      "hello: HelloText.OnUnload",  // unloaded when hidden (destroy mode Hide)
  };
  EXPECT_EQ(textLines, expected) << out;

  const engine::Ref<engine::Texture2D> shot = ReadPng(dir / "text.png");
  // Whether some pixel of the rows y0..y1 and columns x0..x1 passes.
  auto any = [&](int x0, int x1, int y0, int y1, auto pass) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (pass(shot->GetPixel(x, y))) return true;
    return false;
  };
  const auto white = [](engine::Color32 c) { return c.r > 220 && c.g > 220 && c.b > 220; };
  const auto red = [](engine::Color32 c) { return c.r > 200 && c.g < 120 && c.b < 120; };
  const auto blue = [](engine::Color32 c) { return c.b > 200 && c.r < 120; };
  // Below the words "underlined" (a white line) and "red-lined" (a red one).
  EXPECT_TRUE(any(300, 320, 1605, 1618, white)) << "white underline";
  EXPECT_TRUE(any(100, 120, 1538, 1552, red)) << "red underline";
  // The link's underline, in the link's colour.
  EXPECT_TRUE(any(380, 400, 1038, 1052, blue)) << "link underline";
  // The star on its third frame, red, between "star" and "turns".
  EXPECT_TRUE(any(245, 270, 1225, 1250, red)) << "star";
}

// The typing window of the text phase (frames 126 to 199), in the lower
// third: the typewriter prints every step with its tags whole and then its
// end; the greeting is a language text with an id and two values as its
// arguments, and the tap on the switch at frame 165 refreshes every text in
// Chinese. The frame-190 picture shows the whole line with its gold word.
TEST_F(RunCommandTest, HelloTypingTypesItsLineAndSwitchesTheLanguage) {
  RunOptions o = Options(Pack(HelloDir()));
  o.frames = 200;
  o.inputFile = (HelloDir() / "input.jsonl").string();
  o.screenshots = {{(dir / "typing.png").string(), 190}};
  const std::string out = Run(o);
  EXPECT_FALSE(log.Contains(engine::LogSeverity::Error, "")) << log.Lines().back().text;
  std::vector<std::string> typingLines;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("hello: HelloTyping", 0) == 0) typingLines.push_back(line);
  const std::string gold = "Hi <color=#ffd54a>Ombrix</color>，";
  const std::vector<std::string> expected = {
      "hello: HelloTyping.OnShow Hello, traveller! 3 new letters, 2.3 km away",
      "hello: HelloTyping step 0.0714286 H",
      "hello: HelloTyping step 0.142857 Hi",
      "hello: HelloTyping step 0.214286 Hi ",
      "hello: HelloTyping step 0.285714 Hi <color=#ffd54a>O</color>",
      "hello: HelloTyping step 0.357143 Hi <color=#ffd54a>Om</color>",
      "hello: HelloTyping step 0.428571 Hi <color=#ffd54a>Omb</color>",
      "hello: HelloTyping step 0.5 Hi <color=#ffd54a>Ombr</color>",
      "hello: HelloTyping step 0.571429 Hi <color=#ffd54a>Ombri</color>",
      "hello: HelloTyping step 0.642857 Hi <color=#ffd54a>Ombrix</color>",
      "hello: HelloTyping step 0.714286 " + gold,
      "hello: HelloTyping step 0.785714 " + gold + "<b>打</b>",
      "hello: HelloTyping step 0.857143 " + gold + "<b>打字</b>",
      "hello: HelloTyping step 0.928571 " + gold + "<b>打字机</b>",
      "hello: HelloTyping step 1 " + gold + "<b>打字机</b>！",
      "hello: HelloTyping end " + gold + "<b>打字机</b>！",
      "hello: HelloTyping language zh 你好，旅人！3 封新信，2.3 公里外",
      "hello: HelloTyping.OnHide",
      "hello: HelloTyping.OnUnload",  // unloaded when hidden (destroy mode Hide)
  };
  EXPECT_EQ(typingLines, expected) << out;

  const engine::Ref<engine::Texture2D> shot = ReadPng(dir / "typing.png");
  bool goldWord = false;
  for (int y = 400; y <= 440 && !goldWord; ++y)
    for (int x = 340; x <= 520 && !goldWord; ++x) {
      const engine::Color32 c = shot->GetPixel(x, y);
      goldWord = c.r > 200 && c.g > 170 && c.b < 120;
    }
  EXPECT_TRUE(goldWord) << "the gold word Ombrix of the typed line";
}

}  // namespace

}  // namespace ombrix
