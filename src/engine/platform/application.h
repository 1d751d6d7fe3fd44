// Application information and control: the product's identity (from app.json
// at the root of the content directory), the running platform, the three
// directories, network reachability, quitting and opening addresses.
//
// A process-wide facade: the host configures it once at start-up; tests call
// Configure again or Reset. Use it from the main thread.
#pragma once

#include <string>

namespace engine {

struct ApplicationConfig {
  std::string contentDir;  // the packaged data; "" means the current directory
  std::string dataDir;     // the persistent data; "" means the default (see PersistentDataPath)
  int screenWidth = 1080;
  int screenHeight = 1920;
};

// Network reachability as the platform reports it.
enum class NetworkReachability : int {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

class Application {
 public:
  // Installs the configuration. Reads contentDir/app.json, an object with the
  // optional string members "productName", "version" and "identifier"; a
  // missing file or member keeps the default:
  //   productName  the content directory's name ("Ombrix" when it has none)
  //   version      "1.0.0"
  //   identifier   "com.ombrix." + the product name lower-cased, letters and
  //                digits only ("com.ombrix.game" when that leaves nothing)
  // Raises engine::JsonError naming app.json with the line and column when
  // the file is malformed, or naming the member when a member has the wrong
  // type or is unknown, and std::invalid_argument for a screen size that is
  // not positive. A failed Configure leaves the previous configuration.
  static void Configure(const ApplicationConfig& config);
  // Back to the state before any Configure: no app.json read, the current
  // directory as content, no quit requested. Also resets Device.
  static void Reset();

  static const std::string& ProductName();
  static const std::string& Version();
  static const std::string& Identifier();
  // The running platform's name: "Linux", "OSX" or "Windows".
  static const char* Platform();

  // Directories, absolute, with forward slashes and no trailing slash.
  // Application data: the directory that holds the running program.
  static std::string DataPath();
  // Packaged data: the content directory.
  static std::string StreamingAssetsPath();
  // Persistent data (writable): the configured data directory, or else
  // UserDataHome()/ombrix/<identifier>. Created when first asked for; a
  // failure to create it is logged as an error and the path still returned.
  static std::string PersistentDataPath();

  // LocalAreaNetwork while any network interface other than loopback is up
  // and running with an address, NotReachable otherwise.
  static NetworkReachability InternetReachability();

  // Asks the frame loop to stop after the current frame; the request
  // belongs to the running engine (the next one starts without it).
  static void Quit();
  static bool QuitRequested();

  // Opens the address with the desktop's opener: the program named by the
  // environment variable OMBRIX_OPENER, else "xdg-open", started (searched on
  // PATH) with the address as its one argument, never through a shell, and
  // not waited for. Returns whether the program started; when it cannot
  // start, or the address is empty, an error is logged.
  static bool OpenURL(const std::string& url);
};

}  // namespace engine
