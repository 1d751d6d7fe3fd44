// SDKManager: the scripts' one door to the platform services, a component
// singleton on the persistent scene object "SDKManager". It owns one
// implementation and forwards every request to it: AndroidSDK when the run
// has a device side (`ombrix run --device CMD`), otherwise the simulation
// EditorSDK. The choice is made once, when the component is created.
//
// The reply members (the five `...Finished`, WXLoginBack, DeviceInfo,
// AgreePrivacy, SetDeviceUniqueIdentifier, QuitAPP) take one string; they are
// the component's message receivers, so the device side reaches them by
// object and member name (and only them), and scripts may call them too.
// QuitAPP and Quit end the application after the current frame.
//
// Main thread only: the replies call script functions.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/component_singleton.h"
#include "services/sdk_base.h"

class SDKManager : public Framework::Singleton::ComponentSingleton<SDKManager> {
  OMBRIX_COMPONENT(SDKManager, engine::Behaviour)

 public:
  using StringCallback = SDKBase::StringCallback;
  using LoginCallback = SDKBase::LoginCallback;

  // Called once by the start-up: makes the manager when there is none.
  static void InstanceSDK();

  // Creates the implementation and runs its Init (the creation step does).
  void Init();
  // The implementation; null only before Init.
  SDKBase* sdk() const { return m_sdk.get(); }

  void SetDeviceUniqueIdentifier(const std::string& deviceUniqueIdentifier);
  void OnEventObject(const std::string& eventkey, const std::string& eventValue);
  void OnWXLogin(LoginCallback callback);
  void OnAutoWXLogin(const std::string& msg, LoginCallback callback);
  void WXLoginBack(const std::string& msg);
  void LoginSuccessed(const std::string& msg);
  void PrivacyListen(StringCallback callback);
  void AgreePrivacy(const std::string& msg);
  void DelayOnCreate();
  void RequestPermission(const std::string& permission);
  void RewardVideoAdShow(const std::string& scenario, StringCallback callback);
  void RewardVideoAdShowFinished(const std::string& msg);
  void InterstitialAdShow(const std::string& scenario, StringCallback callback);
  void InterstitialAdShowFinished(const std::string& msg);
  void BannerAdShow(const std::string& layout, StringCallback callback);
  void BannerAdShowFinished(const std::string& msg);
  void BannerAdHide();
  void SplashAdShow(StringCallback callback);
  void SplashAdShowFinished(const std::string& msg);
  void NativeAdShow(const std::string& layout, StringCallback callback);
  void NativeAdShowFinished(const std::string& msg);
  void NativeAdHide();
  void SendTenjinEvent(const std::string& msg);
  void InstallAPK(const std::string& filePath);
  // Ends the application; msg is ignored.
  void QuitAPP(const std::string& msg);
  void GetDeviceInfo(StringCallback callback);
  void openPersonalPrivacySettingWindow();
  void DeviceInfo(const std::string& msg);
  // Ends the application (as LuaHelper.Quit does).
  void Quit();
  void WeChatShareUrl(int scene, const std::string& url, const std::string& title, const std::string& description,
                      const std::string& thumbPath);
  void WeChatShareImage(int scene, const std::string& path, const std::string& thumbPath);
  void OpenMore();

 protected:
  // The singleton's creation step, then Init.
  void Create() override;

 private:
  SDKBase& Sdk();

  std::unique_ptr<SDKBase> m_sdk;
};
