// EditorSDK: the platform services simulated, for running without a device
// side. Logins succeed at once; every advert request is answered at once,
// inside the request, with a fixed successful result through its
// `...Finished` operation (so the callback has run and its slot is empty
// when the request returns). Everything else keeps the SDKBase defaults:
// GetDeviceInfo keeps its callback and is never answered.
//
// The results are compact JSON objects: "status" true and "adInfo" a string
// holding JSON text, "{}" for the splash and banner adverts and
// "{\"publisher_revenue\":0}" for the others.
#pragma once

#include <string>

#include "services/sdk_base.h"

class EditorSDK : public SDKBase {
 public:
  // The result texts.
  static const std::string g_splashResult;        // {"status":true,"adInfo":"{}"}
  static const std::string g_bannerResult;        // the same
  static const std::string g_rewardVideoResult;   // {"status":true,"adInfo":"{\"publisher_revenue\":0}"}
  static const std::string g_interstitialResult;  // the same
  static const std::string g_nativeResult;        // the same

  // Keeps the callback, then calls it with SUCCESSFUL and the empty text.
  void OnWXLogin(LoginCallback callback) override;
  // Calls the callback, when given, with SUCCESSFUL and msg.
  void OnAutoWXLogin(const std::string& msg, LoginCallback callback) override;
  void SplashAdShow(StringCallback callback) override;
  void RewardVideoAdShow(const std::string& scenario, StringCallback callback) override;
  void InterstitialAdShow(const std::string& scenario, StringCallback callback) override;
  void NativeAdShow(const std::string& layout, StringCallback callback) override;
  void BannerAdShow(const std::string& layout, StringCallback callback) override;

  const LoginCallback& loginCallback() const { return m_loginCallback; }

 private:
  LoginCallback m_loginCallback;
};
