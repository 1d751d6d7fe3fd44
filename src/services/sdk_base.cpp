#include "services/sdk_base.h"

#include <utility>

#include "core/app.h"
#include "engine/base/log.h"

void SDKBase::SetDeviceUniqueIdentifier(const std::string& deviceUniqueIdentifier) {
  App::SetDeviceUniqueIdentifier(deviceUniqueIdentifier);
}

void SDKBase::RequestPermission(const std::string&) {}

void SDKBase::AgreePrivacy(const std::string& msg) {
  privacyState = msg;
  if (privacyCallBack) privacyCallBack(msg);
}

void SDKBase::OnEventObject(const std::string&, const std::string&) {}
void SDKBase::OnWXLogin(LoginCallback) {}
void SDKBase::OnAutoWXLogin(const std::string&, LoginCallback) {}
void SDKBase::OnWXLoginBack(const std::optional<std::string>&) {}
void SDKBase::OnLoginSuccessed(const std::string&) {}

void SDKBase::Answer(StringCallback& slot, const std::string& msg) {
  if (!slot) return;
  const StringCallback callback = std::exchange(slot, nullptr);
  callback(msg);
}

void SDKBase::RewardVideoAdShow(const std::string&, StringCallback callback) {
  rewardVideoAdCallBack = std::move(callback);
}
void SDKBase::RewardVideoAdShowFinished(const std::string& msg) { Answer(rewardVideoAdCallBack, msg); }

void SDKBase::InterstitialAdShow(const std::string&, StringCallback callback) {
  interstitialAdCallBack = std::move(callback);
}
void SDKBase::InterstitialAdShowFinished(const std::string& msg) { Answer(interstitialAdCallBack, msg); }

void SDKBase::BannerAdShow(const std::string&, StringCallback callback) { bannerAdCallBack = std::move(callback); }
void SDKBase::BannerAdShowFinished(const std::string& msg) { Answer(bannerAdCallBack, msg); }

void SDKBase::SplashAdShow(StringCallback callback) { splashAdCallBack = std::move(callback); }
void SDKBase::SplashAdShowFinished(const std::string& msg) { Answer(splashAdCallBack, msg); }

void SDKBase::NativeAdShow(const std::string&, StringCallback callback) { nativeAdCallBack = std::move(callback); }
void SDKBase::NativeAdShowFinished(const std::string& msg) { Answer(nativeAdCallBack, msg); }

void SDKBase::SendTenjinEvent(const std::string& msg) { engine::Log::Info("开始执行Tenjin事件: " + msg); }

void SDKBase::InstallAPK(const std::string&) {}

void SDKBase::GetDeviceInfo(StringCallback callback) { deviceInfoCallBack = std::move(callback); }
void SDKBase::DeviceInfo(const std::string& msg) { Answer(deviceInfoCallBack, msg); }

void SDKBase::WeChatShareUrl(int, const std::string&, const std::string&, const std::string&, const std::string&) {}
void SDKBase::WeChatShareImage(int, const std::string&, const std::string&) {}

void SDKBase::OpenMore() { engine::Log::Info("打开更多！！"); }

void SDKBase::PrivacyListen(StringCallback callback) {
  privacyCallBack = std::move(callback);
  if (privacyState && !privacyState->empty() && privacyCallBack) privacyCallBack("true");
}
