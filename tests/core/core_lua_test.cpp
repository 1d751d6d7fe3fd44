// The application core as scripts see it.
#include "core/core_lua.h"

#include <gtest/gtest.h>

#include "core/app.h"
#include "core/component_singleton_lua.h"
#include "core/debugger.h"
#include "core/util.h"
#include "engine/base/log.h"
#include "engine/lua/lua_error.h"
#include "engine/lua/lua_state.h"
#include "engine/platform/preferences.h"
#include "engine/scene/engine.h"
#include "support/lua_chunk.h"
#include "support/temp_dir.h"

namespace {

class Registry : public Framework::Singleton::ComponentSingleton<Registry> {
  OMBRIX_COMPONENT(Registry, engine::Behaviour)
};
OMBRIX_DEFINE_TYPE(Registry, "Framework.Test.Registry") {}

// A singleton without a scene object, in contrast to Registry. It lets the binding of both kinds
// be tested side by side.
class Clock : public Framework::Singleton::Singleton<Clock> {
 public:
  static constexpr std::string_view g_typeName = "Clock";
  int ticks = 0;
};

class CoreLuaTest : public ::testing::Test {
 protected:
  // Preferences are opened in this test's own temporary directory, so keys stored by one test
  // cannot turn up in another.
  CoreLuaTest() {
    engine::Preferences::Open(dir.Path());
    core::BindCore(lua);
  }
  // App, Debugger, the preferences and the log switch are shared by the whole process and have to
  // be put back for the next test. This body runs before the members are destroyed, so the
  // preferences are closed while their directory object still exists.
  ~CoreLuaTest() override {
    engine::Preferences::Close();
    App::Reset();
    Framework::Debugger::Reset();
    engine::Log::SetEnabled(true);
  }
  // Runs a chunk; a failed Lua assert fails the test with its message.
  void Run(std::string_view source) { test_support::RunChunk(lua, source); }

  testing_support::TempDir dir;
  engine::LogCapture log;
  engine::lua::LuaState lua;
};

// The address is taken from the url at Init, so a later change of App.url leaves it alone, and so
// does an "address" entry passed to Update. Init also turns the two bundle modes on in the
// script's own info record. In Update the number 3 arrives as the text "3", and JSON that is not
// an object raises an error. A token of blanks reads back as the device identifier.
TEST_F(CoreLuaTest, AppSettingsFromScripts) {
  Run(R"(
    local info = AppInfo.New()
    info.url = "10.1.1.1:7000"
    info.logLevel = "Warning"
    assert(info.abMode == false)
    App.Init(info)
    assert(App.abMode and App.abLua and info.abMode and info.abLua)
    assert(App.address == "10.1.1.1:7000")
    App.url = "elsewhere"
    assert(App.url == "elsewhere" and App.address == "10.1.1.1:7000")
    assert(App.logEnabled and App.logLevel == Framework.Debugger.LogLevel.Warning)
    assert(App.version == App.innerVersion)
    assert(App.platformTag == "Android" and App.platform ~= "Android")

    App.Update('{"address": "x"}')
    assert(App.address == "10.1.1.1:7000" and App.assetDir == "")
    App.Update('{"assetDir": "v2", "upgradeContent": 3}')
    assert(App.assetDir == "v2" and App.newVersionContent == "3")
    local ok, err = pcall(App.Update, "[1, 2]")
    assert(not ok and tostring(err):find("object"), tostring(err))

    App.token = "   "
    assert(App.token == App.deviceUniqueIdentifier)
    App.token = "abc"
    assert(App.token == "abc")
    assert(App.host == nil)
    App.host, App.port = "game.example", 9500
    assert(App.host == "game.example" and App.port == 9500)
  )");
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Info, "设备唯一ID： "));
}

// Start and GetLogLevel take a name as well as a number. Starting with None turns the log off,
// starting with "Error" turns it on again, and type numbers without a level of their own, such as
// 99, map to None.
TEST_F(CoreLuaTest, DebuggerLevelsAndSwitch) {
  Run(R"(
    local D = Framework.Debugger
    D.Start(D.LogLevel.None)
    assert(D.logEnabled == false and D.logLevel == 5)
    D.Start("Error")
    assert(D.logEnabled and D.logLevel == D.LogLevel.Error)
    assert(D.GetLogLevel(D.LogType.Warning) == D.LogLevel.Warning and D.GetLogLevel("Exception") == D.LogLevel.Exception)
    assert(D.GetLogLevel(5) == D.LogLevel.None and D.GetLogLevel(99) == D.LogLevel.None)
    D.instance:LogFormat(3, nil, "ignored {0}", "x")
    D.logHandler = D.instance
    assert(rawequal(D.logHandler, D.instance))
    D.logEnabled = false
  )");
  // The script's last statement cleared D.logEnabled. That reaches the engine's own log switch,
  // which the fixture's destructor turns on again.
  EXPECT_FALSE(engine::Log::Enabled());
}

