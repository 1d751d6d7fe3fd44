#include "core/app.h"

#include <gtest/gtest.h>

#include "core/util.h"
#include "engine/base/json_file.h"
#include "engine/base/log.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"

namespace {

using engine::LogSeverity;

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override { App::Reset(); }
  void TearDown() override { App::Reset(); }

  // Gives a fresh record on each call, because Init writes into the record it receives and a
  // shared one would carry those changes along.
  static engine::Ref<AppInfo> Record() {
    auto info = engine::MakeRef<AppInfo>();
    info->m_url = "10.0.0.1:9000";
    info->m_assetVersion = "3";
    return info;
  }
};

TEST_F(AppTest, InitForcesBundleModesInTheRecordItself) {
  auto info = Record();
  ASSERT_FALSE(info->m_abMode);
  App::Init(info);
  EXPECT_TRUE(App::abMode());
  EXPECT_TRUE(App::abLua());
  // Init keeps the caller's record and does not work on a copy, so the forced modes show through
  // the caller's reference too.
  EXPECT_TRUE(info->abMode());
  EXPECT_TRUE(info->abLua());
  EXPECT_EQ(App::address(), "10.0.0.1:9000");
  EXPECT_EQ(App::assetVersion(), "3");
  EXPECT_THROW(App::Init(nullptr), std::invalid_argument);
}

TEST_F(AppTest, RecordPropertiesBeforeInitAreAnErrorNamingTheProperty) {
  try {
    App::url();
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "App.url: no launch settings yet (App.Init has not run)");
  }
  // Writing a record property needs the record just as reading does.
  EXPECT_THROW(App::SetAssetVersion("1"), std::logic_error);
  EXPECT_EQ(App::address(), "");  // values outside the record are there from the start
  EXPECT_FALSE(App::nextState().has_value());
  EXPECT_FALSE(App::host().has_value());
}

TEST_F(AppTest, LogEnabledUnlessTheLevelIsNone) {
  using L = App::LogLevel;
  for (L level : {L::Log, L::Warning, L::Assert, L::Exception, L::Error, L::None}) {
    auto info = Record();
    info->m_logLevel = level;
    // Init may be called repeatedly; the latest record replaces the one before.
    App::Init(info);
    EXPECT_EQ(App::logEnabled(), level != L::None) << static_cast<int>(level);
    EXPECT_EQ(App::logLevel(), level);
  }
  App::Init(engine::MakeRef<AppInfo>());  // a new record's level is None
  EXPECT_FALSE(App::logEnabled());
}

TEST_F(AppTest, PlatformValues) {
  EXPECT_EQ(App::version(), App::innerVersion());
  EXPECT_EQ(App::version(), engine::Application::Version());
  EXPECT_EQ(App::productName(), engine::Application::ProductName());
  EXPECT_EQ(App::platformTag(), "Android");
  // Holds only when the tests run on Linux; the platform tag above is "Android" even there.
  EXPECT_EQ(App::platform(), "Linux");
  EXPECT_EQ(App::deviceBrand(), engine::Device::DeviceModel());
  // Compares two readings with each other, so the check does not depend on how the machine is
  // connected.
  EXPECT_EQ(App::dataNetwork(), App::networkState() == 1);
}

TEST_F(AppTest, WritingUrlLeavesAddress) {
  App::Init(Record());
  App::SetUrl("other:1");
  EXPECT_EQ(App::url(), "other:1");
  // The address was taken from the record's url at Init and does not follow later writes to it.
  EXPECT_EQ(App::address(), "10.0.0.1:9000");
}

TEST_F(AppTest, DeviceIdentifierIsCachedAndEveryReadLogs) {
  engine::LogCapture log;
  const std::string platformId = engine::Device::DeviceUniqueIdentifier();
  EXPECT_EQ(App::deviceUniqueIdentifier(), platformId);
  EXPECT_EQ(App::deviceUniqueIdentifier(), platformId);
  // Two reads give two lines, so a cached value does not skip the logging.
  EXPECT_EQ(log.Count(LogSeverity::Info, "设备唯一ID： " + platformId), 2u);
  App::SetDeviceUniqueIdentifier("not checked");
  EXPECT_EQ(App::deviceUniqueIdentifier(), "not checked");
  EXPECT_TRUE(log.Contains(LogSeverity::Info, "设备唯一ID： not checked"));
  // U+3000 is the ideographic space, so blank covers Unicode white space and not just ASCII.
  App::SetDeviceUniqueIdentifier(" \t\u3000");  // blank: fetched again
  EXPECT_EQ(App::deviceUniqueIdentifier(), platformId);
}

