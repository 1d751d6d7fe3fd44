#include "core/manifest_json.h"

#include <limits>

#include "engine/base/json_file.h"

namespace Framework::IO::manifest_json {

namespace {

using nlohmann::json;

[[noreturn]] void Fail(std::string_view source, const std::string& where, const std::string& expected,
                       const json& got) {
  throw engine::JsonError(std::string(source) + ": " + where + ": expected " + expected + ", got " +
                          engine::JsonTypeName(got));
}

}  // namespace

json ParseObject(std::string_view text, std::string_view source) {
  json document = engine::ParseJson(text, source);
  Object(document, source, "the document");
  return document;
}

const json* Find(const json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

const json* Member(const json& object, const char* key, Keys keys, std::string_view source, const std::string& where) {
  const json* member = Find(object, key);
  if (!member && keys == Keys::Required)
    throw engine::JsonError(std::string(source) + ": " + (where.empty() ? "" : where + ": ") + "missing key \"" + key +
                            "\"");
  return member;
}

const json& Object(const json& value, std::string_view source, const std::string& where) {
  if (!value.is_object()) Fail(source, where, "an object", value);
  return value;
}

std::string String(const json& value, std::string_view source, const std::string& where) {
  if (!value.is_string()) Fail(source, where, "a string", value);
  return value.get<std::string>();
}

std::int64_t Int64(const json& value, std::string_view source, const std::string& where) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      throw engine::JsonError(std::string(source) + ": " + where + ": " + value.dump() +
                              " does not fit a signed 64-bit integer");
    }
    return value.get<std::int64_t>();
  }
  Fail(source, where, "an integer", value);
}

std::vector<std::string> Strings(const json& value, std::string_view source, const std::string& where) {
  if (!value.is_array()) Fail(source, where, "an array", value);
  std::vector<std::string> out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i)
    out.push_back(String(value[i], source, where + "[" + std::to_string(i) + "]"));
  return out;
}

std::string Path(const std::string& where, const std::string& key) {
  if (where.empty()) return key;
  return where + "[" + json(key).dump() + "]";
}

}  // namespace Framework::IO::manifest_json
