// The platform service manager as scripts use it, with the simulation
// (no device side): the SDKBase defaults and EditorSDK's immediate answers.
#include "services/sdk_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "core/app.h"
#include "core/launch.h"
#include "engine/base/log.h"
#include "engine/lua/lua_error.h"
#include "engine/lua/lua_state.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "services/editor_sdk.h"
#include "services/services_lua.h"
#include "support/lua_chunk.h"

namespace {

using engine::LogSeverity;

// Member order matters here. The constructor body runs once lua, log and eng exist, so the
// services are bound into a live Lua state and the manager is made under a live engine. On
// teardown App::Reset() runs first, then eng goes before log and lua.
class SDKManagerTest : public ::testing::Test {
 protected:
  SDKManagerTest() {
    services::BindServices(lua);
    SDKManager::InstanceSDK();
  }
  ~SDKManagerTest() override { App::Reset(); }

  void Run(std::string_view source) { test_support::RunChunk(lua, source); }
  // Evaluates a Lua expression through tostring, so a nil result reads "nil" and a boolean "true"
  // or "false"; "?" stands for a result that gives no string. Unlike Run, it does not catch a Lua
  // error, which leaves through the calling test.
  std::string Text(const std::string& expression) {
    return std::string(lua.DoString("return tostring(" + expression + ")").at(0).AsString().value_or("?"));
  }