TEST_F(AppTest, TokenFallsBackToTheDeviceIdentifierWhenBlank) {
  App::SetDeviceUniqueIdentifier("dev-1");
  EXPECT_EQ(App::token(), "dev-1");
  App::SetToken("abc");
  EXPECT_EQ(App::token(), "abc");
  App::SetToken("   ");
  EXPECT_EQ(App::token(), "dev-1");
  // The token() read just above stored "dev-1", so changing the identifier now no longer reaches
  // the token.
  App::SetDeviceUniqueIdentifier("dev-2");
  EXPECT_EQ(App::token(), "dev-1");  // the fallback was stored as the token
}

TEST_F(AppTest, DeviceIdIsTheHyphenatedIdentifier) {
  App::SetDeviceUniqueIdentifier("0123456789abcdef0123456789abcdef");
  // The 32 digits are cut into groups of 8, 4, 4, 4 and 12.
  EXPECT_EQ(App::deviceId(), "01234567-89ab-cdef-0123-456789abcdef");
}

TEST_F(AppTest, UpdateAppliesTheThreeKeysAsText) {
  App::Init(Record());
  // Keys other than the three known ones are skipped without an error, so an update cannot move
  // the address.
  App::Update(R"({"address": "evil:1", "other": 1})");
  EXPECT_EQ(App::address(), "10.0.0.1:9000");
  EXPECT_EQ(App::assetDir(), "");
  EXPECT_EQ(App::newVersionContent(), "");
  EXPECT_EQ(App::newVersionDownloadUrl(), "");

  // Numbers and booleans are turned into their text: 1.5 becomes "1.5" and true becomes "true".
  App::Update(R"({"assetDir": "v12", "upgradeContent": 1.5, "newVersionDownloadUrl": true})");
  EXPECT_EQ(App::assetDir(), "v12");
  EXPECT_EQ(App::newVersionContent(), "1.5");
  EXPECT_EQ(App::newVersionDownloadUrl(), "true");
  App::Update(R"({"upgradeContent": 42})");
  EXPECT_EQ(App::newVersionContent(), "42");
  EXPECT_EQ(App::assetDir(), "v12");  // absent keys keep their values
}

TEST_F(AppTest, UpdateFailures) {
  // A null value fails at its key; the keys before it stay applied.
  try {
    // Keys are applied in a fixed order, assetDir, upgradeContent, newVersionDownloadUrl, whatever
    // their order in the text. So assetDir, written last here, takes effect, while the download
    // url, written first, is never reached.
    App::Update(R"({"newVersionDownloadUrl": "u", "upgradeContent": null, "assetDir": "d"})");
    FAIL();
  } catch (const engine::JsonError& e) {
    EXPECT_STREQ(e.what(), "App.Update: key \"upgradeContent\" is null");
  }
  EXPECT_EQ(App::assetDir(), "d");
  EXPECT_EQ(App::newVersionContent(), "");
  EXPECT_EQ(App::newVersionDownloadUrl(), "");

  // Not an object, or not JSON: nothing changes.
  for (const char* text : {R"(["assetDir", "x"])", "{\"assetDir\": \"x\"", "", "null"}) {
    SCOPED_TRACE(text);
    // The text is parsed and checked as a whole before any key is applied, so even the unclosed
    // object holding "x" leaves the "d" set above.
    EXPECT_THROW(App::Update(text), engine::JsonError);
    EXPECT_EQ(App::assetDir(), "d");
  }
  try {
    // On the second line the quoted key takes 10 columns, the colon is the 11th and the space the
    // 12th, which puts the stray x at 2:13.
    App::Update("{\n\"assetDir\": x}");
    FAIL();
  } catch (const engine::JsonError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("App.Update:2:13: syntax error", 0), 0u) << e.what();
  }
}

}  // namespace
