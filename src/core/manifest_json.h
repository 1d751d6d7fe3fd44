// Reading the manifest documents' JSON with messages that say where:
// "<source>: <where>: expected <kind>, got <kind>".
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/manifest_keys.h"

namespace Framework::IO::manifest_json {

// The parsed document, which must be an object.
nlohmann::json ParseObject(std::string_view text, std::string_view source);

// A member of an object; null when absent.
const nlohmann::json* Find(const nlohmann::json& object, const char* key);

// Find; for Keys::Required an absent key throws engine::JsonError
// "<source>: <where>: missing key \"<key>\"" (`where` empty: the document).
const nlohmann::json* Member(const nlohmann::json& object, const char* key, Keys keys, std::string_view source,
                             const std::string& where);

// Each returns the value when it has the type named, else throws
// engine::JsonError naming `where`.
const nlohmann::json& Object(const nlohmann::json& value, std::string_view source, const std::string& where);
std::string String(const nlohmann::json& value, std::string_view source, const std::string& where);
std::int64_t Int64(const nlohmann::json& value, std::string_view source, const std::string& where);
std::vector<std::string> Strings(const nlohmann::json& value, std::string_view source, const std::string& where);

// Where a member of `where` is: "data" + "res/a" -> "data[\"res/a\"]".
std::string Path(const std::string& where, const std::string& key);

}  // namespace Framework::IO::manifest_json
