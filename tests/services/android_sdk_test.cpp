// The platform services with a device side (tools/device_side.py): what each
// request sends, as the device side receives it, and how the replies come
// back to the scripts.
#include "services/android_sdk.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/app.h"
#include "engine/base/log.h"
#include "engine/lua/lua_state.h"
#include "engine/platform/application.h"
#include "engine/platform/device_bridge.h"
#include "engine/scene/engine.h"
#include "services/sdk_manager.h"
#include "services/services_lua.h"
#include "support/lua_chunk.h"
#include "support/temp_dir.h"

namespace {

using engine::DeviceBridge;
using engine::LogSeverity;
using namespace std::chrono_literals;

std::string SourceDir() {
  const char* src = std::getenv("OMBRIX_SOURCE_DIR");
  return src ? src : ".";
}

class AndroidSDKTest : public ::testing::Test {
 protected:
  AndroidSDKTest() { services::BindServices(lua); }
  ~AndroidSDKTest() override { App::Reset(); }

  // Starts the device side with the replies given (and no others), then
  // makes the manager, which then speaks to it.
  void StartDevice(const std::vector<std::string>& replies) {
    std::vector<std::string> command = {"python3", SourceDir() + "/tools/device_side.py", "--no-defaults", "--quiet",
                                        "--log",   (dir / "calls.jsonl").string()};
    for (const std::string& r : replies) command.insert(command.end(), {"--reply", r});
    ASSERT_TRUE(DeviceBridge::Current().Start(command));
    SDKManager::InstanceSDK();
    ASSERT_NE(dynamic_cast<AndroidSDK*>(SDKManager::instance()->sdk()), nullptr);
  }

