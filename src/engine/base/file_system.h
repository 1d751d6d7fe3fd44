// File system access for the engine and the host: existence tests, reading
// and writing whole files, directories, and the user's data home. Failures
// raise std::filesystem::filesystem_error, whose message names the path and
// the operating system's reason.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileSystem {
 public:
  static bool IsFile(const std::filesystem::path& path);
  static bool IsDirectory(const std::filesystem::path& path);

  // Creates the directory and every missing parent; nothing happens when it
  // exists. An empty path is an error (there is nothing to create).
  static void CreateDirectories(const std::filesystem::path& path);

  // The whole contents of a regular file; nullopt when there is none at the
  // path. A file that exists but cannot be read raises.
  static std::optional<std::string> ReadFile(const std::filesystem::path& path);

  // Creates or truncates the file and writes the bytes; the parent directory
  // must exist.
  static void WriteFile(const std::filesystem::path& path, std::string_view bytes);

  // Removes a file; nothing happens when there is none.
  static void RemoveFile(const std::filesystem::path& path);

  // Where per-user application data lives: $XDG_DATA_HOME when it is set to
  // an absolute path, otherwise $HOME/.local/share (with $HOME unset: the
  // home directory of the user from the password database, else /tmp).
  static std::filesystem::path UserDataHome();
};

}  // namespace engine