  engine::lua::LuaState lua;  // outlives the engine, whose manager holds script callbacks
  engine::LogCapture log;
  engine::Engine eng{engine::EngineConfig{60.0}};
};

TEST_F(SDKManagerTest, TheStartUpMakesOnePersistentManagerWithTheSimulation) {
  const engine::Ref<SDKManager> manager = SDKManager::instance();
  // The fixture's constructor has already called InstanceSDK, so this is the second call, and it
  // must leave the first manager in place.
  SDKManager::InstanceSDK();
  EXPECT_EQ(SDKManager::instance(), manager);
  engine::Ref<engine::SceneObject> holder = engine::SceneObject::Find("SDKManager");
  ASSERT_TRUE(holder);
  EXPECT_TRUE(holder->IsPersistent());
  EXPECT_EQ(holder->GetComponent<SDKManager>(), manager);
  EXPECT_NE(dynamic_cast<EditorSDK*>(manager->sdk()), nullptr);
  EXPECT_EQ(Text("SDKManager.instance == SDKManager.instance"), "true");
  // Both codes are checked in one string: 0 joined to 1 gives "01", so swapping the two values
  // would give "10" and fail.
  EXPECT_EQ(Text("SDKBase.LoginCode.SUCCESSFUL .. SDKBase.LoginCode.FAILED"), "01");
}

// The "returned" entry is written after the first request comes back, so finding "reward=..."
// before it in the trace proves that the callback ran inside the call and not on a later frame.
// The second reward request shows that the slot can be used again at once.
TEST_F(SDKManagerTest, SimulatedAdvertsAnswerInsideTheRequestWithFixedResults) {
  Run(R"(
    local mgr = SDKManager.instance
    trace = {}
    local function note(kind) return function(result) trace[#trace + 1] = kind .. "=" .. result end end
    mgr:RewardVideoAdShow("level_end", note("reward"))
    trace[#trace + 1] = "returned"
    mgr:RewardVideoAdShow("again", note("reward2"))
    mgr:InterstitialAdShow("menu", note("interstitial"))
    mgr:NativeAdShow("bottom", note("native"))
    mgr:SplashAdShow(note("splash"))
    mgr:BannerAdShow("top", note("banner"))
    -- Answered at once, so nothing is left for a late reply.
    mgr:RewardVideoAdShowFinished("late")
    trace = table.concat(trace, "\n")
  )");
  // The adInfo value is itself JSON text packed in a string, so its inner quotes are escaped; the
  // raw literals keep those backslashes as they stand. Reward, interstitial and native answers
  // carry a revenue of 0, while splash and banner answers carry an empty object.
  const std::string revenue = R"({"status":true,"adInfo":"{\"publisher_revenue\":0}"})";
  const std::string plain = R"({"status":true,"adInfo":"{}"})";
  EXPECT_EQ(Text("trace"), "reward=" + revenue + "\nreturned\nreward2=" + revenue + "\ninterstitial=" + revenue +
                               "\nnative=" + revenue + "\nsplash=" + plain + "\nbanner=" + plain);
}

TEST_F(SDKManagerTest, SimulatedLoginsSucceedAtOnceAndDeviceInfoWaitsForever) {
  Run(R"(
    local mgr = SDKManager.instance
    trace = {}
    mgr:OnWXLogin(function(code, text) trace[#trace + 1] = "login " .. code .. " [" .. tostring(text) .. "]" end)
    mgr:OnAutoWXLogin("token-7", function(code, text) trace[#trace + 1] = "auto " .. code .. " " .. text end)
    mgr:OnAutoWXLogin("no callback")
    mgr:GetDeviceInfo(function(info) trace[#trace + 1] = "info " .. info end)
  )");
  // Device information has no simulated answer, so several frames are run to show that none turns
  // up later either. The trace must still hold just the two logins.
  for (int i = 0; i < 5; ++i) eng.RunFrame();
  // The brackets make the empty login text visible: a nil would have read "[nil]". The automatic
  // login hands its token back as the text, and the request without a callback must neither fail
  // nor add an entry.
  EXPECT_EQ(Text("table.concat(trace, ',')"), "login 0 [],auto 0 token-7");
  // A reply member called by a script answers it, once.
  Run(R"(SDKManager.instance:DeviceInfo("phone") SDKManager.instance:DeviceInfo("again"))");
  // The first DeviceInfo call empties the slot, so "again" finds no callback and leaves no trace.
  EXPECT_EQ(Text("table.concat(trace, ',')"), "login 0 [],auto 0 token-7,info phone");
}

TEST_F(SDKManagerTest, APendingSlotKeepsOnlyTheNewestCallbackAndEmptiesOnItsReply) {
  SDKBase& sdk = *SDKManager::instance()->sdk();
  // The SDKBase defaults, which EditorSDK keeps for device information.
  std::string trace;
  sdk.GetDeviceInfo([&](const std::string& msg) { trace += "first:" + msg + " "; });
  sdk.GetDeviceInfo([&](const std::string& msg) {
    trace += "second:" + msg + " ";
    // Asking again from inside the callback keeps the new request.
    sdk.GetDeviceInfo([&](const std::string& next) { trace += "third:" + next + " "; });
  });
  // The second request replaced the first, so "a" goes to the second callback, which stores the
  // third while it runs. "b" then reaches the third, and "c" finds the slot empty. This works only
  // if the slot is emptied before its callback is called; clearing it afterwards would throw the
  // third request away.
  SDKManager::instance()->DeviceInfo("a");
  SDKManager::instance()->DeviceInfo("b");
  SDKManager::instance()->DeviceInfo("c");
  EXPECT_EQ(trace, "second:a third:b ");
}

TEST_F(SDKManagerTest, PrivacyConsentReachesTheListener) {
  struct Case {
    const char* name;
    const char* script;
    const char* expected;
  };
  const Case cases[] = {
      // Stored, not called, until consent comes; then called with its text.
      {"listen first", R"(mgr:PrivacyListen(note) mgr:AgreePrivacy("yes"))", "1:yes"},
      // Consent given before: called at once with "true", not the text.
      {"consent first", R"(mgr:AgreePrivacy("later") mgr:PrivacyListen(note))", "1:true"},
      // Empty consent is not consent for a later listener, but is passed on.
      {"empty consent", R"(mgr:AgreePrivacy("") mgr:PrivacyListen(note) mgr:AgreePrivacy(""))", "1:"},
      {"listener cleared", R"(mgr:PrivacyListen(note) mgr:PrivacyListen(nil) mgr:AgreePrivacy("x"))", "0:"},
  };
  for (const Case& c : cases) {
    // The cases share one manager, so the consent and the listener left by the case before are
    // cleared here. Without this, the consent stored by "listen first" would answer the listener
    // of the next case early.
    SDKBase& sdk = *SDKManager::instance()->sdk();
    sdk.privacyState.reset();
    sdk.privacyCallBack = nullptr;
    // The names are Lua globals because Text reads heard from a separate chunk, where a local
    // would be out of reach. The case's own script is appended to this setup and runs in the same
    // chunk.
    Run(std::string(R"(
      mgr = SDKManager.instance
      heard = {}
      note = function(msg) heard[#heard + 1] = msg end
    )") +
        c.script);
    // The count in front tells one call with an empty text, "1:", from no call at all, "0:".
    // Joining the entries alone would give an empty string for both.
    EXPECT_EQ(Text("#heard .. ':' .. table.concat(heard, ',')"), c.expected) << c.name;
  }
  // The last case gave its consent "x" with the listener cleared, so the text must be stored even
  // when nobody hears it.
  EXPECT_EQ(SDKManager::instance()->sdk()->privacyState.value_or("absent"), "x");
}

TEST_F(SDKManagerTest, RepliesOfTheDeviceAndTheLogLinesOfTheDefaults) {
  // Run turns a Lua error into a test failure, so the calls whose effect is not checked below must
  // still be callable from a script without raising one.
  Run(R"(
    local mgr = SDKManager.instance
    mgr:SetDeviceUniqueIdentifier("device-42")
    mgr:SendTenjinEvent("level_up")
    mgr:OpenMore()
    mgr:LoginSuccessed("id-1")
    mgr:WeChatShareUrl(1, "u", "t", "d", "p")
  )");
  EXPECT_EQ(App::deviceUniqueIdentifier(), "device-42");
  EXPECT_TRUE(log.Contains(LogSeverity::Info, "开始执行Tenjin事件: level_up"));
  EXPECT_TRUE(log.Contains(LogSeverity::Info, "打开更多！！"));
  // The simulation sends nothing anywhere.
  EXPECT_EQ(log.Count(LogSeverity::Warning, "device side"), 0u);
}

TEST_F(SDKManagerTest, QuitAPPEndsTheApplicationWhateverItsText) {
  for (const char* member : {"QuitAPP('')", "QuitAPP('anything')", "Quit()"}) {
    Run(std::string("SDKManager.instance:") + member);
    EXPECT_TRUE(engine::Application::QuitRequested()) << member;
    // The quit request stays set until it is reset, so without this the next member would pass on
    // the request left by the one before.
    engine::Application::Reset();
  }
}

TEST_F(SDKManagerTest, AScriptErrorInACallbackReachesTheCaller) {
  // Calls DoString directly, because Run would catch the LuaError and report it as a failure
  // before EXPECT_THROW could see it.
  EXPECT_THROW(lua.DoString(R"(SDKManager.instance:RewardVideoAdShow("x", function() error("callback failed") end))"),
               engine::lua::LuaError);
  // The slot was emptied before the callback ran.
  EXPECT_FALSE(SDKManager::instance()->sdk()->rewardVideoAdCallBack);
}

}  // namespace
