// System information: what scripts may ask of the machine they run on. The
// device values come from Device; the rest is read from the system once per
// process.
#pragma once

#include <string>

namespace engine {

class SystemInfo {
 public:
  // Device::DeviceUniqueIdentifier and Device::DeviceModel.
  static const std::string& deviceUniqueIdentifier();
  static const std::string& deviceModel();
  // The host name.
  static const std::string& deviceName();
  // The system's name and release ("Linux 6.1.0-18-amd64").
  static const std::string& operatingSystem();
  // Logical processors (at least 1).
  static int processorCount();
  // Physical memory in MiB (0 when the system does not say).
  static int systemMemorySize();
};

}  // namespace engine
