/*
 * Wraps POSIX and std::filesystem calls for whole-file reading and writing, directory creation,
 * deletion and finding the user's data directory. Descriptors are held by a scope guard, so an
 * exception in the middle of a transfer still closes them. Errors from system calls go through one
 * helper that turns errno into a filesystem_error, while the existence tests swallow errors and
 * answer false.
 */
#include "engine/base/file_system.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

// Takes the error as a value, so errno is captured at the call, before building the exception can
// change it.
[[noreturn]] void Fail(const char* what, const std::filesystem::path& path, int error) {
  throw std::filesystem::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

// Closes a descriptor when the scope ends.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : m_fd(fd) {}
  ~FileDescriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  // A copy would close the same descriptor a second time.
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return m_fd; }
  // Closes now and reports close's own error (a late write error on some
  // file systems).
  int Close() {
    int rc = ::close(m_fd);
    // Marks the descriptor as gone, so the destructor does not close it again.
    m_fd = -1;
    return rc;
  }

 private:
  int m_fd;
};

}  // namespace

bool FileSystem::IsFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool FileSystem::IsDirectory(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

void FileSystem::CreateDirectories(const std::filesystem::path& path) {
  if (path.empty()) Fail("cannot create a directory with an empty path", path, EINVAL);
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) throw std::filesystem::filesystem_error("cannot create directory", path, ec);
  // Checks the result itself, so a path that is still no directory raises even when no error was
  // reported.
  if (!IsDirectory(path)) Fail("cannot create directory", path, ENOTDIR);
}

std::optional<std::string> FileSystem::ReadFile(const std::filesystem::path& path) {
  // A directory or a pipe at the path also gives nullopt, since only regular files pass.
  if (!IsFile(path)) return std::nullopt;
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) Fail("cannot open file", path, errno);
  std::string out;
  char buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
    if (n < 0) {
      // A signal interrupted the call before any data was transferred, so it is simply tried
      // again.
      if (errno == EINTR) continue;
      Fail("cannot read file", path, errno);
    }
    if (n == 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return out;
}

void FileSystem::WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (fd.Get() < 0) Fail("cannot open file for writing", path, errno);
  std::size_t done = 0;
  // write may take fewer bytes than offered. If 4 of 10 are taken, the next round offers the
  // remaining 6 from offset 4.
  while (done < bytes.size()) {
    ssize_t n = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("cannot write file", path, errno);
    }
    done += static_cast<std::size_t>(n);
  }
  // Closed by hand because the destructor has no way to report an error from close.
  if (fd.Close() != 0) Fail("cannot write file", path, errno);
}

void FileSystem::RemoveFile(const std::filesystem::path& path) {
  // ENOENT means the file is already absent, which is the wanted outcome.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail("cannot delete file", path, errno);
}

std::filesystem::path FileSystem::UserDataHome() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative value is ignored, and the search goes on with HOME.
  if (xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) {
    const passwd* pw = ::getpwuid(::getuid());
    home = pw && pw->pw_dir ? pw->pw_dir : "/tmp";
  }
  return std::filesystem::path(home) / ".local" / "share";
}

}  // namespace engine
