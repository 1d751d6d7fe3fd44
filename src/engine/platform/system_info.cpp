/*
 * Answers questions about the machine from uname, sysconf and the thread library, and takes the
 * device values from Device.
 */
#include "engine/platform/system_info.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <thread>

#include "engine/platform/device.h"

namespace engine {

namespace {

struct Uname {
  std::string node, system;
  Uname() {
    utsname u{};
    if (uname(&u) == 0) {
      node = u.nodename;
      system = std::string(u.sysname) + " " + u.release;
    }
  }
};

// Calls uname once, on first use; if it fails, both strings stay empty.
const Uname& System() {
  static const Uname u;
  return u;
}

}  // namespace

const std::string& SystemInfo::deviceUniqueIdentifier() { return Device::DeviceUniqueIdentifier(); }
const std::string& SystemInfo::deviceModel() { return Device::DeviceModel(); }
const std::string& SystemInfo::deviceName() { return System().node; }
const std::string& SystemInfo::operatingSystem() { return System().system; }

int SystemInfo::processorCount() {
  const unsigned n = std::thread::hardware_concurrency();
  // The library returns 0 when it cannot tell.
  return n > 0 ? int(n) : 1;
}

int SystemInfo::systemMemorySize() {
  const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || size <= 0) return 0;
  // Multiplied as long long, then bytes become MiB: 4194304 pages of 4096 bytes give 16384.
  return int((static_cast<long long>(pages) * size) >> 20);
}

}  // namespace engine
