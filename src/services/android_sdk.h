// AndroidSDK: the platform services of a device. Each request becomes a call
// of the device side's method of the same name (the engine's device bridge,
// engine/platform/device_bridge.h), with no argument or one string; the JSON
// arguments are compact objects with their keys in a fixed order. The
// replies come back through SDKManager's reply members: the login result
// here (OnWXLoginBack), the others through the SDKBase defaults.
//
// Without a running device side a call is dropped with a warning (the
// bridge says so); nothing waits for the device side.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "services/sdk_base.h"

class AndroidSDK : public SDKBase {
 public:
  void DelayOnCreate() override;
  void RequestPermission(const std::string& permission) override;
  // Sends eventkey only.
  void OnEventObject(const std::string& eventkey, const std::string& eventValue) override;
  // Keeps the callback (it stays for later replies) and sends "OnWXLogin"
  // with the empty text.
  void OnWXLogin(LoginCallback callback) override;
  // Keeps the callback and sends "OnWXLogin" with msg.
  void OnAutoWXLogin(const std::string& msg, LoginCallback callback) override;
  // Logs "OnWXLoginBack: " + msg; then the login callback, when set, gets
  // FAILED and no text for a blank msg, SUCCESSFUL and msg otherwise.
  void OnWXLoginBack(const std::optional<std::string>& msg) override;
  // Sends "OnLoginSuccess" with {"provider":"wx","ID":msg}.
  void OnLoginSuccessed(const std::string& msg) override;
  void RewardVideoAdShow(const std::string& scenario, StringCallback callback) override;
  void InterstitialAdShow(const std::string& scenario, StringCallback callback) override;
  void BannerAdShow(const std::string& layout, StringCallback callback) override;
  void BannerAdHide() override;
  void SplashAdShow(StringCallback callback) override;
  void NativeAdShow(const std::string& layout, StringCallback callback) override;
  void NativeAdHide() override;
  // Logs as SDKBase does, then sends "onTouchTenjinEvent".
  void SendTenjinEvent(const std::string& msg) override;
  void InstallAPK(const std::string& filePath) override;
  // Sends {"identifier": the application's identifier}.
  void RequestAPKInfo() override;
  void GetDeviceInfo(StringCallback callback) override;
  void openPersonalPrivacySettingWindow() override;
  // {"scene":n,"url","title","description","thumb"}.
  void WeChatShareUrl(int scene, const std::string& url, const std::string& title, const std::string& description,
                      const std::string& thumbPath) override;
  // {"scene":n,"path","thumb"}.
  void WeChatShareImage(int scene, const std::string& path, const std::string& thumbPath) override;
  // Sends "OpenMore", without a log line.
  void OpenMore() override;

  const LoginCallback& loginCallback() const { return m_loginCallback; }

 private:
  static void Send(std::string_view method, const std::optional<std::string>& argument = std::nullopt);

  LoginCallback m_loginCallback;
};
