#include "core/app_info.h"

#include <variant>

#include "engine/base/json_file.h"

namespace {

using LogLevel = AppInfo::LogLevel;

// The alternative held by the variant also tells the field's kind, which selects the type check
// and the conversion.
struct FieldEntry {
  const char* name;
  std::variant<std::string AppInfo::*, bool AppInfo::*, LogLevel AppInfo::*> member;
};

// Row order is the output order of ToJson. A stored field without a row is refused as unknown on
// reading and left out on writing.
const FieldEntry kFields[] = {
    {"m_productName", &AppInfo::m_productName},
    {"m_assetVersion", &AppInfo::m_assetVersion},
    {"m_scriptingDefineSymbols", &AppInfo::m_scriptingDefineSymbols},
    {"m_url", &AppInfo::m_url},
    {"m_openGuide", &AppInfo::m_openGuide},
    {"m_openUpdate", &AppInfo::m_openUpdate},
    {"m_logLevel", &AppInfo::m_logLevel},
    {"m_abMode", &AppInfo::m_abMode},
    {"m_abLua", &AppInfo::m_abLua},
    {"m_debugMode", &AppInfo::m_debugMode},
    {"m_checkMode", &AppInfo::m_checkMode},
    {"m_channel", &AppInfo::m_channel},
    {"netKey", &AppInfo::m_netKey},
};

// With None at 5, the integer 5 is accepted while 6 and -1 give nullopt; 2.0 counts as a float and
// is refused too.
std::optional<LogLevel> ToLogLevel(const nlohmann::json& value) {
  if (value.is_string()) return Framework::Debugger::ParseLogLevel(value.get<std::string>());
  if (value.is_number_integer()) {
    auto n = value.get<std::int64_t>();
    if (n >= 0 && n <= static_cast<std::int64_t>(LogLevel::None)) return static_cast<LogLevel>(n);
  }
  return std::nullopt;
}

}  // namespace

engine::Ref<AppInfo> AppInfo::FromJson(const nlohmann::json& object, std::string_view source) {
  const std::string where(source);
  if (!object.is_object())
    throw engine::JsonError(where + ": expected an object of launch settings, found " + engine::JsonTypeName(object));
  auto info = engine::MakeRef<AppInfo>();
  AppInfo& record = *info;
  for (const auto& [key, value] : object.items()) {
    const FieldEntry* field = nullptr;
    for (const FieldEntry& f : kFields)
      if (key == f.name) field = &f;
    if (!field) throw engine::JsonError(where + ": unknown key \"" + key + "\"");
    // Bindings are captured by name: clang 14 (the fuzz build) cannot
    // capture structured bindings.
    auto wrong = [&where, &key = key, &value = value](const char* expected) {
      return engine::JsonError(
          where + ": key \"" + key + "\": expected " + expected + ", found " +
          (value.is_string() ? "\"" + value.get<std::string>() + "\"" : engine::JsonTypeName(value)));
    };
    if (auto* text = std::get_if<std::string AppInfo::*>(&field->member)) {
      if (!value.is_string()) throw wrong("a string");
      record.*(*text) = value.get<std::string>();
    } else if (auto* flag = std::get_if<bool AppInfo::*>(&field->member)) {
      if (!value.is_boolean()) throw wrong("true or false");
      record.*(*flag) = value.get<bool>();
    } else {
      std::optional<LogLevel> level = ToLogLevel(value);
      if (!level) throw wrong("a log level (0-5 or Log, Warning, Assert, Exception, Error, None)");
      record.*std::get<LogLevel AppInfo::*>(field->member) = *level;
    }
  }
  return info;
}

nlohmann::ordered_json AppInfo::ToJson() const {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const FieldEntry& f : kFields) {
    if (auto* text = std::get_if<std::string AppInfo::*>(&f.member))
      object[f.name] = this->*(*text);
    else if (auto* flag = std::get_if<bool AppInfo::*>(&f.member))
      object[f.name] = this->*(*flag);
    else
      object[f.name] = static_cast<int>(this->*std::get<LogLevel AppInfo::*>(f.member));
  }
  return object;
}

engine::Ref<AppInfo> AppInfo::FromJsonFile(const std::filesystem::path& path) {
  std::optional<nlohmann::json> doc = engine::ReadJsonFile(path);
  if (!doc) return engine::MakeRef<AppInfo>();
  return FromJson(*doc, path.string());
}
