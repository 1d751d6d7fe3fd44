// App: the static settings facade. Every part of the host, and the scripts,
// read the application's settings through it. Its values come from the
// launch settings record (installed by Init), the platform's application and
// device information (engine::Application, engine::Device), and values set at
// run time (a remote update object, host and port, a token).
//
// Properties are read through a function of the property's name
// (App::assetVersion()) and written through Set + the name (SetAssetVersion).
// Properties backed by the record raise std::logic_error naming the property
// when read or written before Init.
//
// The content manifest and its mapping (`manifest`, `manifestMapping`) start
// as an empty manifest and the prepared mapping with its two fixed entries;
// the scripts install new ones.
#pragma once

#include <optional>
#include <string>

#include "core/app_info.h"
#include "core/debugger.h"
#include "core/manifest_config.h"
#include "core/manifest_mapping_config.h"

class App {
 public:
  using LogLevel = Framework::Debugger::LogLevel;

  // Sets the record's m_abMode and m_abLua to true, stores the record, and
  // copies its m_url into address. Raises std::invalid_argument for no
  // record.
  static void Init(engine::Ref<AppInfo> data);
  // Applies a remote update object, a JSON object: "assetDir",
  // "upgradeContent" and "newVersionDownloadUrl" set assetDir,
  // newVersionContent and newVersionDownloadUrl, in that order, to the
  // value's text (a string as it is, anything else as JSON writes it); all
  // other keys are ignored, "address" too. Raises engine::JsonError for text
  // that is not a JSON object (nothing changes) and for a key whose value is
  // null (the keys applied before it keep their new values).
  static void Update(const std::string& jsonText);

  // The platform's application information.
  static const std::string& productName();
  static const std::string& innerVersion();
  static const std::string& version();  // the same as innerVersion
  static std::string platformTag();     // Framework::Util::GetPlatform(): "Android"
  static std::string platform();        // the running platform's name
  static bool dataNetwork();            // reachable through the carrier's data network
  static int networkState();            // 0 none, 1 carrier data, 2 local area network

  // The record's values.
  static const std::string& assetVersion();
  static void SetAssetVersion(std::string value);
  static const std::string& url();
  static void SetUrl(std::string value);  // address keeps its value
  static bool openGuide();
  static bool openUpdate();
  static bool debugMode();
  static bool checkMode();
  static bool logEnabled();  // the record's level is not None
  static LogLevel logLevel();
  static bool abMode();
  static bool abLua();
  static const std::string& channel();
  // The game-server channel key from the launch settings ("" when not given).
  static const std::string& netKey();
  static const std::string& scriptingDefineSymbols();

  // The content manifest and the asset-to-bundle mapping that the asset
  // manager reads. Never null: setting null throws
  // std::invalid_argument naming the property.
  static const engine::Ref<Framework::IO::ManifestConfig>& manifest();
  static void SetManifest(engine::Ref<Framework::IO::ManifestConfig> value);
  static const engine::Ref<Framework::IO::ManifestMappingConfig>& manifestMapping();
  static void SetManifestMapping(engine::Ref<Framework::IO::ManifestMappingConfig> value);

  // Values of the update object and of Init.
  static const std::string& assetDir();
  static const std::string& newVersionDownloadUrl();
  static const std::string& newVersionContent();
  static const std::string& address();

  // Plain values for the scripts (nextState and host start absent).
  static const std::optional<std::string>& nextState();
  static void SetNextState(std::optional<std::string> value);
  static const std::optional<std::string>& host();
  static void SetHost(std::optional<std::string> value);
  static int port();
  static void SetPort(int value);
  static bool showGUI();
  static void SetShowGUI(bool value);

  // The cached device identifier; while the cache is blank, each read fetches
  // the platform's identifier into it. Every read logs the info line
  // "设备唯一ID： " + the value. Writing stores the value unchecked.
  static std::string deviceUniqueIdentifier();
  static void SetDeviceUniqueIdentifier(std::string value);
  // The login token; while it is blank a read replaces it with
  // deviceUniqueIdentifier().
  static std::string token();
  static void SetToken(std::string value);
  // Framework::Util::GetDeviceUniqueIdentifier(): the identifier in 8-4-4-4-12
  // form, or "".
  static std::string deviceId();
  // The device model as the platform reports it.
  static const std::string& deviceBrand();

  // Back to the state of a new process: no record, every value initial.
  static void Reset();
};
