// LuaHelper's text members. Scripts written for the game's other platform
// count characters in UTF-16 code units, so these do too: a character
// outside the basic plane counts 2. Comparisons are ordinal.
#include <stdexcept>

#include "core/composite_format.h"
#include "core/util.h"
#include "engine/base/utf8.h"
#include "script_api/lua_helper.h"

namespace {

// The text's UTF-16 units; text that is not valid UTF-8 is refused, naming
// the member, the argument and the byte where it goes wrong (the decoder
// would quietly turn it into U+FFFD).
std::u16string Units(std::string_view text, const char* member, const char* argument) {
  std::u16string units;
  units.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t at = i;
    const char32_t cp = engine::utf8::Decode(text, i);
    if (cp == engine::utf8::g_replacement && text.substr(at, i - at) != "\xEF\xBF\xBD")
      throw std::invalid_argument(std::string("LuaHelper.") + member + ": " + argument +
                                  " is not valid UTF-8 (at byte " + std::to_string(at + 1) + ")");
    if (cp >= 0x10000) {
      units.push_back(char16_t(0xD800 + ((cp - 0x10000) >> 10)));
      units.push_back(char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      units.push_back(char16_t(cp));
    }
  }
  return units;
}

void CheckUtf8(std::string_view text, const char* member, const char* argument) { Units(text, member, argument); }

}  // namespace

int LuaHelper::Length(const std::optional<std::string>& str) {
  return str ? int(Units(*str, "Length", "str").size()) : 0;
}

std::optional<std::string> LuaHelper::Substring(const std::optional<std::string>& str, int startIndex, int length) {
  if (!str || str->empty()) return str;
  const std::u16string units = Units(*str, "Substring", "str");
  if (startIndex < 0 || length < 0 || std::size_t(startIndex) + std::size_t(length) > units.size())
    throw std::out_of_range("LuaHelper.Substring: the range of " + std::to_string(length) + " units from index " +
                            std::to_string(startIndex) + " is outside the text of " + std::to_string(units.size()) +
                            " UTF-16 units");
  return engine::utf8::FromUtf16(std::u16string_view(units).substr(std::size_t(startIndex), std::size_t(length)));
}

bool LuaHelper::StartsWith(const std::optional<std::string>& str, const std::optional<std::string>& start) {
  if (!str || !start) return false;
  CheckUtf8(*str, "StartsWith", "str");
  CheckUtf8(*start, "StartsWith", "start");
  return str->starts_with(*start);
}

bool LuaHelper::EndsWith(const std::optional<std::string>& str, const std::optional<std::string>& start) {
  if (!str || !start) return false;
  CheckUtf8(*str, "EndsWith", "str");
  CheckUtf8(*start, "EndsWith", "start");
  return str->ends_with(*start);
}

bool LuaHelper::Contains(const std::optional<std::string>& str, const std::optional<std::string>& start) {
  if (!str || !start) return false;
  CheckUtf8(*str, "Contains", "str");
  CheckUtf8(*start, "Contains", "start");
  return str->find(*start) != std::string::npos;
}

std::vector<std::string> LuaHelper::Split(const std::optional<std::string>& str,
                                          const std::optional<std::string>& separator) {
  std::vector<std::string> pieces;
  if (!str) return pieces;
  if (!separator || separator->empty())
    throw std::invalid_argument("LuaHelper.Split: separator must be a text of at least one character");
  const char16_t cut = Units(*separator, "Split", "separator").front();
  const std::u16string units = Units(*str, "Split", "str");
  std::size_t from = 0;
  for (std::size_t i = 0; i <= units.size(); ++i) {
    if (i == units.size() || units[i] == cut) {
      pieces.push_back(engine::utf8::FromUtf16(std::u16string_view(units).substr(from, i - from)));
      from = i + 1;
    }
  }
  return pieces;
}

std::optional<std::string> LuaHelper::TextFormat(const std::optional<std::string>& str,
                                                 const std::vector<Framework::ScriptValue>& args) {
  if (!str || Framework::IsBlank(*str)) return str;
  try {
    return Framework::CompositeFormat(*str, args);
  } catch (const Framework::CompositeFormatError& e) {
    throw std::invalid_argument(std::string("LuaHelper.TextFormat: ") + e.what());
  }
}
