#include "core/app_info.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/file_system.h"
#include "engine/base/json_file.h"
#include "support/temp_dir.h"

namespace {

using LogLevel = AppInfo::LogLevel;

engine::Ref<AppInfo> Parse(const std::string& text) {
  // The name is passed twice because syntax errors arise in ParseJson and content errors in
  // FromJson, and both have to say where the text came from.
  return AppInfo::FromJson(engine::ParseJson(text, "launch.json"), "launch.json");
}

TEST(AppInfo, NewRecordDefaults) {
  AppInfo info;
  EXPECT_EQ(info.m_logLevel, LogLevel::None);
  EXPECT_FALSE(info.m_abMode || info.m_abLua || info.m_openGuide || info.m_openUpdate || info.m_debugMode ||
               info.m_checkMode);
  // The joined text is empty only if all five strings are.
  EXPECT_EQ(info.m_productName + info.m_assetVersion + info.m_scriptingDefineSymbols + info.m_url + info.m_channel, "");
}

TEST(AppInfo, ReadsStoredNamesAndKeepsDefaultsForAbsentKeys) {
  // A level may be stored as a number or as a name: 2 counts from Log as 0, through Warning as 1,
  // to Assert.
  auto info = Parse(R"({"m_url": "h:1", "m_openGuide": true, "m_logLevel": 2, "m_channel": "c"})");
  EXPECT_EQ(info->url(), "h:1");
  EXPECT_TRUE(info->openGuide());
  EXPECT_EQ(info->logLevel(), LogLevel::Assert);
  EXPECT_EQ(info->channel(), "c");
  EXPECT_FALSE(info->openUpdate());
  EXPECT_EQ(info->assetVersion(), "");
  EXPECT_EQ(Parse(R"({"m_logLevel": "Exception"})")->logLevel(), LogLevel::Exception);
  EXPECT_EQ(Parse("{}")->logLevel(), LogLevel::None);
}

TEST(AppInfo, TheExampleLaunchFileReads) {
  const char* source = std::getenv("OMBRIX_SOURCE_DIR");
  // Without the source directory the example's path cannot be formed, so the test is skipped, not
  // failed.
  if (!source) GTEST_SKIP() << "OMBRIX_SOURCE_DIR is not set";
  auto info = AppInfo::FromJsonFile(std::string(source) + "/examples/hello/launch.json");
  EXPECT_EQ(info->logLevel(), LogLevel::Log);
  EXPECT_EQ(info->scriptingDefineSymbols(), "HELLO;DEBUG_UI");
}

TEST(AppInfo, ContentErrorsNameTheKey) {
  struct Case {
    const char* text;
    const char* message;
  };
  for (const Case& c : {
           Case{R"({"m_url": 5})", "launch.json: key \"m_url\": expected a string, found an integer"},
           Case{R"({"m_abMode": 1})", "launch.json: key \"m_abMode\": expected true or false, found an integer"},
           Case{R"({"m_logLevel": "none"})",
                "launch.json: key \"m_logLevel\": expected a log level (0-5 or Log, Warning, Assert, Exception, "
                "Error, None), found \"none\""},
           Case{R"({"m_logLevel": 6})",
                "launch.json: key \"m_logLevel\": expected a log level (0-5 or Log, Warning, Assert, Exception, "
                "Error, None), found an integer"},
           Case{R"({"logLevel": 0})", "launch.json: unknown key \"logLevel\""},
           Case{R"([])", "launch.json: expected an object of launch settings, found an array"},
       }) {
    try {
      Parse(c.text);
      ADD_FAILURE() << c.text;
    } catch (const engine::JsonError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(AppInfo, LaunchFileMissingGivesDefaultsMalformedGivesPosition) {
  testing_support::TempDir dir;
  EXPECT_EQ(AppInfo::FromJsonFile(dir / "launch.json")->logLevel(), LogLevel::None);
  engine::FileSystem::WriteFile(dir / "launch.json", "{\n  \"m_url\": \"a\",\n  \"m_channel\" \"b\"\n}");
  try {
    AppInfo::FromJsonFile(dir / "launch.json");
    FAIL();
  } catch (const engine::JsonError& e) {
    EXPECT_EQ(std::string(e.what()).rfind((dir / "launch.json").string() + ":3:17: syntax error", 0), 0u) << e.what();
  }
}

}  // namespace
