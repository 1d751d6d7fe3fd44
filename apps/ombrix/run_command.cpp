#include "run_command.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "content_files.h"
#include "content_packer.h"
#include "core/app_info.h"
#include "core/launch.h"
#include "core/lua_host.h"
#include "core/script_limit_settings.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/template_reader.h"
#include "engine/base/json_file.h"
#include "engine/base/log.h"
#include "engine/display/default_ui_scene.h"
#include "engine/display/display.h"
#include "engine/platform/application.h"
#include "engine/platform/device_bridge.h"
#include "engine/platform/preferences.h"
#include "engine/pointer/input.h"
#include "engine/pointer/touch_replay.h"
#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "repro_session.h"
#include "ui/ui_manager.h"

namespace ombrix {
namespace {

namespace fs = std::filesystem;

std::atomic<bool> g_stop{false};
// Every stop request counts here too: the script limits interrupt a call
// into Lua that was running when the count changed.
std::atomic<unsigned> g_stopRequests{0};
std::atomic<bool> g_pauseSignal{false};
std::atomic<bool> g_resumeSignal{false};

extern "C" void OnStopSignal(int) { RequestStop(); }
extern "C" void OnPauseSignal(int) { g_pauseSignal.store(true); }
extern "C" void OnResumeSignal(int) { g_resumeSignal.store(true); }

// The signal handlers of a run, put back to the defaults on every way out.
struct SignalSession {
  SignalSession() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    std::signal(SIGTSTP, OnPauseSignal);
    std::signal(SIGCONT, OnResumeSignal);
  }
  ~SignalSession() {
    for (int s : {SIGINT, SIGTERM, SIGTSTP, SIGCONT}) std::signal(s, SIG_DFL);
  }
};

// A standard output that is a closed pipe (`ombrix run ... | head -1`)
// would end the process with SIGPIPE at the game's next print, skipping the
// destruction steps and leaving a packed copy behind. The run ignores the
// signal, so the write fails instead (see OutputWritten), and puts back the
// disposition it found.
class BrokenPipeGuard {
 public:
  BrokenPipeGuard() : m_previous(std::signal(SIGPIPE, SIG_IGN)) {}
  ~BrokenPipeGuard() {
    if (m_previous != SIG_ERR) std::signal(SIGPIPE, m_previous);
  }
  BrokenPipeGuard(const BrokenPipeGuard&) = delete;
  BrokenPipeGuard& operator=(const BrokenPipeGuard&) = delete;

 private:
  void (*m_previous)(int);
};

// Whether everything the game wrote to standard output (Lua's print) got
// there; when not, the reason goes to `err`.
bool OutputWritten(std::ostream& err) {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  err << "ombrix: output error: standard output could not be written (a closed pipe or a full disk), so the run "
         "ended\n";
  return false;
}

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

// Assets of the start-up scene, found before any script runs: the asset
// name "assets/<path>" is read from the bundle that the content's
// ManifestMapping.json names for <path> (or the bundle <path> when it names
// none). Bundles stay open while the scene is built and are then unloaded
// with the objects kept, so the asset manager can open them again later.
class SceneAssets {
 public:
  explicit SceneAssets(fs::path contentDir) : m_dir(std::move(contentDir)) {
    const fs::path file = m_dir / "ManifestMapping.json";
    std::optional<nlohmann::json> doc = engine::ReadJsonFile(file);
    if (!doc) return;
    const auto data = doc->find("data");
    if (!doc->is_object() || data == doc->end() || !data->is_object())
      throw engine::JsonError(file.string() + ": expected an object with the object \"data\"");
    for (const auto& [asset, bundle] : data->items())
      if (bundle.is_string()) m_mapping[asset] = bundle.get<std::string>();
  }
  ~SceneAssets() {
    for (auto& [path, bundle] : m_open)
      if (bundle.IsAlive()) bundle->Unload(false);
  }
  SceneAssets(const SceneAssets&) = delete;
  SceneAssets& operator=(const SceneAssets&) = delete;

