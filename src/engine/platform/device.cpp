/*
 * Answers questions about the machine and keeps the few settings the host can change. The
 * identifier and the model are worked out from system files on first use and held in
 * function-local statics, so later changes to those files go unseen and Reset does not touch them.
 * The identifier passes through ReadTrimmed and IdentifierFrom and, when nothing usable is found,
 * StoreIdentifier, which uses the file system to settle races between processes. Screen size and
 * sleep timeout live in one DeviceState shared by the setters, the getters and Reset.
 */
#include "engine/platform/device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "engine/base/digest.h"
#include "engine/base/file_system.h"
#include "engine/base/log.h"
#include "engine/base/random.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kDefaultWidth = 1080;
constexpr int kDefaultHeight = 1920;

struct DeviceState {
  int screenWidth = kDefaultWidth;
  int screenHeight = kDefaultHeight;
  int sleepTimeout = Device::g_systemSetting;
};

// The process's: the device is the host's (its screen, its sleep setting),
// set with or without an engine.
DeviceState& CurrentDevice() {
  static DeviceState g_state;
  return g_state;
}

std::string Trim(std::string_view text) {
  const char* space = " \t\r\n\v\f";
  std::size_t b = text.find_first_not_of(space);
  // Blank text has no first character to keep; without this return, substr would be given npos and
  // throw.
  if (b == std::string_view::npos) return {};
  std::size_t e = text.find_last_not_of(space);
  return std::string(text.substr(b, e - b + 1));
}

// No text, a failed read and a blank file all come out as "", so callers need only test for empty.
std::string ReadTrimmed(const fs::path& file) {
  try {
    std::optional<std::string> text = FileSystem::ReadFile(file);
    if (!text) return {};
    // Device-tree strings end in a NUL.
    text->erase(std::find(text->begin(), text->end(), '\0'), text->end());
    return Trim(*text);
  } catch (const std::exception&) {
    return {};
  }
}

bool IsIdentifier(const std::string& text) {
  return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Stores `generated` as storeDir/device-id unless another process stored one
// first; returns the stored identifier.
std::string StoreIdentifier(const fs::path& storeDir, const std::string& generated) {
  const fs::path file = storeDir / "device-id";
  // The process id and the new identifier keep writers from sharing a temporary file. It sits
  // beside the target because link and rename do not work across file systems.
  const fs::path temp = storeDir / ("device-id." + std::to_string(::getpid()) + "." + generated + ".tmp");
  try {
    FileSystem::CreateDirectories(storeDir);
    FileSystem::WriteFile(temp, generated + "\n");
    // link() fails when the file exists: the first writer wins everywhere.
    if (::link(temp.c_str(), file.c_str()) != 0) {
      // Saved at once, since reading the file below may overwrite errno.
      const int error = errno;
      std::string existing = ReadTrimmed(file);
      if (error == EEXIST && IsIdentifier(existing)) {
        FileSystem::RemoveFile(temp);
        return existing;
      }
      if (error != EEXIST)
        throw fs::filesystem_error("cannot store the device identifier", file,
                                   std::error_code(error, std::generic_category()));
      // An unusable file: replace it.
      fs::rename(temp, file);
      return generated;
    }
    // The link gave the data a second name, so removing the temporary one leaves device-id in
    // place.
    FileSystem::RemoveFile(temp);
  } catch (const std::exception& e) {
    Log::Warning(std::string("device identifier: ") + e.what());
    std::error_code ignored;
    fs::remove(temp, ignored);
  }
  return generated;
}

}  // namespace

std::string Device::IdentifierFrom(const fs::path& machineIdFile, const fs::path& storeDir) {
  std::string machineId = ReadTrimmed(machineIdFile);
  if (!machineId.empty()) return Digest::Md5Hex(machineId);
  std::string stored = ReadTrimmed(storeDir / "device-id");
  if (IsIdentifier(stored)) return stored;
  std::string generated = Random::Uuid4();
  // IsIdentifier accepts exactly 32 characters and no hyphen, so the dashed form would be rejected
  // when read back on the next run.
  std::erase(generated, '-');
  return StoreIdentifier(storeDir, generated);
}

const std::string& Device::DeviceUniqueIdentifier() {
  static const std::string g_identifier = IdentifierFrom("/etc/machine-id", FileSystem::UserDataHome() / "ombrix");
  return g_identifier;
}

const std::string& Device::DeviceModel() {
  static const std::string g_model = [] {
    std::string vendor = ReadTrimmed("/sys/class/dmi/id/sys_vendor");
    std::string product = ReadTrimmed("/sys/class/dmi/id/product_name");
    // A vendor without a product is not used; the search moves on to the device tree.
    if (!product.empty()) return vendor.empty() ? product : vendor + " " + product;
    std::string tree = ReadTrimmed("/proc/device-tree/model");
    if (!tree.empty()) return tree;
    utsname names{};
    if (::uname(&names) == 0) return std::string(names.machine);
    return std::string("unknown");
  }();
  return g_model;
}

int Device::ScreenWidth() { return CurrentDevice().screenWidth; }
int Device::ScreenHeight() { return CurrentDevice().screenHeight; }

void Device::SetScreenSize(int width, int height) {
  CurrentDevice().screenWidth = width;
  CurrentDevice().screenHeight = height;
}

int Device::SleepTimeout() { return CurrentDevice().sleepTimeout; }
void Device::SetSleepTimeout(int seconds) { CurrentDevice().sleepTimeout = seconds; }

void Device::Reset() { CurrentDevice() = DeviceState{}; }

}  // namespace engine
