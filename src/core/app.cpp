#include "core/app.h"

#include <stdexcept>

#include "core/util.h"
#include "engine/base/json_file.h"
#include "engine/base/log.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"

namespace {

// The initializers here define the starting state, and Reset relies on them, so a new member needs
// its starting value here. The manifest and mapping begin as real objects because their getters
// promise never to return null.
struct State {
  engine::Ref<AppInfo> m_info;
  std::string m_assetDir;
  std::string m_address;
  std::string m_newVersionDownloadUrl;
  std::string m_newVersionContent;
  std::string m_token;
  std::string m_deviceUniqueIdentifier;
  std::optional<std::string> nextState;
  std::optional<std::string> host;
  int port = 0;
  bool showGUI = false;
  engine::Ref<Framework::IO::ManifestConfig> m_manifest = engine::MakeRef<Framework::IO::ManifestConfig>();
  engine::Ref<Framework::IO::ManifestMappingConfig> m_manifestMapping =
      engine::MakeRef<Framework::IO::ManifestMappingConfig>(true);
};

// The function-local static is built on the first call, so it is ready even for code that runs
// during static initialization elsewhere.
State& Current() {
  static State g_state;
  return g_state;
}

// The record, for a property of that name.
AppInfo& Info(const char* property) {
  AppInfo* info = Current().m_info.Get();
  // The property name serves the message only: reading url too early gives "App.url: no launch
  // settings yet (App.Init has not run)".
  if (!info) throw std::logic_error(std::string("App.") + property + ": no launch settings yet (App.Init has not run)");
  return *info;
}

// A JSON string loses its quotes, while the number 12 becomes "12" and true becomes "true".
std::string ValueText(const nlohmann::json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

void App::Init(engine::Ref<AppInfo> data) {
  if (!data) throw std::invalid_argument("App.Init: no launch settings record");
  data->m_abMode = true;
  data->m_abLua = true;
  // Must come before the move, after which data may not be used. This is a copy, so address does
  // not follow a later SetUrl.
  Current().m_address = data->m_url;
  Current().m_info = std::move(data);
}

// Parsing and the object check finish before the first write. After that keys are applied one by
// one without rollback: with "assetDir" set to "a" and "upgradeContent" null, assetDir is already
// "a" when the error is raised.
void App::Update(const std::string& jsonText) {
  const nlohmann::json object = engine::ParseJson(jsonText, "App.Update");
  if (!object.is_object())
    throw engine::JsonError("App.Update: expected a JSON object, found " + engine::JsonTypeName(object));
  // Pairs each key with the State member it sets. The loop follows this table, so the order of
  // keys in the text does not matter, and supporting another text key takes one more row.
  const std::pair<const char*, std::string State::*> keys[] = {
      {"assetDir", &State::m_assetDir},
      {"upgradeContent", &State::m_newVersionContent},
      {"newVersionDownloadUrl", &State::m_newVersionDownloadUrl},
  };
  for (const auto& [key, field] : keys) {
    auto it = object.find(key);
    // An absent key leaves the current value alone, unlike a null one, which is an error.
    if (it == object.end()) continue;
    if (it->is_null()) throw engine::JsonError(std::string("App.Update: key \"") + key + "\" is null");
    Current().*field = ValueText(*it);
  }
}

const std::string& App::productName() { return engine::Application::ProductName(); }
const std::string& App::innerVersion() { return engine::Application::Version(); }
const std::string& App::version() { return engine::Application::Version(); }
std::string App::platformTag() { return Framework::Util::GetPlatform(); }
std::string App::platform() { return engine::Application::Platform(); }

bool App::dataNetwork() {
  return engine::Application::InternetReachability() == engine::NetworkReachability::ReachableViaCarrierDataNetwork;
}

// Hands out the enum's own number, so renumbering NetworkReachability would change what callers
// receive.
int App::networkState() { return static_cast<int>(engine::Application::InternetReachability()); }

// The text getters backed by the record return references into it, so a reference must not be kept
// past an Init or Reset that lets go of the record.
const std::string& App::assetVersion() { return Info("assetVersion").m_assetVersion; }
void App::SetAssetVersion(std::string value) { Info("assetVersion").m_assetVersion = std::move(value); }
const std::string& App::url() { return Info("url").m_url; }
void App::SetUrl(std::string value) { Info("url").m_url = std::move(value); }
bool App::openGuide() { return Info("openGuide").m_openGuide; }
bool App::openUpdate() { return Info("openUpdate").m_openUpdate; }
bool App::debugMode() { return Info("debugMode").m_debugMode; }
bool App::checkMode() { return Info("checkMode").m_checkMode; }
bool App::logEnabled() { return Info("logEnabled").m_logLevel != LogLevel::None; }
App::LogLevel App::logLevel() { return Info("logLevel").m_logLevel; }
bool App::abMode() { return Info("abMode").m_abMode; }
bool App::abLua() { return Info("abLua").m_abLua; }
const std::string& App::channel() { return Info("channel").m_channel; }
const std::string& App::netKey() { return Info("netKey").m_netKey; }
const std::string& App::scriptingDefineSymbols() { return Info("scriptingDefineSymbols").m_scriptingDefineSymbols; }

const std::string& App::assetDir() { return Current().m_assetDir; }
const std::string& App::newVersionDownloadUrl() { return Current().m_newVersionDownloadUrl; }
const std::string& App::newVersionContent() { return Current().m_newVersionContent; }
const std::string& App::address() { return Current().m_address; }

const std::optional<std::string>& App::nextState() { return Current().nextState; }
void App::SetNextState(std::optional<std::string> value) { Current().nextState = std::move(value); }
const std::optional<std::string>& App::host() { return Current().host; }
void App::SetHost(std::optional<std::string> value) { Current().host = std::move(value); }
int App::port() { return Current().port; }
void App::SetPort(int value) { Current().port = value; }
bool App::showGUI() { return Current().showGUI; }
void App::SetShowGUI(bool value) { Current().showGUI = value; }

// Works on a reference to the stored text, so a fetched identifier goes straight into State. If
// the fetched one is blank too, the next read asks the platform again.
std::string App::deviceUniqueIdentifier() {
  std::string& cached = Current().m_deviceUniqueIdentifier;
  if (Framework::IsBlank(cached)) cached = engine::Device::DeviceUniqueIdentifier();
  engine::Log::Info("设备唯一ID： " + cached);
  return cached;
}

void App::SetDeviceUniqueIdentifier(std::string value) { Current().m_deviceUniqueIdentifier = std::move(value); }

// The fallback is stored, not just returned. If the identifier is "A" when a blank token is read,
// the token remains "A" even after SetDeviceUniqueIdentifier("B"), until SetToken or Reset changes
// it.
std::string App::token() {
  if (Framework::IsBlank(Current().m_token)) Current().m_token = deviceUniqueIdentifier();
  return Current().m_token;
}

void App::SetToken(std::string value) { Current().m_token = std::move(value); }

std::string App::deviceId() { return Framework::Util::GetDeviceUniqueIdentifier(); }
const std::string& App::deviceBrand() { return engine::Device::DeviceModel(); }

const engine::Ref<Framework::IO::ManifestConfig>& App::manifest() { return Current().m_manifest; }

void App::SetManifest(engine::Ref<Framework::IO::ManifestConfig> value) {
  // Checked before the assignment, so a refused null leaves the installed manifest in place.
  if (!value) throw std::invalid_argument("App.manifest: a manifest is required, got none");
  Current().m_manifest = std::move(value);
}

const engine::Ref<Framework::IO::ManifestMappingConfig>& App::manifestMapping() { return Current().m_manifestMapping; }

void App::SetManifestMapping(engine::Ref<Framework::IO::ManifestMappingConfig> value) {
  if (!value) throw std::invalid_argument("App.manifestMapping: a mapping is required, got none");
  Current().m_manifestMapping = std::move(value);
}

// Drops this class's references to the old record, manifest and mapping; accessors that go through
// Info throw again until the next Init.
void App::Reset() { Current() = State{}; }
