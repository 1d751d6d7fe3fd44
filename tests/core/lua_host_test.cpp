/*
 * Runs the Lua host against small Main scripts and checks the contract between them. Main runs
 * once while the host is being created, before the host is registered. After that, engine frames
 * and pause messages call the functions Main defined, and C++ requests such as GetScript go the
 * same way. Modules and settings must therefore be in place before Host() is called. The scripts
 * leave their observations in globals, which the tests read back through Global().
 */
#include "core/lua_host.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_bundle.h"
#include "engine/lua/lua_error.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "script_api/script_content.h"

namespace {

using engine::LogSeverity;
using engine::lua::LuaValue;

// A Main that defines the whole contract and records what it receives.
constexpr const char* g_fullMain = R"(
  calls = {}
  local function note(text) calls[#calls + 1] = text end
  hasInstanceDuringMain = Lua.hasInstance
  function Start()
    note("Start")
    initFinishInStart = Lua.instance.initFinish
  end
  function Update(realtime, frame, delta, unscaled)
    note("Update")
    lastUpdate = {realtime, frame, delta, unscaled}
  end
  function LateUpdate() note("LateUpdate") end
  function FixedUpdate() note("FixedUpdate") end
  function OnApplicationPause(paused) note(paused and "pause" or "resume") end
  function Destroy() note("Destroy") end
  function GetScript(name)
    scriptAsked = name
    if name == "ui.login.LoginView" then return {name = name} end
    return "not a table"
  end
  function GetLanguage(id)
    if id == 1 then return "你好" end
    return 42
  end
  function PlaySound(name) sounds = (sounds or 0) + 1; lastSound = name end
)";

class LuaHostTest : public testing_support::ScriptContent {};

TEST_F(LuaHostTest, MainRunsWithDefineSymbolsAndTheHostUnregistered) {
  // The empty entry between the two semicolons is skipped without a warning. A dotted entry
  // becomes nested tables, so that Deep.Name reads as true.
  record->m_scriptingDefineSymbols = "A;B;;Deep.Name";
  AddModule("Main", std::string(g_fullMain) + "symbolsAtRun = (A == true and B == true and Deep.Name == true)");
  engine::Ref<Lua> host = Host();
  EXPECT_EQ(Global("symbolsAtRun"), LuaValue(true));
  // Main saw no instance because the host is registered after its creation step returns.
  EXPECT_EQ(Global("hasInstanceDuringMain"), LuaValue(false));
  EXPECT_EQ(host->GameObject()->Name(), "Lua");
  EXPECT_TRUE(host->GameObject()->IsPersistent());
  EXPECT_FALSE(log.Contains(LogSeverity::Info, "单例 Lua"));
  EXPECT_FALSE(log.Contains(LogSeverity::Warning, "scriptingDefineSymbols"));
  EXPECT_FALSE(host->mainFailed());
  EXPECT_EQ(host->mainError(), "");
  // The script's bundle was released once its bytes were read.
  EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(LuaHostTest, LifecycleReachesTheScript) {
  AddModule("Main", g_fullMain);
  engine::Ref<Lua> host = Host();
  EXPECT_FALSE(host->initFinish());
  Frames(2);
  EXPECT_TRUE(host->initFinish());
  // Start still saw initFinish as false and it is true after the frames, so the flag is set once
  // Start has returned.
  EXPECT_EQ(Global("initFinishInStart"), LuaValue(false));

  const engine::lua::LuaTable calls = Global("calls").AsTable();
  ASSERT_GE(calls.Length(), 3);
  EXPECT_EQ(calls.RawGet(1), LuaValue("Start"));
  const engine::lua::LuaTable update = Global("lastUpdate").AsTable();
  EXPECT_DOUBLE_EQ(*update.RawGet(1).AsNumber(), engine::Time::RealtimeSinceStartup());
  // Two frames have run, so the values recorded are those of the second Update, with frame number
  // 2 and a delta of 1/60 s.
  EXPECT_EQ(update.RawGet(2), LuaValue(2));
  EXPECT_DOUBLE_EQ(*update.RawGet(3).AsNumber(), 1.0 / 60);
  EXPECT_DOUBLE_EQ(*update.RawGet(4).AsNumber(), 1.0 / 60);

  eng->SendApplicationPause(true);
  eng->SendApplicationPause(false);
  // No frame runs after the two pause messages, so they reached the script at once and are the
  // last two entries.
  const auto names = Global("calls").AsTable().ToArray();
  EXPECT_EQ(names[names.size() - 2], LuaValue("pause"));
  EXPECT_EQ(names.back(), LuaValue("resume"));
  for (const char* each : {"LateUpdate", "FixedUpdate"})
    EXPECT_NE(std::find(names.begin(), names.end(), LuaValue(each)), names.end()) << each;
}

// The tick needs strictly more than one second since the last one, counted from 0 at first. At
// frame 60 exactly 1.0 s has passed, so it comes at frame 61. Frame 121 is again exactly one
// second later, so the next tick falls on frame 122.
TEST_F(LuaHostTest, MaintenanceTickAfterOneSecondThenAtMostOncePerSecond) {
  AddModule("Main", g_fullMain);
  engine::Ref<Lua> host = Host();
  Frames(60);  // real time 1.0 at frame 60: not yet more than a second
  EXPECT_EQ(host->lastTickTime(), 0);
  Frames(1);
  EXPECT_DOUBLE_EQ(host->lastTickTime(), 61.0 / 60);
  Frames(60);  // frame 121: exactly one second later
  EXPECT_DOUBLE_EQ(host->lastTickTime(), 61.0 / 60);
  Frames(1);
  EXPECT_DOUBLE_EQ(host->lastTickTime(), 122.0 / 60);
}

TEST_F(LuaHostTest, RequestsToTheScript) {
  AddModule("Main", g_fullMain);
  engine::Ref<Lua> host = Host();

  // Slashes in the path become dots before the script is asked, so Main compares against
  // "ui.login.LoginView".
  const engine::lua::LuaTable view = host->GetScript("ui/login/LoginView");
  ASSERT_TRUE(view.IsValid());
  EXPECT_EQ(view.Get("name"), LuaValue("ui.login.LoginView"));
  // Main answers this name with a string. What is not a table comes back as an invalid table, so
  // callers test IsValid() instead of catching an error.
  EXPECT_FALSE(host->GetScript("ui/other").IsValid());
  EXPECT_EQ(Global("scriptAsked"), LuaValue("ui.other"));

  EXPECT_EQ(host->GetLanguage(1), "你好");
  EXPECT_EQ(host->GetLanguage(2), std::nullopt);  // a number is no text

  for (const char* blank : {"", "   ", "\t\n"}) host->PlaySound(blank);
  // The script's counter was never created, so blank names are dropped before they reach Main.
  EXPECT_TRUE(Global("sounds").IsNil());
  host->PlaySound("click");
  EXPECT_EQ(Global("lastSound"), LuaValue("click"));

  // The same through the binding.
  const auto results = host->State()->DoString(
      "local t = Lua.instance:GetScript('ui/login/LoginView'); Lua.instance:PlaySound(nil)"
      " return t.name, Lua.instance:GetLanguage(1), Lua.instance.Global == _G, Lua.instance:NewTable()");
  // The chunk also passed nil to PlaySound. Had that raised an error, the script would not have
  // got as far as returning these results.
  EXPECT_EQ(results[0], LuaValue("ui.login.LoginView"));
  EXPECT_EQ(results[1], LuaValue("你好"));
  EXPECT_EQ(results[2], LuaValue(true));
  EXPECT_EQ(results[3].GetKind(), LuaValue::Kind::Table);
}

TEST_F(LuaHostTest, ModulesByDottedNameAndMissingModules) {
  AddModule("Main", std::string(g_fullMain) + R"(
    local view = require('ui.main.View')
    viewName, viewPath = view.name, view.path
    missingOk, missingError = pcall(require, 'ui.absent')
  )");
  // The loader passes a module its dotted name and its path with slashes, and the module hands
  // both back for checking.
  AddModule("ui.main.View", "local name, path = ... return {name = name, path = path}");
  // Has to come before Host(), because Main already requires the second module during its first
  // run.
  InstallMapping();
  Host();
  EXPECT_EQ(Global("viewName"), LuaValue("ui.main.View"));
  EXPECT_EQ(Global("viewPath"), LuaValue("ui/main/View"));
  EXPECT_EQ(Global("missingOk"), LuaValue(false));
  const std::string message(*Global("missingError").AsString());
  EXPECT_NE(message.find("module 'ui.absent' not found"), std::string::npos) << message;

  // The loader as scripts see it.
  const auto results = Lua::instance()->State()->DoString("return Lua.instance:Loader('ui.main.View')");
  // The loader returns two values, the module's source text first and its path second.
  EXPECT_EQ(results[1], LuaValue("ui/main/View"));
  EXPECT_NE(std::string(*results[0].AsString()).find("return {name = name"), std::string::npos);
}

TEST_F(LuaHostTest, MainWithoutTheContractLogsEachMissingFunctionOnce) {
  AddModule("Main", "x = 1");
  engine::Ref<Lua> host = Host();

  // Update is missing in all three frames and GetScript is asked twice below, yet each name is
  // logged a single time, so a faulty Main does not flood the log.
  Frames(3);
  // A missing Start does not keep the host from finishing its initialization.
  EXPECT_TRUE(host->initFinish());
  EXPECT_FALSE(host->GetScript("ui/a").IsValid());
  EXPECT_FALSE(host->GetScript("ui/b").IsValid());
  host->PlaySound("x");
  for (const char* name : {"Start", "Update", "LateUpdate", "FixedUpdate", "GetScript", "PlaySound"})
    EXPECT_EQ(log.Count(LogSeverity::Error, std::string("Main does not define ") + name), 1u) << name;
  // No pause message is sent in this test, so nothing asked for that function.
  EXPECT_FALSE(log.Contains(LogSeverity::Error, "does not define OnApplicationPause"));
}

TEST_F(LuaHostTest, MainAskingForTheHostDuringItsFirstRunGetsNoSecondHost) {
  // The host is not registered yet at this point, so Main gets a different, short-lived object. A
  // request to it yields nil instead of making Main fail.
  AddModule("Main", std::string(g_fullMain) + "early = Lua.instance; earlyScript = early:GetScript('ui/x')");
  engine::Ref<Lua> host = Host();
  EXPECT_EQ(log.Count(LogSeverity::Error, "Lua.instance was used while Main runs for the first time"), 1u);
  EXPECT_TRUE(Global("earlyScript").IsNil());
  Frames(1);
  EXPECT_TRUE(host.IsAlive());
  EXPECT_EQ(Lua::instance(), host);
  EXPECT_FALSE(Global("early").AsObject().IsAlive());  // removed at the end of the frame
  // The real host's script still starts normally after the stray object is gone.
  EXPECT_EQ(Global("calls").AsTable().RawGet(1), LuaValue("Start"));
}

TEST_F(LuaHostTest, MainThatCannotBeLoaded) {
  // Creation still returns a host. The failure is kept in mainFailed() and mainError() rather than
  // thrown.
  engine::Ref<Lua> host = Host();  // no bundle at all
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "module 'Main' not found"));
  EXPECT_TRUE(host->mainFailed());
  EXPECT_NE(host->mainError().find("module 'Main' not found"), std::string::npos) << host->mainError();
  Frames(2);
  // Frames after a failed load do not call into the script, so the log shows the cause and no
  // follow-up lines about missing functions.
  EXPECT_FALSE(log.Contains(LogSeverity::Error, "does not define"));
}

