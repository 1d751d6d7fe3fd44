// Framework.Util: small services the host and the scripts share. Stored
// preferences under hashed keys, MD5 digests, the byte-complement scramble of
// script files, file writing, random identifiers, time stamps, the device
// identifier in a fixed form and the platform tag. Holds no state.
//
// Byte arrays are Framework::Bytes; text is UTF-8 in std::string.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/date_time.h"

namespace Framework {

using Bytes = std::vector<std::uint8_t>;

// Blank text: empty or white space only (Unicode white space, UTF-8).
bool IsBlank(std::string_view text);

class Util {
 public:
  // Always "Android".
  static std::string GetPlatform();

  // Every byte replaced by its complement (255 - b), in place; returns the
  // same array. Its own inverse.
  static Bytes& SimpleEncrypt(Bytes& bytes);
  static Bytes& SimpleDecrypt(Bytes& bytes);
  // The text's UTF-16 little-endian code units complemented byte by byte and
  // decoded again; a resulting surrogate without its partner becomes U+FFFD
  // (as does invalid UTF-8 in the input).
  static std::string SimpleEncrypt(const std::string& encrypt);
  static std::string SimpleDecrypt(const std::string& encrypt);

  // Create the path's directory with its parents, delete a file at the path,
  // then write. A path without a directory part fails with the directory
  // creation's error (std::filesystem::filesystem_error) and writes nothing;
  // errors of deleting or writing reach the caller as they are.
  static void WriteAllBytes(const std::string& path, const Bytes& bytes);
  // The same, writing the text (UTF-8, no byte order mark).
  static void WriteAllText(const std::string& path, const std::string& text);

  // Digest text: 32 lower-case hexadecimal digits.
  static std::string GetMD5(const Bytes& bytes);
  // Of a file's contents; "" when no file exists at the path.
  static std::string GetMD5(const std::string& file);
  // "" for empty text, else the digest text of its UTF-8 bytes.
  static std::string GetTextMD5(const std::string& txt);

  // Stored preferences, each under GetTextMD5(key).
  static std::string GetString(const std::string& key, const std::string& defaultValue);
  static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue);
  static float GetFloat(const std::string& key, float defaultValue);
  // True exactly when the stored string is "True"; the default when nothing
  // is stored (or a value that is not a string).
  static bool GetBool(const std::string& key, bool defaultValue);
  static void SetString(const std::string& key, const std::string& value);
  static void SetInt(const std::string& key, std::int32_t value);
  static void SetFloat(const std::string& key, float value);
  // Stores "True" or "False".
  static void SetBool(const std::string& key, bool value);
  static void DeleteKey(const std::string& key);
  // Removes every stored preference, also those not written through Util.
  static void DeleteAll();
  // Writes the stored preferences to disk now.
  static void Save();

  // 32 lower-case hexadecimal digits: a random version-4 UUID without its
  // hyphens.
  static std::string Get32Random();
  // The texts joined in order, with no separator.
  static std::string GetStringBuilder(const std::vector<std::string>& args);
  // Seconds since 1970-01-01 00:00:00 UTC, truncated, as a signed 32-bit
  // integer (from 2038-01-19 on it wraps like the 32-bit value it is).
  static std::int32_t Now();
  // The current local date and time.
  static engine::DateTime DateNow();
  // App::deviceUniqueIdentifier() (which logs its line) in 8-4-4-4-12 form;
  // "" when it is not exactly 32 characters long.
  static std::string GetDeviceUniqueIdentifier();
};

}  // namespace Framework
