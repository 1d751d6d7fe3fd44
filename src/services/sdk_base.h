// SDKBase: the platform services as the scripts reach them through
// SDKManager, with the behaviour every implementation starts from. It holds
// the pending result callbacks (one slot per advert kind and one for the
// device information: a new request replaces a callback still pending) and
// the privacy consent state (in memory only).
//
// The defaults: the advert and device-information requests store their
// callback; each `...Finished` / DeviceInfo reply calls the slot's callback
// with the reply text unchanged and empties the slot (a reply to an empty
// slot is dropped); AgreePrivacy keeps the text and tells the privacy
// listener; SendTenjinEvent and OpenMore write their log lines; everything
// else does nothing. AndroidSDK passes the requests on to the device side,
// EditorSDK answers at once.
//
// An error raised by a script callback propagates out of the operation that
// called it; the slot is emptied before the callback runs, so the callback
// may place a new request. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

class SDKBase {
 public:
  // Result of a login. Scripts see SDKBase.LoginCode.
  enum class LoginCode { SUCCESSFUL = 0, FAILED = 1 };

  using StringCallback = std::function<void(const std::string&)>;
  // The code and the text (none for a failed login).
  using LoginCallback = std::function<void(LoginCode, const std::optional<std::string>&)>;

  SDKBase() = default;
  virtual ~SDKBase() = default;
  SDKBase(const SDKBase&) = delete;
  SDKBase& operator=(const SDKBase&) = delete;

  // The stored fields, read and written by the implementations and tests.
  StringCallback privacyCallBack;
  std::optional<std::string> privacyState;  // absent until AgreePrivacy
  StringCallback splashAdCallBack;
  StringCallback rewardVideoAdCallBack;
  StringCallback interstitialAdCallBack;
  StringCallback bannerAdCallBack;
  StringCallback nativeAdCallBack;
  StringCallback deviceInfoCallBack;

  virtual void Init() {}
  // Stores the text as App's device unique identifier.
  virtual void SetDeviceUniqueIdentifier(const std::string& deviceUniqueIdentifier);
  virtual void RequestPermission(const std::string& permission);
  // privacyState becomes msg; then the privacy listener, if set, gets msg.
  virtual void AgreePrivacy(const std::string& msg);
  virtual void DelayOnCreate() {}
  virtual void OnEventObject(const std::string& eventkey, const std::string& eventValue);
  virtual void OnWXLogin(LoginCallback callback);
  virtual void OnAutoWXLogin(const std::string& msg, LoginCallback callback);
  virtual void OnWXLoginBack(const std::optional<std::string>& msg);
  virtual void OnLoginSuccessed(const std::string& msg);
  virtual void RewardVideoAdShow(const std::string& scenario, StringCallback callback);
  virtual void RewardVideoAdShowFinished(const std::string& msg);
  virtual void InterstitialAdShow(const std::string& scenario, StringCallback callback);
  virtual void InterstitialAdShowFinished(const std::string& msg);
  virtual void BannerAdShow(const std::string& layout, StringCallback callback);
  virtual void BannerAdShowFinished(const std::string& msg);
  virtual void BannerAdHide() {}
  virtual void SplashAdShow(StringCallback callback);
  virtual void SplashAdShowFinished(const std::string& msg);
  virtual void NativeAdShow(const std::string& layout, StringCallback callback);
  virtual void NativeAdShowFinished(const std::string& msg);
  virtual void NativeAdHide() {}
  // Logs "开始执行Tenjin事件: " + msg.
  virtual void SendTenjinEvent(const std::string& msg);
  virtual void InstallAPK(const std::string& filePath);
  virtual void RequestAPKInfo() {}
  virtual void GetDeviceInfo(StringCallback callback);
  virtual void DeviceInfo(const std::string& msg);
  virtual void openPersonalPrivacySettingWindow() {}
  virtual void WeChatShareUrl(int scene, const std::string& url, const std::string& title,
                              const std::string& description, const std::string& thumbPath);
  virtual void WeChatShareImage(int scene, const std::string& path, const std::string& thumbPath);
  // Logs "打开更多！！".
  virtual void OpenMore();

  // Stores the privacy listener; when consent has been given (privacyState
  // not empty), calls it at once with "true" (not with the stored text).
  void PrivacyListen(StringCallback callback);

 protected:
  // Calls the slot's callback with msg, emptying the slot first; nothing
  // when it is empty.
  static void Answer(StringCallback& slot, const std::string& msg);
};
