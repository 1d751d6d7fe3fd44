/*
 * Checks the device identifier, first derived from given file paths and then as the process sees
 * it, along with the settings that Reset restores. An identifier is the MD5 of the machine id or,
 * where there is none, a generated value kept in a store directory. Later calls, and other
 * processes that start at the same moment, must then read the same value back. The tests with
 * paths work in their own temporary directory, so they do not touch the machine's real id.
 */
#include "engine/platform/device.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <set>
#include <vector>

#include "engine/base/digest.h"
#include "engine/base/file_system.h"
#include "support/temp_dir.h"

namespace {

using engine::Device;
using engine::FileSystem;
using testing_support::TempDir;

// regex_match has to cover the whole string, so uppercase digits, a trailing line break or any
// other length fail.
bool IsIdentifier(const std::string& s) { return std::regex_match(s, std::regex("[0-9a-f]{32}")); }

TEST(Device, IdentifierIsTheDigestOfTheMachineId) {
  TempDir dir;
  // The spaces and the line break around the id must be stripped before hashing, as the expected
  // digest is of the bare text.
  FileSystem::WriteFile(dir / "machine-id", "  3d1219c7c4c5404aaa1f6d2a48adfda4\n");
  EXPECT_EQ(Device::IdentifierFrom(dir / "machine-id", dir / "store"),
            engine::Digest::Md5Hex("3d1219c7c4c5404aaa1f6d2a48adfda4"));
  EXPECT_FALSE(FileSystem::IsDirectory(dir / "store"));  // nothing stored
}

TEST(Device, WithoutAMachineIdAGeneratedIdentifierIsStoredAndKept) {
  TempDir dir;
  FileSystem::WriteFile(dir / "empty-id", "\n");
  // A file with nothing but a line break counts as no machine id, just like a missing one.
  for (const char* machineId : {"missing-id", "empty-id"}) {
    SCOPED_TRACE(machineId);
    auto store = dir / (std::string("store-") + machineId);
    std::string first = Device::IdentifierFrom(dir / machineId, store);
    EXPECT_TRUE(IsIdentifier(first)) << first;
    EXPECT_EQ(Device::IdentifierFrom(dir / machineId, store), first);
    EXPECT_EQ(FileSystem::ReadFile(store / "device-id"), first + "\n");
  }
  // A stored file that holds no identifier is replaced.
  FileSystem::WriteFile(dir / "store-missing-id" / "device-id", "junk");
  std::string replaced = Device::IdentifierFrom(dir / "missing-id", dir / "store-missing-id");
  EXPECT_TRUE(IsIdentifier(replaced));
  EXPECT_EQ(Device::IdentifierFrom(dir / "missing-id", dir / "store-missing-id"), replaced);
}

TEST(Device, ConcurrentFirstCallersAgree) {
  TempDir dir;
  int pipes[2];
  // The children inherit this pipe and report their identifiers through it, since they share no
  // memory with the test.
  ASSERT_EQ(::pipe(pipes), 0);
  std::vector<pid_t> children;
  for (int i = 0; i < 6; ++i) {
    pid_t pid = ::fork();
    if (pid == 0) {
      std::string id = Device::IdentifierFrom(dir / "none", dir / "store") + "\n";
      // One line is 33 bytes, far below PIPE_BUF, so lines from different children cannot mix.
      ssize_t written = ::write(pipes[1], id.data(), id.size());
      ::_exit(written == static_cast<ssize_t>(id.size()) ? 0 : 1);
    }
    children.push_back(pid);
  }
  ::close(pipes[1]);
  // Waiting before reading cannot block the children: six lines are 198 bytes, which the pipe
  // holds. The write end was closed above so that the read loop meets the end of the data.
  for (pid_t pid : children) ::waitpid(pid, nullptr, 0);
  std::string all;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipes[0], buffer, sizeof buffer)) > 0;) all.append(buffer, n);
  ::close(pipes[0]);
  std::set<std::string> distinct;
  for (std::size_t at = 0, nl; (nl = all.find('\n', at)) != std::string::npos; at = nl + 1)
    distinct.insert(all.substr(at, nl - at));
  ASSERT_EQ(distinct.size(), 1u) << all;
  EXPECT_EQ(FileSystem::ReadFile(dir / "store" / "device-id"), *distinct.begin() + "\n");
  // No temporary files are left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "store"), {}), 1);
}

TEST(Device, ProcessIdentifierAndModel) {
  EXPECT_TRUE(IsIdentifier(Device::DeviceUniqueIdentifier()));
  // Comparing addresses shows that both calls return a reference to the same string.
  EXPECT_EQ(&Device::DeviceUniqueIdentifier(), &Device::DeviceUniqueIdentifier());
  EXPECT_FALSE(Device::DeviceModel().empty());
}

TEST(Device, SleepTimeoutAndScreenReset) {
  EXPECT_EQ(Device::SleepTimeout(), Device::g_systemSetting);
  Device::SetSleepTimeout(Device::g_neverSleep);
  Device::SetScreenSize(10, 20);
  EXPECT_EQ(Device::SleepTimeout(), -1);
  Device::Reset();
  EXPECT_EQ(Device::SleepTimeout(), Device::g_systemSetting);
  EXPECT_EQ(Device::ScreenWidth(), 1080);
  EXPECT_EQ(Device::ScreenHeight(), 1920);
}

}  // namespace
