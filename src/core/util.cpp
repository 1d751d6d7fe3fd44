#include "core/util.h"

#include <cmath>
#include <filesystem>

#include "core/app.h"
#include "engine/digest.h"
#include "engine/file_system.h"
#include "engine/preferences.h"
#include "engine/random.h"

namespace Framework {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[i], advancing i. Invalid input gives U+FFFD
// for each maximal ill-formed part (the Unicode recommendation).
char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int length = 0;
  char32_t cp = 0;
  unsigned char low = 0x80, high = 0xBF;  // range of the first continuation byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2, cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3, cp = b0 & 0x0F;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4, cp = b0 & 0x07;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  } else {
    ++i;
    return kReplacement;
  }
  std::size_t k = i + 1;
  for (int n = 1; n < length; ++n, ++k) {
    if (k >= text.size() || byte(k) < low || byte(k) > high) {
      i = k;
      return kReplacement;
    }
    cp = (cp << 6) | (byte(k) & 0x3F);
    low = 0x80, high = 0xBF;
  }
  i = k;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = DecodeUtf8(text, i);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

std::string ToUtf8(std::u16string_view units) {
  std::string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    if (IsHighSurrogate(u) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
      AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00));
      ++i;
    } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, u);
    }
  }
  return out;
}

bool IsWhiteSpace(char32_t cp) {
  return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F ||
         cp == 0x3000;
}

void WriteFileReplacing(const std::string& path, std::string_view bytes) {
  const std::filesystem::path target(path);
  const std::filesystem::path dir = target.parent_path();
  if (!engine::FileSystem::IsDirectory(dir)) engine::FileSystem::CreateDirectories(dir);
  engine::FileSystem::RemoveFile(target);
  engine::FileSystem::WriteFile(target, bytes);
}

std::string_view AsText(const Bytes& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

bool IsBlank(std::string_view text) {
  for (std::size_t i = 0; i < text.size();)
    if (!IsWhiteSpace(DecodeUtf8(text, i))) return false;
  return true;
}

std::string Util::GetPlatform() { return "Android"; }

Bytes& Util::SimpleEncrypt(Bytes& bytes) {
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(255 - b);
  return bytes;
}

Bytes& Util::SimpleDecrypt(Bytes& bytes) { return SimpleEncrypt(bytes); }

std::string Util::SimpleEncrypt(const std::string& encrypt) {
  std::u16string units = ToUtf16(encrypt);
  // Complementing both little-endian bytes complements the whole unit.
  for (char16_t& u : units) u = static_cast<char16_t>(0xFFFF - u);
  return ToUtf8(units);
}

std::string Util::SimpleDecrypt(const std::string& encrypt) { return SimpleEncrypt(encrypt); }

void Util::WriteAllBytes(const std::string& path, const Bytes& bytes) { WriteFileReplacing(path, AsText(bytes)); }
void Util::WriteAllText(const std::string& path, const std::string& text) { WriteFileReplacing(path, text); }

std::string Util::GetMD5(const Bytes& bytes) { return engine::Digest::Md5Hex(bytes.data(), bytes.size()); }

std::string Util::GetMD5(const std::string& file) { return engine::Digest::Md5HexOfFile(file).value_or(""); }

std::string Util::GetTextMD5(const std::string& txt) { return txt.empty() ? std::string() : engine::Digest::Md5Hex(txt); }

std::string Util::GetString(const std::string& key, const std::string& defaultValue) {
  return engine::Preferences::GetString(GetTextMD5(key), defaultValue);
}
std::int32_t Util::GetInt(const std::string& key, std::int32_t defaultValue) {
  return engine::Preferences::GetInt(GetTextMD5(key), defaultValue);
}
float Util::GetFloat(const std::string& key, float defaultValue) {
  return engine::Preferences::GetFloat(GetTextMD5(key), defaultValue);
}
bool Util::GetBool(const std::string& key, bool defaultValue) {
  return engine::Preferences::GetString(GetTextMD5(key), defaultValue ? "True" : "False") == "True";
}
void Util::SetString(const std::string& key, const std::string& value) {
  engine::Preferences::SetString(GetTextMD5(key), value);
}
void Util::SetInt(const std::string& key, std::int32_t value) { engine::Preferences::SetInt(GetTextMD5(key), value); }
void Util::SetFloat(const std::string& key, float value) { engine::Preferences::SetFloat(GetTextMD5(key), value); }
void Util::SetBool(const std::string& key, bool value) {
  engine::Preferences::SetString(GetTextMD5(key), value ? "True" : "False");
}
void Util::DeleteKey(const std::string& key) { engine::Preferences::DeleteKey(GetTextMD5(key)); }
void Util::DeleteAll() { engine::Preferences::DeleteAll(); }
void Util::Save() { engine::Preferences::Save(); }

std::string Util::Get32Random() {
  std::string id = engine::Random::Uuid4();
  std::erase(id, '-');
  return id.substr(0, 32);
}

std::string Util::GetStringBuilder(const std::vector<std::string>& args) {
  std::string out;
  for (const std::string& a : args) out += a;
  return out;
}

std::int32_t Util::Now() {
  const double seconds = std::trunc(engine::DateTime::UnixSecondsNow());
  return static_cast<std::int32_t>(static_cast<std::int64_t>(seconds));
}

engine::DateTime Util::DateNow() { return engine::DateTime::Now(); }

std::string Util::GetDeviceUniqueIdentifier() {
  const std::string id = App::deviceUniqueIdentifier();
  if (id.size() != 32) return "";
  return id.substr(0, 8) + "-" + id.substr(8, 4) + "-" + id.substr(12, 4) + "-" + id.substr(16, 4) + "-" +
         id.substr(20);
}

}  // namespace Framework
