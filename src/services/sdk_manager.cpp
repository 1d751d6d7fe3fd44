#include "services/sdk_manager.h"

#include <stdexcept>
#include <utility>

#include "engine/platform/application.h"
#include "engine/platform/device_bridge.h"
#include "engine/scene/field.h"
#include "services/android_sdk.h"
#include "services/editor_sdk.h"

// The reply members are the only ones the device side can reach.
OMBRIX_DEFINE_TYPE(SDKManager, "SDKManager") {
  t.Message("SetDeviceUniqueIdentifier", &SDKManager::SetDeviceUniqueIdentifier);
  t.Message("WXLoginBack", &SDKManager::WXLoginBack);
  t.Message("AgreePrivacy", &SDKManager::AgreePrivacy);
  t.Message("RewardVideoAdShowFinished", &SDKManager::RewardVideoAdShowFinished);
  t.Message("InterstitialAdShowFinished", &SDKManager::InterstitialAdShowFinished);
  t.Message("BannerAdShowFinished", &SDKManager::BannerAdShowFinished);
  t.Message("SplashAdShowFinished", &SDKManager::SplashAdShowFinished);
  t.Message("NativeAdShowFinished", &SDKManager::NativeAdShowFinished);
  t.Message("QuitAPP", &SDKManager::QuitAPP);
  t.Message("DeviceInfo", &SDKManager::DeviceInfo);
}

void SDKManager::InstanceSDK() {
  if (!hasInstance()) instance();
}

void SDKManager::Create() {
  ComponentSingleton::Create();
  Init();
}

void SDKManager::Init() {
  if (engine::DeviceBridge::Requested())
    m_sdk = std::make_unique<AndroidSDK>();
  else
    m_sdk = std::make_unique<EditorSDK>();
  m_sdk->Init();
}

SDKBase& SDKManager::Sdk() {
  if (!m_sdk) throw std::logic_error("SDKManager: the platform services are not initialised");
  return *m_sdk;
}

void SDKManager::SetDeviceUniqueIdentifier(const std::string& deviceUniqueIdentifier) {
  Sdk().SetDeviceUniqueIdentifier(deviceUniqueIdentifier);
}
void SDKManager::OnEventObject(const std::string& eventkey, const std::string& eventValue) {
  Sdk().OnEventObject(eventkey, eventValue);
}
void SDKManager::OnWXLogin(LoginCallback callback) { Sdk().OnWXLogin(std::move(callback)); }
void SDKManager::OnAutoWXLogin(const std::string& msg, LoginCallback callback) {
  Sdk().OnAutoWXLogin(msg, std::move(callback));
}
void SDKManager::WXLoginBack(const std::string& msg) { Sdk().OnWXLoginBack(msg); }
void SDKManager::LoginSuccessed(const std::string& msg) { Sdk().OnLoginSuccessed(msg); }
void SDKManager::PrivacyListen(StringCallback callback) { Sdk().PrivacyListen(std::move(callback)); }
void SDKManager::AgreePrivacy(const std::string& msg) { Sdk().AgreePrivacy(msg); }
void SDKManager::DelayOnCreate() { Sdk().DelayOnCreate(); }
void SDKManager::RequestPermission(const std::string& permission) { Sdk().RequestPermission(permission); }
void SDKManager::RewardVideoAdShow(const std::string& scenario, StringCallback callback) {
  Sdk().RewardVideoAdShow(scenario, std::move(callback));
}
void SDKManager::RewardVideoAdShowFinished(const std::string& msg) { Sdk().RewardVideoAdShowFinished(msg); }
void SDKManager::InterstitialAdShow(const std::string& scenario, StringCallback callback) {
  Sdk().InterstitialAdShow(scenario, std::move(callback));
}
void SDKManager::InterstitialAdShowFinished(const std::string& msg) { Sdk().InterstitialAdShowFinished(msg); }
void SDKManager::BannerAdShow(const std::string& layout, StringCallback callback) {
  Sdk().BannerAdShow(layout, std::move(callback));
}
void SDKManager::BannerAdShowFinished(const std::string& msg) { Sdk().BannerAdShowFinished(msg); }
void SDKManager::BannerAdHide() { Sdk().BannerAdHide(); }
void SDKManager::SplashAdShow(StringCallback callback) { Sdk().SplashAdShow(std::move(callback)); }
void SDKManager::SplashAdShowFinished(const std::string& msg) { Sdk().SplashAdShowFinished(msg); }
void SDKManager::NativeAdShow(const std::string& layout, StringCallback callback) {
  Sdk().NativeAdShow(layout, std::move(callback));
}
void SDKManager::NativeAdShowFinished(const std::string& msg) { Sdk().NativeAdShowFinished(msg); }
void SDKManager::NativeAdHide() { Sdk().NativeAdHide(); }
void SDKManager::SendTenjinEvent(const std::string& msg) { Sdk().SendTenjinEvent(msg); }
void SDKManager::InstallAPK(const std::string& filePath) { Sdk().InstallAPK(filePath); }
void SDKManager::QuitAPP(const std::string&) { engine::Application::Quit(); }
void SDKManager::GetDeviceInfo(StringCallback callback) { Sdk().GetDeviceInfo(std::move(callback)); }
void SDKManager::openPersonalPrivacySettingWindow() { Sdk().openPersonalPrivacySettingWindow(); }
void SDKManager::DeviceInfo(const std::string& msg) { Sdk().DeviceInfo(msg); }
void SDKManager::Quit() { engine::Application::Quit(); }
void SDKManager::WeChatShareUrl(int scene, const std::string& url, const std::string& title,
                                const std::string& description, const std::string& thumbPath) {
  Sdk().WeChatShareUrl(scene, url, title, description, thumbPath);
}
void SDKManager::WeChatShareImage(int scene, const std::string& path, const std::string& thumbPath) {
  Sdk().WeChatShareImage(scene, path, thumbPath);
}
void SDKManager::OpenMore() { Sdk().OpenMore(); }