// The sample bytes 0, 127 and 255 become 255, 128 and 0, which is 255 minus the byte. The digest
// of an empty text is an empty text rather than the MD5 of no data, and an unreadable path also
// gives an empty text. A deleted key falls back to the default passed in, here -1.
TEST_F(CoreLuaTest, UtilFromScripts) {
  Run(R"(
    local U = Framework.Util
    local b = U.SimpleEncrypt({0, 127, 255})
    assert(b[1] == 255 and b[2] == 128 and b[3] == 0)
    assert(U.SimpleDecrypt(U.SimpleEncrypt("héllo")) == "héllo")
    assert(U.GetTextMD5("") == "" and U.GetTextMD5("abc") == "900150983cd24fb0d6963f7d28e17f72")
    assert(U.GetBool("flag", true) == true)
    U.SetBool("flag", false)
    assert(U.GetBool("flag", true) == false)
    U.SetString("name", "kelvo"); U.SetInt("n", 7); U.SetFloat("f", 0.5)
    assert(U.GetString("name", "") == "kelvo" and U.GetInt("n", 0) == 7 and U.GetFloat("f", 0) == 0.5)
    U.DeleteKey("n")
    assert(U.GetInt("n", -1) == -1)
    U.Save()
    assert(#U.Get32Random() == 32 and not U.Get32Random():find("-"))
    assert(U.GetStringBuilder({}) == "" and U.GetStringBuilder({"a", "b", "c"}) == "abc")
    assert(math.type(U.Now()) == "integer" and U.Now() > 1700000000)
    local d = U.DateNow()
    assert(d.year >= 2024 and d.month >= 1 and d.month <= 12)
    assert(U.GetMD5("/no/such/file") == "")
  )");
  // Stored under the digest of the key, never the key itself.
  EXPECT_EQ(engine::Preferences::GetString(Framework::Util::GetTextMD5("name")), "kelvo");
  EXPECT_FALSE(engine::Preferences::HasKey("name"));
}

// WriteAllBytes creates the missing directories a/b on the way, while WriteAllText refuses a path
// that has no directory part. GetMD5 treats a string as a path and a table as the bytes
// themselves, which lets the script compare a file with its content. Leaving out GetInt's default
// raises an error that names the function.
TEST_F(CoreLuaTest, FileWritingAndErrorsReachScripts) {
  // The chunk is a fixed literal, so the directory, known only at run time, reaches it as a
  // global.
  lua.Global().RawSet("dir", engine::lua::LuaValue(dir.Path().string()));
  Run(R"(
    local U = Framework.Util
    U.WriteAllBytes(dir .. "/a/b/raw.bin", "\0\1\2")
    assert(U.GetMD5(dir .. "/a/b/raw.bin") == U.GetMD5({0, 1, 2}))
    U.WriteAllText(dir .. "/t.txt", "text")
    local ok, err = pcall(U.WriteAllText, "no-directory.txt", "x")
    assert(not ok, "a path without a directory part fails")
    ok, err = pcall(U.GetInt, "k")
    assert(not ok and tostring(err):find("GetInt"), tostring(err))
  )");
}

TEST_F(CoreLuaTest, SingletonsAreReachedThroughInstance) {
  // The fixture has no engine of its own, and R.instance makes a component in a scene. As a local
  // it is gone before the fixture's Lua state is destroyed.
  engine::Engine eng{engine::EngineConfig{60.0}};
  engine::lua::ClassBinding<Registry> registry(lua, "Framework.Test.Registry");
  core::BindComponentSingletonStatics(registry).Register();
  engine::lua::ClassBinding<Clock> clock(lua, "Framework.Test.Clock");
  core::BindSingletonStatics(clock).Property("ticks", [](const Clock& c) { return c.ticks; }).Register();
  // Set from C++ before the script runs, so reading 4 there shows that scripts reach this same
  // object.
  Clock::instance().ticks = 4;
  Run(R"(
    local R = Framework.Test.Registry
    assert(R.hasInstance == false)
    local r = R.instance
    assert(R.hasInstance and rawequal(r, R.instance))
    assert(Framework.Test.Clock.instance.ticks == 4)
  )");
  // This must come before the call to instance() below, which would make the object itself and
  // hide a script that had failed to do so.
  ASSERT_TRUE(Registry::hasInstance());
  // The object is named after the last part of the type name "Framework.Test.Registry".
  EXPECT_EQ(Registry::instance()->GameObject()->Name(), "Registry");
}

}  // namespace
