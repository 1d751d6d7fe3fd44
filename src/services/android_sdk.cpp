#include "services/android_sdk.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "core/util.h"
#include "engine/base/log.h"
#include "engine/platform/application.h"
#include "engine/platform/device_bridge.h"

namespace {

// A JSON argument: compact, keys in the order given, bytes that are not
// UTF-8 written as U+FFFD.
std::string JsonArgument(const nlohmann::ordered_json& object) {
  return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

void AndroidSDK::Send(std::string_view method, const std::optional<std::string>& argument) {
  if (engine::DeviceBridge* bridge = engine::DeviceBridge::Requested()) {
    bridge->Call(method, argument);
    return;
  }
  engine::Log::Warning("device side: call " + std::string(method) + " dropped: no device side was started");
}

void AndroidSDK::DelayOnCreate() { Send("DelayOnCreate"); }
void AndroidSDK::RequestPermission(const std::string& permission) { Send("RequestPermission", permission); }
void AndroidSDK::OnEventObject(const std::string& eventkey, const std::string&) { Send("MobOnEventObj", eventkey); }

void AndroidSDK::OnWXLogin(LoginCallback callback) {
  m_loginCallback = std::move(callback);
  Send("OnWXLogin", std::string());
}

void AndroidSDK::OnAutoWXLogin(const std::string& msg, LoginCallback callback) {
  m_loginCallback = std::move(callback);
  Send("OnWXLogin", msg);
}

void AndroidSDK::OnWXLoginBack(const std::optional<std::string>& msg) {
  engine::Log::Info("OnWXLoginBack: " + msg.value_or(""));
  if (!m_loginCallback) return;
  // A copy: the callback may log in again, which replaces the stored one.
  const LoginCallback callback = m_loginCallback;
  if (!msg || Framework::IsBlank(*msg))
    callback(LoginCode::FAILED, std::nullopt);
  else
    callback(LoginCode::SUCCESSFUL, msg);
}

void AndroidSDK::OnLoginSuccessed(const std::string& msg) {
  Send("OnLoginSuccess", JsonArgument({{"provider", "wx"}, {"ID", msg}}));
}

void AndroidSDK::RewardVideoAdShow(const std::string& scenario, StringCallback callback) {
  SDKBase::RewardVideoAdShow(scenario, std::move(callback));
  Send("RewardVideoAdShow", scenario);
}

void AndroidSDK::InterstitialAdShow(const std::string& scenario, StringCallback callback) {
  SDKBase::InterstitialAdShow(scenario, std::move(callback));
  Send("InterstitialAdShow", scenario);
}

void AndroidSDK::BannerAdShow(const std::string& layout, StringCallback callback) {
  SDKBase::BannerAdShow(layout, std::move(callback));
  Send("BannerAdShow", layout);
}

void AndroidSDK::BannerAdHide() { Send("BannerAdHide"); }

void AndroidSDK::SplashAdShow(StringCallback callback) {
  SDKBase::SplashAdShow(std::move(callback));
  Send("SplashAdShow");
}

void AndroidSDK::NativeAdShow(const std::string& layout, StringCallback callback) {
  SDKBase::NativeAdShow(layout, std::move(callback));
  Send("NativeAdShow", layout);
}

void AndroidSDK::NativeAdHide() { Send("NativeAdHide"); }

void AndroidSDK::SendTenjinEvent(const std::string& msg) {
  SDKBase::SendTenjinEvent(msg);
  Send("onTouchTenjinEvent", msg);
}

void AndroidSDK::InstallAPK(const std::string& filePath) { Send("InstallAPK", filePath); }

void AndroidSDK::RequestAPKInfo() {
  Send("RequestAPKInfo", JsonArgument({{"identifier", engine::Application::Identifier()}}));
}

void AndroidSDK::GetDeviceInfo(StringCallback callback) {
  SDKBase::GetDeviceInfo(std::move(callback));
  Send("GetDeviceInfo");
}

void AndroidSDK::openPersonalPrivacySettingWindow() { Send("openPersonalPrivacySettingWindow"); }

void AndroidSDK::WeChatShareUrl(int scene, const std::string& url, const std::string& title,
                                const std::string& description, const std::string& thumbPath) {
  Send("WeChatShareUrl",
       JsonArgument(
           {{"scene", scene}, {"url", url}, {"title", title}, {"description", description}, {"thumb", thumbPath}}));
}

void AndroidSDK::WeChatShareImage(int scene, const std::string& path, const std::string& thumbPath) {
  Send("WeChatShareImage", JsonArgument({{"scene", scene}, {"path", path}, {"thumb", thumbPath}}));
}

void AndroidSDK::OpenMore() { Send("OpenMore"); }