  void Run(std::string_view source) { test_support::RunChunk(lua, source); }
  bool True(const std::string& expression) {
    return lua.DoString("return " + expression).at(0).AsBoolean().value_or(false);
  }
  std::string Text(const std::string& expression) {
    return std::string(lua.DoString("return " + expression).at(0).AsString().value_or("?"));
  }
  // Frames until the expression holds, at most ten seconds.
  void FramesUntil(const std::string& expression) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!True(expression)) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "waited for " << expression;
      DeviceBridge::Current().WaitForOutput(10ms);
      eng.RunFrame();
    }
  }
  std::vector<std::string> Calls() {
    std::ifstream in(dir / "calls.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  testing_support::TempDir dir;
  engine::lua::LuaState lua;
  engine::LogCapture log;
  engine::Engine eng{engine::EngineConfig{60.0}};
};

TEST_F(AndroidSDKTest, EveryRequestSendsItsMethodAndArgument) {
  engine::Application::Configure({SourceDir() + "/examples/hello", "", 1080, 1920});
  StartDevice({R"(Done=[{"member":"DeviceInfo","argument":"all sent"}])"});
  const std::pair<const char*, const char*> cases[] = {
      {"DelayOnCreate()", R"({"method":"DelayOnCreate"})"},
      {"RequestPermission('android.permission.CAMERA')",
       R"({"method":"RequestPermission","argument":"android.permission.CAMERA"})"},
      {"OnEventObject('level', 'ignored')", R"({"method":"MobOnEventObj","argument":"level"})"},
      {"OnWXLogin(nil)", R"({"method":"OnWXLogin","argument":""})"},
      {"OnAutoWXLogin('earlier', nil)", R"({"method":"OnWXLogin","argument":"earlier"})"},
      {"LoginSuccessed('id \"7\"')",
       R"({"method":"OnLoginSuccess","argument":"{\"provider\":\"wx\",\"ID\":\"id \\\"7\\\"\"}"})"},
      {"RewardVideoAdShow('level_end', nil)", R"({"method":"RewardVideoAdShow","argument":"level_end"})"},
      {"InterstitialAdShow('menu', nil)", R"({"method":"InterstitialAdShow","argument":"menu"})"},
      {"BannerAdShow('bottom', nil)", R"({"method":"BannerAdShow","argument":"bottom"})"},
      {"BannerAdHide()", R"({"method":"BannerAdHide"})"},
      {"SplashAdShow(nil)", R"({"method":"SplashAdShow"})"},
      {"NativeAdShow('feed', nil)", R"({"method":"NativeAdShow","argument":"feed"})"},
      {"NativeAdHide()", R"({"method":"NativeAdHide"})"},
      {"SendTenjinEvent('purchase')", R"({"method":"onTouchTenjinEvent","argument":"purchase"})"},
      {"InstallAPK('/data/update.apk')", R"({"method":"InstallAPK","argument":"/data/update.apk"})"},
      {"GetDeviceInfo(nil)", R"({"method":"GetDeviceInfo"})"},
      {"openPersonalPrivacySettingWindow()", R"({"method":"openPersonalPrivacySettingWindow"})"},
      {"WeChatShareUrl(1, 'https://x.test/a?b=1', 'T', 'D', 'thumb.png')",
       R"({"method":"WeChatShareUrl","argument":"{\"scene\":1,\"url\":\"https://x.test/a?b=1\",\"title\":\"T\",\"description\":\"D\",\"thumb\":\"thumb.png\"}"})"},
      {"WeChatShareImage(0, 'shot.png', 'small.png')",
       R"({"method":"WeChatShareImage","argument":"{\"scene\":0,\"path\":\"shot.png\",\"thumb\":\"small.png\"}"})"},
      {"OpenMore()", R"({"method":"OpenMore"})"},
      // Replies and the privacy listener send nothing.
      {"AgreePrivacy('true')", nullptr},
      {"PrivacyListen(nil)", nullptr},
      {"SetDeviceUniqueIdentifier('d-1')", nullptr},
      {"RewardVideoAdShowFinished('{}')", nullptr},
      {"DeviceInfo('x')", nullptr},
  };
  std::vector<std::string> expected;
  for (const auto& [call, line] : cases) {
    Run(std::string("SDKManager.instance:") + call);
    if (line) expected.push_back(line);
  }
  // Not reachable from the manager; the implementation sends the identifier.
  SDKManager::instance()->sdk()->RequestAPKInfo();
  expected.push_back(R"({"method":"RequestAPKInfo","argument":"{\"identifier\":\"com.ombrix.hello\"}"})");
  Run("SDKManager.instance:GetDeviceInfo(function(info) sent = info end)");
  DeviceBridge::Current().Call("Done");
  expected.push_back(R"({"method":"GetDeviceInfo"})");
  expected.push_back(R"({"method":"Done"})");
  FramesUntil("sent == 'all sent'");
  EXPECT_EQ(Calls(), expected);
  // Tenjin's log line stays; OpenMore on a device writes none.
  EXPECT_TRUE(log.Contains(LogSeverity::Info, "开始执行Tenjin事件: purchase"));
  EXPECT_FALSE(log.Contains(LogSeverity::Info, "打开更多"));
  engine::Application::Reset();
}

TEST_F(AndroidSDKTest, LoginRepliesBecomeALoginCodeAndTheCallbackStays) {
  StartDevice(
      {R"(OnWXLogin=[{"member":"WXLoginBack","argument":"wx-code-1"},{"member":"WXLoginBack","argument":"  "}])"});
  Run(R"(
    logins = {}
    SDKManager.instance:OnWXLogin(function(code, text) logins[#logins + 1] = code .. ":" .. tostring(text) end)
  )");
  FramesUntil("#logins == 2");
  // A script may deliver the reply itself; nil counts as blank.
  Run(R"(SDKManager.instance:WXLoginBack(nil) SDKManager.instance:WXLoginBack(" token "))");
  EXPECT_TRUE(True(R"(table.concat(logins, ",") == "0:wx-code-1,1:nil,1:nil,0: token ")"));
  EXPECT_TRUE(log.Contains(LogSeverity::Info, "OnWXLoginBack: wx-code-1"));
}

TEST_F(AndroidSDKTest, AdvertRepliesReachThePendingCallbackUnchangedOnALaterFrame) {
  const std::string result = R"({\"status\":true,\"adInfo\":\"{\\\"publisher_revenue\\\":0}\"})";
  StartDevice(
      {R"(RewardVideoAdShow=[{"member":"RewardVideoAdShowFinished","argument":")" + result + R"("}])",
       R"(GetDeviceInfo=[{"member":"DeviceInfo","argument":"model=test"},{"member":"QuitAPP","argument":"bye"}])"});
  Run(R"(
    trace = {}
    local mgr = SDKManager.instance
    mgr:RewardVideoAdShow("first", function(r) trace[#trace + 1] = "first " .. r end)
    mgr:RewardVideoAdShow("second", function(r) trace[#trace + 1] = "second " .. r end)
    trace[#trace + 1] = "requested"
  )");
  FramesUntil("#trace == 2");
  // Both requests were answered; only the newer callback was waiting, and
  // the second reply found its slot empty.
  for (int i = 0; i < 3; ++i) {
    DeviceBridge::Current().WaitForOutput(50ms);
    eng.RunFrame();
  }
  EXPECT_EQ(Text("table.concat(trace, '|')"),
            R"(requested|second {"status":true,"adInfo":"{\"publisher_revenue\":0}"})");
  Run(R"(SDKManager.instance:GetDeviceInfo(function(info) trace[#trace + 1] = info end))");
  FramesUntil("#trace == 3");
  EXPECT_TRUE(True(R"(trace[3] == "model=test")"));
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!engine::Application::QuitRequested() && std::chrono::steady_clock::now() < deadline) {
    DeviceBridge::Current().WaitForOutput(10ms);
    eng.RunFrame();
  }
  EXPECT_TRUE(engine::Application::QuitRequested());
  engine::Application::Reset();
}

TEST_F(AndroidSDKTest, AScriptErrorInOneReplyLeavesTheNextOne) {
  StartDevice({R"(SplashAdShow=[{"member":"SplashAdShowFinished","argument":"a"}])",
               R"(BannerAdShow=[{"member":"BannerAdShowFinished","argument":"b"}])"});
  Run(R"(
    SDKManager.instance:SplashAdShow(function(r) error("splash callback failed") end)
    SDKManager.instance:BannerAdShow("top", function(r) banner = r end)
  )");
  FramesUntil("banner == 'b'");
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "splash callback failed"));
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "stack traceback"));
}

TEST_F(AndroidSDKTest, WithoutARunningDeviceSideRequestsAreDroppedWithAWarning) {
  EXPECT_FALSE(DeviceBridge::Current().Start({(dir / "no-such-device").string()}));
  SDKManager::InstanceSDK();
  ASSERT_NE(dynamic_cast<AndroidSDK*>(SDKManager::instance()->sdk()), nullptr);
  Run(R"(
    SDKManager.instance:OnWXLogin(function() called = true end)
    SDKManager.instance:GetDeviceInfo(function() called = true end)
  )");
  eng.RunFrame();
  EXPECT_FALSE(True("called == true"));
  EXPECT_EQ(log.Count(LogSeverity::Error, "could not start"), 1u);
  EXPECT_EQ(log.Count(LogSeverity::Warning, "dropped: the device side is not running"), 2u);
}

}  // namespace
