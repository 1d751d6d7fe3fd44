// MD5 digests (OpenSSL's EVP interface). Errors of the library are raised as
// std::runtime_error carrying the library's message.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Digest {
 public:
  using Md5Bytes = std::array<std::uint8_t, 16>;

  // The 16 digest bytes of `bytes`.
  static Md5Bytes Md5(std::string_view bytes);
  static Md5Bytes Md5(const void* data, std::size_t size);
  // The digest as 32 lower-case hexadecimal digits.
  static std::string Md5Hex(std::string_view bytes);
  static std::string Md5Hex(const void* data, std::size_t size);
  // The digest text of a file's contents, read in pieces; nullopt when no
  // regular file exists at `path`. A file that exists but cannot be read
  // raises std::runtime_error naming the file.
  static std::optional<std::string> Md5HexOfFile(const std::filesystem::path& path);

  // Each byte as two lower-case hexadecimal digits.
  static std::string Hex(const void* data, std::size_t size);
};

}  // namespace engine
