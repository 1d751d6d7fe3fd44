// AppInfo: the launch settings record, authored with the build. The host
// reads it from launch.json at the root of the content directory, whose keys
// are the stored field names below.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/debugger.h"
#include "engine/base/ref_counted.h"

// A shared record: the start-up component and App hold the same one, so that
// App::Init's changes show in the record itself.
class AppInfo : public engine::RefCounted {
 public:
  using LogLevel = Framework::Debugger::LogLevel;

  // Stored fields with the defaults of a new record.
  std::string m_productName;             // as authored; nothing in the host reads it
  std::string m_assetVersion;            // version of the downloadable content
  std::string m_scriptingDefineSymbols;  // ";"-separated, set true as Lua globals
  std::string m_url;                     // server address
  bool m_openGuide = false;
  bool m_openUpdate = false;
  LogLevel m_logLevel = LogLevel::None;
  bool m_abMode = false;  // forced to true by App::Init
  bool m_abLua = false;   // forced to true by App::Init
  bool m_debugMode = false;
  bool m_checkMode = false;
  std::string m_channel;
  // The game-server channel's scramble key as hex digits ("A1B2"); read from
  // the key "netKey". Empty: the channel's built-in default. Never logged.
  std::string m_netKey;

  // Properties of the same names without the prefix.
  const std::string& productName() const { return m_productName; }
  void SetProductName(std::string v) { m_productName = std::move(v); }
  const std::string& assetVersion() const { return m_assetVersion; }
  void SetAssetVersion(std::string v) { m_assetVersion = std::move(v); }
  const std::string& scriptingDefineSymbols() const { return m_scriptingDefineSymbols; }
  void SetScriptingDefineSymbols(std::string v) { m_scriptingDefineSymbols = std::move(v); }
  const std::string& url() const { return m_url; }
  void SetUrl(std::string v) { m_url = std::move(v); }
  bool openGuide() const { return m_openGuide; }
  void SetOpenGuide(bool v) { m_openGuide = v; }
  bool openUpdate() const { return m_openUpdate; }
  void SetOpenUpdate(bool v) { m_openUpdate = v; }
  LogLevel logLevel() const { return m_logLevel; }
  void SetLogLevel(LogLevel v) { m_logLevel = v; }
  bool abMode() const { return m_abMode; }
  void SetAbMode(bool v) { m_abMode = v; }
  bool abLua() const { return m_abLua; }
  void SetAbLua(bool v) { m_abLua = v; }
  bool debugMode() const { return m_debugMode; }
  void SetDebugMode(bool v) { m_debugMode = v; }
  bool checkMode() const { return m_checkMode; }
  void SetCheckMode(bool v) { m_checkMode = v; }
  const std::string& channel() const { return m_channel; }
  void SetChannel(std::string v) { m_channel = std::move(v); }
  const std::string& netKey() const { return m_netKey; }

  // A record from a JSON object whose keys are stored field names; absent
  // keys keep the defaults. Text fields take strings, flags true or false,
  // m_logLevel a member's number or name ("None"). Raises engine::JsonError
  // "<source>: key "<key>": ..." for an unknown key or a value of the wrong
  // kind, "<source>: expected an object ..." for any other document.
  static engine::Ref<AppInfo> FromJson(const nlohmann::json& object, std::string_view source);
  // The record as FromJson reads it: every stored field in order, the log
  // level as its number.
  nlohmann::ordered_json ToJson() const;
  // The record of a launch.json file: a record with every default when there
  // is no file at `path`; otherwise as FromJson, and a malformed file raises
  // engine::JsonError "<path>:<line>:<column>: <reason>".
  static engine::Ref<AppInfo> FromJsonFile(const std::filesystem::path& path);
};
