/*
 * Checks how the application takes its identity, screen size and data paths from a configuration,
 * opens addresses through an external program and handles a request to quit. Application holds its
 * state statically, so each test calls Configure with a content directory built under a temporary
 * root, reads the values back, and leaves the fixture to reset them. The quit test at the end uses
 * whole engines instead, since it is about how one engine's request affects the next.
 */
#include "engine/platform/application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/base/file_system.h"
#include "engine/base/json_file.h"
#include "engine/base/log.h"
#include "engine/platform/device.h"
#include "engine/scene/engine.h"
#include "support/temp_dir.h"

namespace {

using engine::Application;
using engine::ApplicationConfig;
using engine::FileSystem;
using testing_support::TempDir;

class ApplicationTest : public ::testing::Test {
 protected:
  // Runs after a failed test too, so settings or a pending quit do not leak into the next one.
  void TearDown() override { Application::Reset(); }

  // A content directory named `name` with the given app.json (none if empty).
  std::string Content(const std::string& name, const std::string& appJson) {
    auto dir = m_root / name;
    FileSystem::CreateDirectories(dir);
    if (!appJson.empty()) FileSystem::WriteFile(dir / "app.json", appJson);
    return dir.string();
  }

  TempDir m_root;
};

TEST_F(ApplicationTest, ReadsIdentityFromAppJson) {
  // The configuration lists the content directory, the data directory, then screen width and
  // height. Device reports the size that Configure was given.
  Application::Configure(
      {Content("game", R"({"productName": "Star Farm", "version": "2.3.1", "identifier": "com.x.farm"})"),
       (m_root / "data").string(), 720, 1280});
  EXPECT_EQ(Application::ProductName(), "Star Farm");
  EXPECT_EQ(Application::Version(), "2.3.1");
  EXPECT_EQ(Application::Identifier(), "com.x.farm");
  EXPECT_EQ(Application::StreamingAssetsPath(), (m_root / "game").string());
  EXPECT_EQ(engine::Device::ScreenWidth(), 720);
  EXPECT_EQ(engine::Device::ScreenHeight(), 1280);
}

TEST_F(ApplicationTest, DefaultsWithoutAppJsonOrWithPartOfIt) {
  // With no app.json the directory name serves as the product name. The default identifier is
  // built from that name in lower case with the hyphen dropped, so "Hello-World2" ends in
  // "helloworld2"; the space in "Neon Run" goes the same way.
  Application::Configure({Content("Hello-World2", ""), "", 1080, 1920});
  EXPECT_EQ(Application::ProductName(), "Hello-World2");
  EXPECT_EQ(Application::Version(), "1.0.0");
  EXPECT_EQ(Application::Identifier(), "com.ombrix.helloworld2");

  Application::Configure({Content("p", R"({"productName": "Neon Run"})"), "", 1080, 1920});
  EXPECT_EQ(Application::Identifier(), "com.ombrix.neonrun");
  EXPECT_EQ(Application::Version(), "1.0.0");
}

TEST_F(ApplicationTest, BadAppJsonIsAnErrorNamingFileAndPlace) {
  // Syntax errors carry line and column, counted from 1: the stray x is the 18th character of the
  // third line, and the unclosed object is reported at column 16, one past its 15 characters.
  // Errors about a key or a value's type name the key instead.
  struct Case {
    const char* text;
    const char* expected;  // after "<path>"
  };
  for (const Case& c : {
           Case{"{\n  \"version\": 1.0,\n  \"productName\": x\n}", ":3:18: syntax error"},
           Case{"{\"version\": \"1\"", ":1:16: syntax error"},
           Case{"[1]", ": expected an object, found an array"},
           Case{"{\"version\": 2}", ": key \"version\": expected a string, found an integer"},
           Case{"{\"name\": \"x\"}", ": unknown key \"name\""},
           Case{"{\"version\": 1e999}", ": number overflow parsing '1e999'"},
           Case{"{\"identifier\": \"../../elsewhere\"}", ": key \"identifier\": expected a name of letters"},
           Case{"{\"identifier\": \"/tmp/abs\"}", ": key \"identifier\": expected a name of letters"},
           Case{"{\"identifier\": \"\"}", ": key \"identifier\": expected a name of letters"},
       }) {
    SCOPED_TRACE(c.text);
    std::string dir = Content("bad", c.text);
    // A good configuration goes in first, so that the check after the failure has known values to
    // find unchanged.
    Application::Configure({Content("good", R"({"productName": "Good"})"), "", 1080, 1920});
    try {
      Application::Configure({dir, "", 1080, 1920});
      ADD_FAILURE() << "expected an error";
    } catch (const engine::JsonError& e) {
      // rfind with position 0 can match just at the start, so this asks whether the message begins
      // with the path and the expected text.
      EXPECT_EQ(std::string(e.what()).rfind(dir + "/app.json" + c.expected, 0), 0u) << e.what();
    }
    EXPECT_EQ(Application::ProductName(), "Good");  // a failed Configure changes nothing
  }
}

TEST_F(ApplicationTest, RejectsANonPositiveScreenSize) {
  EXPECT_THROW(Application::Configure({Content("g", ""), "", 0, 100}), std::invalid_argument);
}

TEST_F(ApplicationTest, PersistentDataPathIsCreatedOnDemand) {
  auto data = m_root / "nested" / "data";
  // The trailing slash must be gone from the path returned below, which is compared with the plain
  // form.
  Application::Configure({Content("g", ""), data.string() + "/", 1080, 1920});
  EXPECT_FALSE(FileSystem::IsDirectory(data));
  // This call creates the missing directories, the parent "nested" included; Configure alone
  // leaves the disk untouched, as the check before it shows.
  EXPECT_EQ(Application::PersistentDataPath(), data.string());
  EXPECT_TRUE(FileSystem::IsDirectory(data));
}

TEST_F(ApplicationTest, PersistentDataPathDefaultsUnderTheDataHome) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer from getenv; after this, `old` just tells
  // whether the variable was set.
  std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", (m_root / "home").c_str(), 1);
  Application::Configure({Content("g", R"({"identifier": "com.x.y"})"), "", 1080, 1920});
  // Must be read before the variable is restored, since the default location depends on it.
  std::string path = Application::PersistentDataPath();
  if (old)
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(path, (m_root / "home" / "ombrix" / "com.x.y").string());
  EXPECT_TRUE(FileSystem::IsDirectory(path));
}