  engine::Ref<engine::Object> Resolve(const std::string& assetName) {
    static constexpr std::string_view prefix = "assets/";
    if (assetName.rfind(prefix, 0) != 0) return {};
    const std::string path = assetName.substr(prefix.size());
    const auto mapped = m_mapping.find(path);
    const std::string bundlePath = mapped == m_mapping.end() ? path : mapped->second;
    auto [it, added] = m_open.try_emplace(bundlePath);
    if (added) it->second = engine::AssetBundle::LoadFromFile((m_dir / bundlePath).string());
    if (!it->second.IsAlive()) return {};
    return it->second->LoadAsset(assetName);
  }

 private:
  fs::path m_dir;
  std::map<std::string, std::string> m_mapping;
  std::map<std::string, engine::Ref<engine::AssetBundle>> m_open;
};

void LoadStartupScene(const fs::path& contentDir) {
  const fs::path scene = contentDir / "scene.prefab";
  if (!fs::exists(scene)) return;
  SceneAssets assets(contentDir);
  const std::vector<engine::Ref<engine::SceneObject>> roots =
      engine::LoadSceneFile(scene, [&assets](const std::string& name) { return assets.Resolve(name); });
  engine::Log::Info("ombrix: scene.prefab: " + Counted(roots.size(), "root object"));
}

// Pause and resume as a phone delivers them when the game loses and regains
// focus: at the frames the options name, and on SIGTSTP / SIGCONT. A
// SIGTSTP pauses the game and then stops the process as the terminal asked;
// the SIGCONT that continues it resumes the game before the next frame.
class PauseDriver {
 public:
  explicit PauseDriver(const RunOptions& options) : m_pauseAt(options.pauseAt), m_resumeAt(options.resumeAt) {}

  void BeforeFrame(engine::Engine& eng) {
    const std::int64_t frame = engine::Time::FrameCount();
    if (m_pauseAt && frame == *m_pauseAt) Send(eng, true);
    if (m_resumeAt && frame == *m_resumeAt) Send(eng, false);
    if (g_pauseSignal.exchange(false)) {
      Send(eng, true);
      std::raise(SIGSTOP);  // returns once the process is continued
    }
    if (g_resumeSignal.exchange(false)) Send(eng, false);
  }

 private:
  void Send(engine::Engine& eng, bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    engine::Log::Info(paused ? "ombrix: application paused" : "ombrix: application resumed");
    eng.SendApplicationPause(paused);
  }

  std::optional<std::int64_t> m_pauseAt;
  std::optional<std::int64_t> m_resumeAt;
  bool m_paused = false;
};

// The one line that says why Main could not run: the error's first line,
// and when that is only require's heading for a module that does not
// compile ("error loading module 'Main' ...:"), the compiler's message that
// follows it.
std::string MainErrorLine(const std::string& error) {
  const std::size_t end = error.find('\n');
  std::string line = error.substr(0, end);
  if (end == std::string::npos || line.rfind("error loading module ", 0) != 0 || line.back() != ':') return line;
  const std::size_t begin = error.find_first_not_of(" \t", end + 1);
  if (begin == std::string::npos) return line;
  return line + " " + error.substr(begin, error.find('\n', begin) - begin);
}

// A new directory under the system's temporary directory, removed with all
// it holds when the object goes. Throws std::runtime_error when none can be
// made.
class TemporaryDirectory {
 public:
  // `pattern` ends with "XXXXXX", which mkdtemp replaces.
  explicit TemporaryDirectory(const std::string& pattern) {
    std::string path = (fs::temp_directory_path() / pattern).string();
    if (!::mkdtemp(path.data())) throw std::runtime_error("no temporary directory could be made: " + path);
    m_path = path;
  }
  ~TemporaryDirectory() {
    std::error_code ec;
    fs::remove_all(m_path, ec);
  }
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  const fs::path& Path() const { return m_path; }

