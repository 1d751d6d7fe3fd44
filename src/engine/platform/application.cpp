#include "engine/platform/application.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "engine/base/file_system.h"
#include "engine/base/json_file.h"
#include "engine/base/log.h"
#include "engine/platform/device.h"
#include "engine/scene/engine.h"
#include "engine/scene/engine_extension.h"

extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;

struct State {
  fs::path contentDir;
  fs::path dataDir;  // empty: the default under the user's data home
  std::string productName;
  std::string version;
  std::string identifier;
};

// A quit asked for ends the run of the engine it was asked in; the next
// engine starts without it. Asked without an engine, it stays apart from
// every engine until Reset.
struct QuitRequest {
  bool requested = false;
};

QuitRequest& Quitting() { return Engine::RunningServiceOrWithoutEngine<QuitRequest>(); }

std::string DefaultIdentifier(const std::string& productName) {
  std::string tail;
  for (unsigned char c : productName)
    if (std::isalnum(c)) tail += static_cast<char>(std::tolower(c));
  return "com.ombrix." + (tail.empty() ? std::string("game") : tail);
}

// Absolute, normalized, without a trailing separator.
fs::path Normalize(const fs::path& p) {
  fs::path out = fs::absolute(p.empty() ? fs::path(".") : p).lexically_normal();
  if (!out.has_filename() && out != out.root_path()) out = out.parent_path();
  return out;
}

std::string PathText(const fs::path& p) { return p.generic_string(); }

State MakeState(const fs::path& contentDir, const fs::path& dataDir) {
  State s;
  s.contentDir = Normalize(contentDir);
  if (!dataDir.empty()) s.dataDir = Normalize(dataDir);
  s.productName = s.contentDir.has_filename() ? s.contentDir.filename().string() : "Ombrix";
  s.version = "1.0.0";
  s.identifier = DefaultIdentifier(s.productName);
  return s;
}

// The identifier names the default persistent data directory, so it must be
// one plain path component: letters, digits, ".", "-" and "_", not starting
// with a dot (which also rules out "." and "..").
bool IsPlainIdentifier(const std::string& id) {
  if (id.empty() || id.size() > 255 || id.front() == '.') return false;
  for (unsigned char c : id)
    if (!std::isalnum(c) && c != '.' && c != '-' && c != '_') return false;
  return true;
}

// Applies contentDir/app.json to the state (defaults stay for what it lacks).
void ReadAppJson(State& s) {
  const fs::path file = s.contentDir / "app.json";
  std::optional<nlohmann::json> doc = ReadJsonFile(file);
  bool identifierGiven = false;
  if (doc) {
    if (!doc->is_object()) throw JsonError(file.string() + ": expected an object, found " + JsonTypeName(*doc));
    for (const auto& [key, value] : doc->items()) {
      std::string* target = key == "productName"  ? &s.productName
                            : key == "version"    ? &s.version
                            : key == "identifier" ? &s.identifier
                                                  : nullptr;
      if (!target)
        throw JsonError(file.string() + ": unknown key \"" + key +
                        "\" (known: \"productName\", \"version\", \"identifier\")");
      if (!value.is_string())
        throw JsonError(file.string() + ": key \"" + key + "\": expected a string, found " + JsonTypeName(value));
      *target = value.get<std::string>();
      if (key == "identifier" && !IsPlainIdentifier(*target))
        throw JsonError(file.string() +
                        ": key \"identifier\": expected a name of letters, digits, \".\", \"-\" and "
                        "\"_\" that does not start with a dot, found \"" +
                        *target + "\"");
      identifierGiven = identifierGiven || key == "identifier";
    }
  }
  if (!identifierGiven) s.identifier = DefaultIdentifier(s.productName);
}

// The process's: the host configures the application before it makes an
// engine, and the paths hold for every engine after.
State& Current() {
  static State g_state = MakeState({}, {});
  return g_state;
}

// Waits for a started program in the background so that it leaves no zombie.
void ReapLater(pid_t pid) {
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace

void Application::Configure(const ApplicationConfig& config) {
  if (config.screenWidth <= 0 || config.screenHeight <= 0)
    throw std::invalid_argument("screen size " + std::to_string(config.screenWidth) + "x" +
                                std::to_string(config.screenHeight) + ": width and height must be positive");
  State s = MakeState(config.contentDir, config.dataDir);
  ReadAppJson(s);
  Current() = std::move(s);
  Quitting().requested = false;
  Device::SetScreenSize(config.screenWidth, config.screenHeight);
}

void Application::Reset() {
  Current() = MakeState({}, {});
  Quitting().requested = false;
  Device::Reset();
}

const std::string& Application::ProductName() { return Current().productName; }
const std::string& Application::Version() { return Current().version; }
const std::string& Application::Identifier() { return Current().identifier; }

const char* Application::Platform() {
#if defined(__linux__)
  return "Linux";
#elif defined(__APPLE__)
  return "OSX";
#elif defined(_WIN32)
  return "Windows";
#else
  return "Unknown";
#endif
}

std::string Application::DataPath() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return PathText(ec ? Normalize({}) : Normalize(exe.parent_path()));
}

std::string Application::StreamingAssetsPath() { return PathText(Current().contentDir); }

std::string Application::PersistentDataPath() {
  const State& s = Current();
  fs::path dir = s.dataDir.empty() ? Normalize(FileSystem::UserDataHome() / "ombrix" / s.identifier) : s.dataDir;
  try {
    FileSystem::CreateDirectories(dir);
  } catch (const std::exception& e) {
    Log::Error(std::string("persistent data directory: ") + e.what());
  }
  return PathText(dir);
}

NetworkReachability Application::InternetReachability() {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool reachable = false;
  for (const ifaddrs* a = list; a && !reachable; a = a->ifa_next) {
    const unsigned flags = a->ifa_flags;
    const bool hasAddress = a->ifa_addr && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
    reachable = hasAddress && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  ::freeifaddrs(list);
  return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Application::Quit() { Quitting().requested = true; }
bool Application::QuitRequested() { return Quitting().requested; }

bool Application::OpenURL(const std::string& url) {
  if (url.empty()) {
    Log::Error("OpenURL: the address is empty");
    return false;
  }
  const char* fromEnv = std::getenv("OMBRIX_OPENER");
  std::string opener = fromEnv && fromEnv[0] ? fromEnv : "xdg-open";
  // posix_spawnp takes non-const strings; these copies live until it returns.
  std::string arg0 = opener;
  std::string arg1 = url;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t pid = 0;
  int rc = ::posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Log::Error("OpenURL: cannot start '" + opener + "': " + std::strerror(rc));
    return false;
  }
  ReapLater(pid);
  return true;
}

// The game's own quit (Application::Quit) ends Engine::Run.
OMBRIX_ENGINE_EXTENSION(11, "ApplicationQuit",
                        [](Engine& engine) { engine.AddQuitCondition(&Application::QuitRequested); });

}  // namespace engine
