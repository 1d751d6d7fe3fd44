#include "services/editor_sdk.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace {

// {"status":true,"adInfo":<adInfo as a JSON string>}
std::string AdResult(const std::string& adInfo) {
  return nlohmann::ordered_json{{"status", true}, {"adInfo", adInfo}}.dump();
}

}  // namespace

const std::string EditorSDK::g_splashResult = AdResult("{}");
const std::string EditorSDK::g_bannerResult = AdResult("{}");
const std::string EditorSDK::g_rewardVideoResult = AdResult(R"({"publisher_revenue":0})");
const std::string EditorSDK::g_interstitialResult = AdResult(R"({"publisher_revenue":0})");
const std::string EditorSDK::g_nativeResult = AdResult(R"({"publisher_revenue":0})");

void EditorSDK::OnWXLogin(LoginCallback callback) {
  m_loginCallback = std::move(callback);
  if (m_loginCallback) {
    const LoginCallback login = m_loginCallback;
    login(LoginCode::SUCCESSFUL, std::string());
  }
}

void EditorSDK::OnAutoWXLogin(const std::string& msg, LoginCallback callback) {
  if (callback) callback(LoginCode::SUCCESSFUL, msg);
}

void EditorSDK::SplashAdShow(StringCallback callback) {
  SDKBase::SplashAdShow(std::move(callback));
  SplashAdShowFinished(g_splashResult);
}

void EditorSDK::RewardVideoAdShow(const std::string& scenario, StringCallback callback) {
  SDKBase::RewardVideoAdShow(scenario, std::move(callback));
  RewardVideoAdShowFinished(g_rewardVideoResult);
}

void EditorSDK::InterstitialAdShow(const std::string& scenario, StringCallback callback) {
  SDKBase::InterstitialAdShow(scenario, std::move(callback));
  InterstitialAdShowFinished(g_interstitialResult);
}

void EditorSDK::NativeAdShow(const std::string& layout, StringCallback callback) {
  SDKBase::NativeAdShow(layout, std::move(callback));
  NativeAdShowFinished(g_nativeResult);
}

void EditorSDK::BannerAdShow(const std::string& layout, StringCallback callback) {
  SDKBase::BannerAdShow(layout, std::move(callback));
  BannerAdShowFinished(g_bannerResult);
}
