/*
 * Parses JSON text or files and turns the library's exceptions into JsonError messages that start
 * with the source name. Reading a file goes through FileSystem::ReadFile and then the same text
 * parser, with the path as the source. Two small helpers describe and check parsed values for
 * callers that validate content.
 */
#include "engine/base/json_file.h"

#include <cmath>
#include <limits>

#include "engine/base/file_system.h"

namespace engine {

nlohmann::json ParseJson(std::string_view text, std::string_view source) {
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    // e.byte counts the bytes read, the failing one included.
    std::size_t failing = e.byte > 0 ? std::min<std::size_t>(e.byte - 1, text.size()) : 0;
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < failing; ++i) {
      if (text[i] == '\n') {
        ++line;
        lineStart = i + 1;
      }
    }
    std::size_t column = failing - lineStart + 1;
    // The library's text begins with its own position ("... at line 3,
    // column 8: "); keep only the reason after it.
    std::string reason = e.what();
    std::size_t at = reason.find(", column ");
    // Both searches must succeed before anything is cut; otherwise the library's full text is
    // kept.
    if (at != std::string::npos && (at = reason.find(": ", at)) != std::string::npos) reason.erase(0, at + 2);
    throw JsonError(std::string(source) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + reason);
  } catch (const nlohmann::json::out_of_range& e) {
    // A number too large for a double; the library gives no position.
    std::string reason = e.what();
    // Drops the library's bracketed exception tag and keeps the reason that follows "] ".
    if (std::size_t at = reason.find("] "); reason.starts_with("[json.exception.") && at != std::string::npos)
      reason.erase(0, at + 2);
    throw JsonError(std::string(source) + ": " + reason);
  }
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path) {
  std::optional<std::string> text = FileSystem::ReadFile(path);
  // An absent file is passed on as nullopt, while an empty one reaches the parser and raises
  // JsonError.
  if (!text) return std::nullopt;
  return ParseJson(*text, path.string());
}

std::string JsonTypeName(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    // The library stores signed and unsigned integers as separate types; messages do not
    // distinguish them.
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return "an integer";
    case nlohmann::json::value_t::number_float:
      return "a number";
    default:
      return "a binary value";
  }
}

bool IsJsonFloat(const nlohmann::json& value) {
  if (!value.is_number()) return false;
  const double d = value.get<double>();
  // Compares as double, before any narrowing: 3e38 passes, 1e39 does not. Integers are accepted
  // too, since they convert to double above.
  return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

}  // namespace engine