 private:
  fs::path m_path;
};

// A content source tree (launch.json and a res/ folder, but neither
// Manifest.json nor ManifestMapping.json; packed content keeps its files in
// bundles) packed into a
// temporary directory for the run, removed again when the run ends. The
// packed copy has the source tree's name, which names the product when the
// tree has no app.json.
class PackedSourceTree {
 public:
  static bool IsSourceTree(const fs::path& dir) {
    std::error_code ec;
    // Packed content that lost its Manifest.json still has its mapping.
    return fs::exists(dir / "launch.json", ec) && fs::is_directory(dir / "res", ec) &&
           !fs::exists(dir / "Manifest.json", ec) && !fs::exists(dir / "ManifestMapping.json", ec);
  }
  // Throws PackError (or std::runtime_error when no temporary directory can
  // be made).
  explicit PackedSourceTree(const fs::path& source) {
    const fs::path name = fs::weakly_canonical(source).filename();
    m_dir = m_root.Path() / (name.empty() ? fs::path("content") : name);
    m_summary = PackContent(source, m_dir);  // a failure leaves nothing behind: m_root goes
  }
  const fs::path& Dir() const { return m_dir; }
  const PackSummary& Summary() const { return m_summary; }

 private:
  TemporaryDirectory m_root{"ombrix-run-XXXXXX"};
  fs::path m_dir;
  PackSummary m_summary;
};

// Writes the screenshot of --screenshot; false (with the reason on `err`)
// when it cannot be written.
bool WriteScreenshot(const std::string& file, std::ostream& err) {
  std::string error;
  // The screen as the frame ended: a drawing made earlier in the frame (a
  // script's read, a capture at the end of the frame) may predate the
  // frame's last changes.
  engine::Display::Invalidate();
  if (engine::Display::SaveScreenshot(file, &error)) {
    engine::Log::Info("ombrix: screenshot written to " + file);
    return true;
  }
  err << "ombrix: screenshot not written: " << error << "\n";
  return false;
}

// Preparation: the content directory must exist; false (with the reason on
// `err`) when it does not or is no directory.
bool ContentDirExists(const RunOptions& options, std::ostream& err) {
  std::error_code ec;
  if (fs::is_directory(options.contentDir, ec)) return true;
  err << "ombrix: content directory '" << options.contentDir
      << (fs::exists(options.contentDir, ec) ? "' is not a directory\n" : "' does not exist\n");
  return false;
}

// The bounds of the options on the game's scripts; stop requests interrupt
// a running script.
engine::lua::ScriptLimits ScriptLimitsOf(const RunOptions& options) {
  engine::lua::ScriptLimits limits = core::ScriptLimitSettings().limits;
  if (options.luaMemoryMB) limits.memoryBytes = static_cast<std::size_t>(*options.luaMemoryMB) << 20;
  limits.callTimeout = options.scriptTimeout.value_or(0);
  limits.stopRequests = &g_stopRequests;
  return limits;
}

// Start-up, once the engine runs: the start-up scene (or the default UI
// scene), the start-up object and the window manager. Null when the
// start-up failed (the log says why).
engine::Ref<Launch> StartUp(const RunOptions& options, engine::Ref<AppInfo> record) {
  LoadStartupScene(options.contentDir);
  // Without a scene file the game gets the default UI root, camera and layer roots.
  if (!fs::exists(fs::path(options.contentDir) / "scene.prefab"))
    engine::BuildDefaultUIScene(options.screenWidth, options.screenHeight);
  engine::Ref<Launch> launch = Launch::CreateStartupObject(std::move(record));
  if (!launch.IsAlive() || !launch->StartedUp()) return {};
  // The window manager sits on the UI root; an authored scene may carry
  // it already. It is attached after the start-up component, whose pool
  // registry gives the manager its record pools.
  if (auto ui = engine::FindUIScene(); ui && !ui->uiRoot->GetComponent<Framework::UI::UIManager>())
    Framework::UI::UIManager::AttachTo(*ui->uiRoot);
  return launch;
}

// What the host's frame steps found out during the frame loop.
struct LoopOutcome {
  std::optional<std::string> mainError;  // why Main could not run
  // One entry per screenshot of the options: set once it was tried.
  std::vector<std::optional<bool>> screenshotsWritten;
};

// The host's own steps in every frame: the replay's touches, pause and
// resume, the stop signals, the checks that Main could run and that the
// game's output gets written, and the screenshot of a given frame.
void AddHostSteps(engine::Engine& eng, const RunOptions& options, std::optional<engine::TouchReplay>& replay,
                  PauseDriver& pause, LoopOutcome& outcome, ReproSession& repro, std::ostream& err) {
  // The replay's touches for a frame are fed just before the frame's input stage.
  if (replay) {
    eng.Frame().InsertBefore("Input", "HostInputReplay", [&replay] { replay->Feed(engine::Time::FrameCount()); });
  }
  // Pause and resume reach the behaviours after the frame's Start calls
  // (so a pause at frame 1 reaches the scripts, which start in frame 1) and
  // before its fixed and frame updates.
  eng.Frame().InsertBefore("FixedUpdate", "HostPause", [&eng, &pause] { pause.BeforeFrame(eng); });
  // The first error that escapes a frame, for repro bundles. The content
  // folder is made a path once, not in every frame.
  eng.Frame().Append("HostRepro",
                     [&repro, contentDir = fs::path(options.contentDir)] { repro.AfterFrame(contentDir); });
  // A stop signal ends the run after the frame it arrives in.
  eng.Frame().Append("HostStop", [&eng] {
    if (g_stop.load()) eng.RequestQuit();
  });
  // A Main that cannot run would leave every later frame empty: the run
  // ends after the frame in which the script host found that out.
  eng.Frame().Append("HostMainCheck", [&eng, &outcome] {
    if (outcome.mainError || !Lua::hasInstance()) return;
    const engine::Ref<Lua> host = Lua::instance();
    if (!host->mainFailed()) return;
    outcome.mainError = MainErrorLine(host->mainError());
    eng.RequestQuit();
  });
  // Output that cannot be written (Lua's print fails quietly) ends the run
  // after the frame; the run's end reports it.
  eng.Frame().Append("HostOutputCheck", [&eng] {
    if (std::ferror(stdout)) eng.RequestQuit();
  });
  // The screenshots of given frames, at the end of their frame.
  outcome.screenshotsWritten.assign(options.screenshots.size(), std::nullopt);
  if (std::any_of(options.screenshots.begin(), options.screenshots.end(), [](const Screenshot& s) { return s.frame; }))
    eng.Frame().Append("HostScreenshot", [&options, &err, &outcome] {
      for (std::size_t i = 0; i < options.screenshots.size(); ++i)
        if (options.screenshots[i].frame == engine::Time::FrameCount())
          outcome.screenshotsWritten[i] = WriteScreenshot(options.screenshots[i].file, err);
    });
}

// The screenshots without a frame, at the end of the run; false when one
// was not written (each one missed is reported on `err`).
bool FinishScreenshots(const RunOptions& options, LoopOutcome& outcome, std::int64_t frames, std::ostream& err) {
  bool all = true;
  for (std::size_t i = 0; i < options.screenshots.size(); ++i) {
    const Screenshot& shot = options.screenshots[i];
    std::optional<bool>& written = outcome.screenshotsWritten[i];
    if (!shot.frame) written = WriteScreenshot(shot.file, err);
    if (!written)
      err << "ombrix: screenshot not written: " << shot.file << ": the run ended at frame " << frames
          << ", before frame " << *shot.frame << "\n";
    all = all && written.value_or(false);
  }
  return all;
}

// The frame loop, with pause and resume, stop signals and screenshots;
// returns the exit status of the run.
int RunFrames(engine::Engine& eng, const RunOptions& options, std::optional<engine::TouchReplay>& replay,
              ReproSession& repro, std::ostream& err) {
  SignalSession signals;
  PauseDriver pause(options);
  LoopOutcome outcome;
  AddHostSteps(eng, options, replay, pause, outcome, repro, err);
  // A script error that escapes a frame call is logged by the engine with
  // its traceback, and the next frame runs.
  const std::int64_t frames = eng.Run(options.frames);
  engine::Log::Info("ombrix: ran " + std::to_string(frames) + " frames");
  if (!FinishScreenshots(options, outcome, frames, err) && !outcome.mainError) return 1;
  if (outcome.mainError) {
    err << "ombrix: start-up failed: Main could not run: " << *outcome.mainError << "\n";
    return 1;
  }
  return repro.Verdict(0, err);
}

// A run of packed content: configuration, stored preferences and the
// replay, then the engine with the start-up and the frames. The engine's
// end destroys the scene, then the preferences are saved.
int RunContent(const RunOptions& options, ReproSession& repro, std::ostream& err) {
  try {
    engine::Application::Configure({options.contentDir, options.dataDir, options.screenWidth, options.screenHeight});
    engine::Ref<AppInfo> record = AppInfo::FromJsonFile(fs::path(options.contentDir) / "launch.json");
    CheckContentFiles(options.contentDir);
    repro.CheckContent(options.contentDir);
    PreferencesSession preferences(engine::Application::PersistentDataPath());
    // A bad replay file ends the start-up before anything runs.
    std::optional<engine::TouchReplay> replay = repro.Replay();
    if (!options.inputFile.empty()) replay.emplace(engine::TouchReplay::Load(options.inputFile));

    engine::Engine eng(engine::EngineConfig{options.fps});
    // The device side starts before the start-up, whose service manager
    // then speaks to it; one that cannot start is logged and the run goes on.
    if (!options.deviceCommand.empty()) engine::DeviceBridge::Current().Start(options.deviceCommand);
    eng.Service<core::ScriptLimitSettings>().limits = ScriptLimitsOf(options);
    const engine::Ref<Launch> launch = StartUp(options, std::move(record));
    if (!launch) {
      err << "ombrix: start-up failed (the log above says why)\n";
      return 1;
    }
    return RunFrames(eng, options, replay, repro, err);
  } catch (const std::exception& e) {
    err << "ombrix: start-up failed: " << e.what() << "\n";
    return 1;
  }
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); !from.empty() && at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// A source tree is packed first and the run goes on from the packed copy.
int RunSourceTree(const RunOptions& options, ReproSession& repro, std::ostream& err) {
  std::optional<PackedSourceTree> packed;
  try {
    packed.emplace(options.contentDir);
  } catch (const std::exception& e) {
    err << "ombrix: start-up failed: " << e.what() << "\n";
    return 1;
  }
  engine::Log::Info("ombrix: " + options.contentDir + " is a source tree; packed it into " + packed->Dir().string());
  if (packed->Summary().appRecordDefaults) engine::Log::Info("ombrix: " + AppRecordDefaultsNote(options.contentDir));
  RunOptions packedRun = options;
  packedRun.contentDir = packed->Dir().string();
  // The packed copy is gone when the run ends, and its launch.json, app.json
  // and scene.prefab are the tree's own files: reasons name those.
  std::ostringstream packedErr;
  const int status = RunContent(packedRun, repro, packedErr);
  err << ReplaceAll(packedErr.str(), packedRun.contentDir, options.contentDir);
  return status;
}

}  // namespace

