/*
 * Implements the shared helpers as thin static calls into the engine's file, digest, preference,
 * random and time services. Both file writers go through WriteFileReplacing. The preference calls
 * turn the key into its digest with GetTextMD5 first, so reading, writing and deleting must all
 * use that same step to meet at one entry.
 */
#include "core/util.h"

#include <cmath>
#include <filesystem>

#include "core/app.h"
#include "engine/base/digest.h"
#include "engine/base/file_system.h"
#include "engine/base/random.h"
#include "engine/base/utf8.h"
#include "engine/platform/preferences.h"

namespace Framework {
namespace {

void WriteFileReplacing(const std::string& path, std::string_view bytes) {
  const std::filesystem::path target(path);
  const std::filesystem::path dir = target.parent_path();
  if (!engine::FileSystem::IsDirectory(dir)) engine::FileSystem::CreateDirectories(dir);
  // The old file goes before the new one is written, so its contents are already gone if the write
  // throws.
  engine::FileSystem::RemoveFile(target);
  engine::FileSystem::WriteFile(target, bytes);
}

// The view borrows the array's memory and is valid only while the array lives unchanged.
std::string_view AsText(const Bytes& bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

}  // namespace

bool IsBlank(std::string_view text) {
  // Decode moves i past the character it reads, which is why the loop has no increment. Empty text
  // skips the loop and counts as blank.
  for (std::size_t i = 0; i < text.size();)
    if (!engine::utf8::IsWhiteSpace(engine::utf8::Decode(text, i))) return false;
  return true;
}

std::string Util::GetPlatform() { return "Android"; }

Bytes& Util::SimpleEncrypt(Bytes& bytes) {
  // For example 65 becomes 190, and a second pass gives 255 - 190 = 65 again.
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(255 - b);
  return bytes;
}

Bytes& Util::SimpleDecrypt(Bytes& bytes) { return SimpleEncrypt(bytes); }

// "A" is 0x0041 and becomes 0xFFBE, so one UTF-8 byte grows to three. Units 0x2000 to 0x27FF land
// in the surrogate range: U+2014 becomes 0xDFEB, which without a partner turns into U+FFFD and
// cannot be decrypted back.
std::string Util::SimpleEncrypt(const std::string& encrypt) {
  std::u16string units = engine::utf8::ToUtf16(encrypt);
  // Complementing both little-endian bytes complements the whole unit.
  for (char16_t& u : units) u = static_cast<char16_t>(0xFFFF - u);
  return engine::utf8::FromUtf16(units);
}

std::string Util::SimpleDecrypt(const std::string& encrypt) { return SimpleEncrypt(encrypt); }

void Util::WriteAllBytes(const std::string& path, const Bytes& bytes) { WriteFileReplacing(path, AsText(bytes)); }
void Util::WriteAllText(const std::string& path, const std::string& text) { WriteFileReplacing(path, text); }

std::string Util::GetMD5(const Bytes& bytes) { return engine::Digest::Md5Hex(bytes.data(), bytes.size()); }

std::string Util::GetMD5(const std::string& file) { return engine::Digest::Md5HexOfFile(file).value_or(""); }

std::string Util::GetTextMD5(const std::string& txt) {
  // Empty text is handled apart because MD5 of no bytes is a regular digest, not "". An empty
  // preference key is therefore stored under "".
  return txt.empty() ? std::string() : engine::Digest::Md5Hex(txt);
}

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
  // The default goes in as text so that one comparison serves both cases. The match is exact: a
  // stored "true" or "1" reads as false.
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
  // A UUID has 36 characters; without its four hyphens 32 remain.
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
  // The step through 64 bits keeps the conversion defined past the 32-bit range: 2147483648 wraps
  // to -2147483648, whereas a direct cast from double would be undefined.
  return static_cast<std::int32_t>(static_cast<std::int64_t>(seconds));
}

engine::DateTime Util::DateNow() { return engine::DateTime::Now(); }

std::string Util::GetDeviceUniqueIdentifier() {
  const std::string id = App::deviceUniqueIdentifier();
  // Only the length is checked, not the characters. With 32 of them the cuts at 8, 12, 16 and 20
  // leave 12 for the last group: "0123456789abcdef0123456789abcdef" gives
  // "01234567-89ab-cdef-0123-456789abcdef".
  if (id.size() != 32) return "";
  return id.substr(0, 8) + "-" + id.substr(8, 4) + "-" + id.substr(12, 4) + "-" + id.substr(16, 4) + "-" +
         id.substr(20);
}

}  // namespace Framework
