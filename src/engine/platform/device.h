// Device information and control: the unique identifier, the model, the
// screen size and the screen sleep timeout. Process-wide; the screen size is
// set through Application::Configure.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class Device {
 public:
  // Sleep timeout values with a meaning of their own.
  static constexpr int g_neverSleep = -1;
  static constexpr int g_systemSetting = -2;

  // 32 lower-case hexadecimal digits, the same on every run on this machine:
  // IdentifierFrom("/etc/machine-id", UserDataHome()/ombrix), computed once
  // per process.
  static const std::string& DeviceUniqueIdentifier();
  // The identifier rule: the MD5 digest text of the machine id read from
  // `machineIdFile` (white space around it removed); without a usable machine
  // id, the identifier stored in `storeDir`/device-id, which the first
  // caller generates (32 random hexadecimal digits) and stores atomically so
  // that concurrent first callers agree. Should storing fail, the generated
  // identifier is returned and a warning logged.
  static std::string IdentifierFrom(const std::filesystem::path& machineIdFile, const std::filesystem::path& storeDir);

  // The machine's model as the firmware names it (vendor and product), else
  // the device tree's model, else the processor architecture ("x86_64").
  static const std::string& DeviceModel();

  static int ScreenWidth();
  static int ScreenHeight();
  static void SetScreenSize(int width, int height);

  // Seconds without input before the screen dims; g_neverSleep or
  // g_systemSetting (the initial value) otherwise. The desktop host only
  // keeps the value.
  static int SleepTimeout();
  static void SetSleepTimeout(int seconds);

  // Screen 1080x1920, sleep timeout g_systemSetting.
  static void Reset();
};

}  // namespace engine