TEST_F(LuaHostTest, ScriptErrorInUpdateIsLoggedAndTheNextFrameRuns) {
  // Appended after the full script, so this Update replaces the one defined there. It fails in its
  // first call and works in the second.
  AddModule("Main", std::string(g_fullMain) + R"(
    frames = 0
    function Update() frames = frames + 1; if frames == 1 then error("bad frame") end end
  )");
  Host();
  Frames(2);
  EXPECT_EQ(Global("frames"), LuaValue(2));
  ASSERT_EQ(log.Count(LogSeverity::Error, "bad frame"), 1u);
  for (const auto& line : log.Lines()) {
    if (line.text.find("bad frame") != std::string::npos) {
      // The logged line carries the module name as the place of the error, together with the Lua
      // stack.
      EXPECT_NE(line.text.find("Main:"), std::string::npos) << line.text;
      EXPECT_NE(line.text.find("stack traceback:"), std::string::npos) << line.text;
    }
  }
}

TEST_F(LuaHostTest, ScriptEndsTheHostFromItsOwnUpdate) {
  // The script ends its own host in the middle of a call. Closing the Lua state right there would
  // pull it away from under the running function, so the statement after the call checks that the
  // state is still usable.
  AddModule("Main", std::string(g_fullMain) + R"(
    function Update() Lua.instance:OnStopAndDestroy(); stillRunning = true end
  )");
  engine::Ref<Lua> host = Host();
  // Taken now because the host component is dead after the next frame, while the table is still
  // needed to look into the state.
  engine::lua::LuaTable global = host->Global();
  Frames(1);
  EXPECT_FALSE(host.IsAlive());
  EXPECT_EQ(global.RawGet("stillRunning"), LuaValue(true));  // the state outlived the script's call
  // Main's Destroy function was called as part of the shutdown and is the last call noted.
  EXPECT_EQ(global.RawGet("calls").AsTable().ToArray().back(), LuaValue("Destroy"));
  Frames(1);  // by now the state is closed
  // A table kept beyond the closing of its state throws when it is used, instead of reaching into
  // freed memory.
  EXPECT_THROW(global.RawGet("calls"), std::logic_error);
  EXPECT_FALSE(Lua::hasInstance());
}

}  // namespace
