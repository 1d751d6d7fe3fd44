#include "run_command.h"

#include <atomic>
#include <csignal>
#include <filesystem>

#include "core/app_info.h"
#include "core/launch.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/preferences.h"

namespace ombrix {
namespace {

std::atomic<bool> g_stop{false};

extern "C" void OnStopSignal(int) { RequestStop(); }

// Closes the stored preferences (which saves them) on every way out.
struct PreferencesSession {
  explicit PreferencesSession(const std::string& dir) { engine::Preferences::Open(dir); }
  ~PreferencesSession() {
    try {
      engine::Preferences::Close();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("stored preferences could not be saved: ") + e.what());
    }
  }
};

}  // namespace

void RequestStop() noexcept { g_stop.store(true); }

int RunGame(const RunOptions& options, std::ostream& err) {
  namespace fs = std::filesystem;
  g_stop.store(false);
  std::error_code ec;
  if (!fs::is_directory(options.contentDir, ec)) {
    err << "ombrix: content directory '" << options.contentDir << "' does not exist\n";
    return 1;
  }
  try {
    engine::Application::Configure(
        {options.contentDir, options.dataDir, options.screenWidth, options.screenHeight});
    engine::Ref<AppInfo> record = AppInfo::FromJsonFile(fs::path(options.contentDir) / "launch.json");
    PreferencesSession preferences(engine::Application::PersistentDataPath());

    engine::Engine eng(engine::EngineConfig{options.fps});
    engine::Ref<Launch> launch = Launch::CreateStartupObject(std::move(record));
    if (!launch.IsAlive() || !launch->StartedUp()) {
      err << "ombrix: start-up failed (the log above says why)\n";
      return 1;
    }

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    // A stop signal ends the run after the frame it arrives in.
    eng.Frame().Append("HostStop", [&eng] {
      if (g_stop.load()) eng.RequestQuit();
    });
    const std::int64_t frames = eng.Run(options.frames);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    engine::Log::Info("ombrix: ran " + std::to_string(frames) + " frames");
    return 0;  // the engine's end destroys the scene, then the preferences are saved
  } catch (const std::exception& e) {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    err << "ombrix: start-up failed: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace ombrix
