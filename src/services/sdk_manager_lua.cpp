#include <optional>
#include <string>

#include "core/component_singleton_lua.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/lua_callback.h"
#include "services/sdk_manager.h"
#include "services/services_lua.h"

namespace services {

using engine::lua::ClassBinding;
using engine::lua::LuaCallback;
using engine::lua::ToHostCallback;

namespace {

using TextCallback = LuaCallback<void(std::string)>;
using LoginCallback = LuaCallback<void(SDKBase::LoginCode, std::optional<std::string>)>;

SDKBase::StringCallback Text(TextCallback callback) { return ToHostCallback(std::move(callback)); }
SDKBase::LoginCallback Login(LoginCallback callback) { return ToHostCallback(std::move(callback)); }

}  // namespace

void BindSDKManager(engine::lua::LuaState& state) {
  /// @lua class SDKManager
  /// The platform services: login, adverts, sharing, attribution events,
  /// package installation, device information and privacy consent. One
  /// manager (SDKManager.instance) forwards every request to the device side
  /// when the run has one (`ombrix run --device CMD`), otherwise to the
  /// simulation, which answers logins and adverts at once, inside the
  /// request. The device side's answers arrive at the start of a later frame
  /// through the reply members (the `...Finished` ones, WXLoginBack,
  /// DeviceInfo, AgreePrivacy, SetDeviceUniqueIdentifier, QuitAPP), which
  /// scripts may call too. Each advert kind and the device information keep
  /// one pending callback: a new request replaces one still waiting, and a
  /// reply with nothing waiting is dropped. Callbacks get the reply text
  /// unchanged (for adverts a JSON text such as
  /// {"status":true,"adInfo":"{\"publisher_revenue\":0}"}).
  auto binding = ClassBinding<SDKManager>(state, "SDKManager");
  core::BindComponentSingletonStatics(binding);
  binding
      /// @lua SDKManager.InstanceSDK()
      /// Makes the manager when there is none (the start-up does).
      .StaticMethod("InstanceSDK", &SDKManager::InstanceSDK)
      /// @lua SDKManager:SetDeviceUniqueIdentifier(deviceUniqueIdentifier: string)
      /// Reply member: stores the text as App.deviceUniqueIdentifier.
      .Method("SetDeviceUniqueIdentifier", &SDKManager::SetDeviceUniqueIdentifier)
      /// @lua SDKManager:OnEventObject(eventkey: string, eventValue: string)
      /// An analytics event; the device side gets the key only.
      .Method("OnEventObject", &SDKManager::OnEventObject)
      /// @lua SDKManager:OnWXLogin(callback: function(code: integer, text: string|nil)|nil)
      /// Asks for a login. The callback (SDKBase.LoginCode and the result
      /// text, nil for a failed login) stays for later login replies.
      .Method("OnWXLogin", [](SDKManager& self, LoginCallback callback) { self.OnWXLogin(Login(std::move(callback))); })
      /// @lua SDKManager:OnAutoWXLogin(msg: string, callback: function(code: integer, text: string|nil)|nil)
      /// Logs in again with the text of an earlier login.
      .Method("OnAutoWXLogin", [](SDKManager& self, const std::string& msg,
                                  LoginCallback callback) { self.OnAutoWXLogin(msg, Login(std::move(callback))); })
      /// @lua SDKManager:WXLoginBack(msg: string|nil)
      /// Reply member: the login result text; blank text is a failed login.
      .Method("WXLoginBack",
              [](SDKManager& self, const std::optional<std::string>& msg) {
                if (SDKBase* sdk = self.sdk()) sdk->OnWXLoginBack(msg);
              })
      /// @lua SDKManager:LoginSuccessed(msg: string)
      /// Tells the device side that the game's own login with this id succeeded.
      .Method("LoginSuccessed", &SDKManager::LoginSuccessed)
      /// @lua SDKManager:PrivacyListen(callback: function(msg: string)|nil)
      /// Sets the privacy-consent listener; when consent was given already
      /// it is called at once with "true".
      .Method("PrivacyListen",
              [](SDKManager& self, TextCallback callback) { self.PrivacyListen(Text(std::move(callback))); })
      /// @lua SDKManager:AgreePrivacy(msg: string)
      /// Reply member: the consent text, kept in memory and passed to the listener.
      .Method("AgreePrivacy", &SDKManager::AgreePrivacy)
      /// @lua SDKManager:DelayOnCreate()
      .Method("DelayOnCreate", &SDKManager::DelayOnCreate)
      /// @lua SDKManager:RequestPermission(permission: string)
      .Method("RequestPermission", &SDKManager::RequestPermission)
      /// @lua SDKManager:RewardVideoAdShow(scenario: string, callback: function(result: string)|nil)
      /// Shows a rewarded video; the callback gets the result JSON text.
      .Method("RewardVideoAdShow",
              [](SDKManager& self, const std::string& scenario, TextCallback callback) {
                self.RewardVideoAdShow(scenario, Text(std::move(callback)));
              })
      /// @lua SDKManager:RewardVideoAdShowFinished(msg: string)
      /// Reply member: the rewarded video's result.
      .Method("RewardVideoAdShowFinished", &SDKManager::RewardVideoAdShowFinished)
      /// @lua SDKManager:InterstitialAdShow(scenario: string, callback: function(result: string)|nil)
      .Method("InterstitialAdShow",
              [](SDKManager& self, const std::string& scenario, TextCallback callback) {
                self.InterstitialAdShow(scenario, Text(std::move(callback)));
              })
      /// @lua SDKManager:InterstitialAdShowFinished(msg: string)
      /// Reply member: the interstitial advert's result.
      .Method("InterstitialAdShowFinished", &SDKManager::InterstitialAdShowFinished)
      /// @lua SDKManager:BannerAdShow(layout: string, callback: function(result: string)|nil)
      .Method("BannerAdShow", [](SDKManager& self, const std::string& layout,
                                 TextCallback callback) { self.BannerAdShow(layout, Text(std::move(callback))); })
      /// @lua SDKManager:BannerAdShowFinished(msg: string)
      /// Reply member: the banner advert's result.
      .Method("BannerAdShowFinished", &SDKManager::BannerAdShowFinished)
      /// @lua SDKManager:BannerAdHide()
      .Method("BannerAdHide", &SDKManager::BannerAdHide)
      /// @lua SDKManager:SplashAdShow(callback: function(result: string)|nil)
      .Method("SplashAdShow",
              [](SDKManager& self, TextCallback callback) { self.SplashAdShow(Text(std::move(callback))); })
      /// @lua SDKManager:SplashAdShowFinished(msg: string)
      /// Reply member: the splash advert's result.
      .Method("SplashAdShowFinished", &SDKManager::SplashAdShowFinished)
      /// @lua SDKManager:NativeAdShow(layout: string, callback: function(result: string)|nil)
      .Method("NativeAdShow", [](SDKManager& self, const std::string& layout,
                                 TextCallback callback) { self.NativeAdShow(layout, Text(std::move(callback))); })
      /// @lua SDKManager:NativeAdShowFinished(msg: string)
      /// Reply member: the native advert's result.
      .Method("NativeAdShowFinished", &SDKManager::NativeAdShowFinished)
      /// @lua SDKManager:NativeAdHide()
      .Method("NativeAdHide", &SDKManager::NativeAdHide)
      /// @lua SDKManager:SendTenjinEvent(msg: string)
      /// An attribution event; logged as "开始执行Tenjin事件: " and the text.
      .Method("SendTenjinEvent", &SDKManager::SendTenjinEvent)
      /// @lua SDKManager:InstallAPK(filePath: string)
      /// Asks the device side to install the package file.
      .Method("InstallAPK", &SDKManager::InstallAPK)
      /// @lua SDKManager:QuitAPP(msg: string)
      /// Reply member: ends the application after the frame; the text is ignored.
      .Method("QuitAPP", &SDKManager::QuitAPP)
      /// @lua SDKManager:GetDeviceInfo(callback: function(info: string)|nil)
      /// Asks for the device information text (the simulation never answers).
      .Method("GetDeviceInfo",
              [](SDKManager& self, TextCallback callback) { self.GetDeviceInfo(Text(std::move(callback))); })
      /// @lua SDKManager:openPersonalPrivacySettingWindow()
      .Method("openPersonalPrivacySettingWindow", &SDKManager::openPersonalPrivacySettingWindow)
      /// @lua SDKManager:DeviceInfo(msg: string)
      /// Reply member: the device information text.
      .Method("DeviceInfo", &SDKManager::DeviceInfo)
      /// @lua SDKManager:Quit()
      /// Ends the application after the frame, as LuaHelper.Quit does.
      .Method("Quit", &SDKManager::Quit)
      /// @lua SDKManager:WeChatShareUrl(scene: integer, url: string, title: string, description: string, thumbPath: string)
      .Method("WeChatShareUrl", &SDKManager::WeChatShareUrl)
      /// @lua SDKManager:WeChatShareImage(scene: integer, path: string, thumbPath: string)
      .Method("WeChatShareImage", &SDKManager::WeChatShareImage)
      /// @lua SDKManager:OpenMore()
      /// The page of more games.
      .Method("OpenMore", &SDKManager::OpenMore)
      .Register();
}

}  // namespace services