TEST_F(ApplicationTest, QuitSetsTheFlagUntilReset) {
  EXPECT_FALSE(Application::QuitRequested());
  Application::Quit();
  EXPECT_TRUE(Application::QuitRequested());
  Application::Reset();
  EXPECT_FALSE(Application::QuitRequested());
}

// Waits (bounded) for a file that a started program writes.
std::optional<std::string> AwaitFile(const std::filesystem::path& path) {
  // Gives up after 500 waits of 10 ms, about 5 seconds. The closing newline marks a finished file,
  // so an empty or partly written one is not returned.
  for (int i = 0; i < 500; ++i) {
    if (auto text = FileSystem::ReadFile(path); text && !text->empty() && text->back() == '\n') return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::nullopt;
}

TEST_F(ApplicationTest, OpenURLPassesTheAddressAsOneArgumentWithoutAShell) {
  auto script = m_root / "opener.sh";
  auto out = m_root / "args.txt";
  // The script writes the argument count and each argument, all followed by '|', then a newline.
  // It works on a temporary name and renames at the end, so the waiting test never sees a
  // half-written file under the final name.
  FileSystem::WriteFile(script, "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" + out.string() + ".tmp\"\necho >> \"" +
                                    out.string() + ".tmp\"\nmv \"" + out.string() + ".tmp\" \"" + out.string() +
                                    "\"\n");
  ::chmod(script.c_str(), 0755);
  ::setenv("OMBRIX_OPENER", script.c_str(), 1);
  // The space, '&', ';' and "$(...)" all mean something to a shell. Passed as one plain argument
  // they arrive unchanged with a count of 1, and the touch command inside never creates its file.
  const std::string url = "https://example.com/a b?x=1&y=$(touch " + (m_root / "pwned").string() + ");rm -rf /";
  bool started = Application::OpenURL(url);
  ::unsetenv("OMBRIX_OPENER");
  // The variable is already cleared by now, because a failed ASSERT leaves the test at once and
  // would otherwise keep it set for later tests.
  ASSERT_TRUE(started);
  auto args = AwaitFile(out);
  ASSERT_TRUE(args);
  EXPECT_EQ(*args, "1|" + url + "|\n");
  EXPECT_FALSE(FileSystem::IsFile(m_root / "pwned"));
}

TEST_F(ApplicationTest, OpenURLLogsWhenTheOpenerCannotStartOrTheAddressIsEmpty) {
  engine::LogCapture log;
  ::setenv("OMBRIX_OPENER", "ombrix-no-such-opener", 1);
  EXPECT_FALSE(Application::OpenURL("https://example.com"));
  ::unsetenv("OMBRIX_OPENER");
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "cannot start 'ombrix-no-such-opener'"));
  // An empty address is refused with a message of its own, with no opener set in the environment
  // by this test.
  EXPECT_FALSE(Application::OpenURL(""));
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "OpenURL: the address is empty"));
}

}  // namespace

// A quit the game asked for ends that engine's run only; the next engine
// (the next test, the next run of a tool) starts without it.
TEST(ApplicationQuit, EndsOnlyTheEngineItWasAskedIn) {
  {
    // The inner block destroys this engine before the second one is made, so the two never exist
    // together.
    engine::Engine first(engine::EngineConfig{60.0});
    engine::Application::Quit();
    EXPECT_TRUE(first.QuitRequested());
    // Run returns the number of frames it ran; the quit was asked for beforehand, so not one of
    // the 5 happens.
    EXPECT_EQ(first.Run(5), 0);
  }
  engine::Engine second(engine::EngineConfig{60.0});
  EXPECT_FALSE(engine::Application::QuitRequested());
  EXPECT_EQ(second.Run(3), 3);
}