void RequestStop() noexcept {
  g_stop.store(true);
  g_stopRequests.fetch_add(1);
}

int RunGame(const RunOptions& options, std::ostream& err) {
  g_stop.store(false);
  g_pauseSignal.store(false);
  g_resumeSignal.store(false);
  if (!ContentDirExists(options, err)) return 1;
  // A run that repeats a repro bundle takes its settings from the bundle,
  // and its stored preferences start empty unless --data names them.
  std::optional<ReproBundle> repeat;
  RunOptions run = options;
  std::optional<TemporaryDirectory> data;
  if (!options.repro.empty()) {
    try {
      repeat = ReproBundle::Read(options.repro);
      run = ReproSession::RepeatOptions(options, *repeat);
      if (run.dataDir.empty()) run.dataDir = data.emplace("ombrix-repro-data-XXXXXX").Path().string();
    } catch (const std::exception& e) {
      err << "ombrix: start-up failed: " << e.what() << "\n";
      return 1;
    }
  }
  ReproSession repro(options, std::move(repeat));
  // The run's output is checked once everything has ended: the game's last
  // words (Destroy) included, and the packed copy removed.
  std::clearerr(stdout);
  BrokenPipeGuard brokenPipe;
  const int status =
      PackedSourceTree::IsSourceTree(run.contentDir) ? RunSourceTree(run, repro, err) : RunContent(run, repro, err);
  engine::Log::FlushRepeats();  // the count of a message the run ended on
  return OutputWritten(err) ? status : 1;
}

}  // namespace ombrix
