// Lua: the script host. It owns the one Lua state of the application,
// teaches it to load script modules from the content, runs the main module
// "Main" and forwards the application's lifecycle to the global functions
// that Main defines:
//
//   Start()                                   before the host's first frame update
//   Update(realtime, frameCount, delta, unscaledDelta)   every frame
//   LateUpdate()                              every frame, after all frame updates
//   FixedUpdate()                             every fixed step
//   OnApplicationPause(paused)                on pause (true) and resume (false)
//   Destroy()                                 when the host is destroyed
//   GetScript(module), GetLanguage(id), PlaySound(name)   asked for by the host
//
// A component singleton with its own creation step: instance() makes the
// persistent scene object "Lua", adds the component (whose Awake creates the
// state, binds the host classes, installs the module loader and runs
// require('Main') with the environment table m_table) and registers it only
// after Awake has returned. While Main's first run is in progress,
// hasInstance() is false; work that needs the host belongs in Start.
//
// Two hooks, filled by the libraries above the core from their static
// initialisers, give the host what it cannot know itself:
//   - the bindings (SetBindings): every host class published to a new state
//     (script_api::BindHost);
//   - the script source (SetScriptSource): a module's bytes by path. The
//     content loader's source reads through the asset manager:
//     require('ui.main.View') loads "res/lua/ui/main/view.bytes" from the
//     bundle that the manifest mapping names (Main from
//     "res/lua/main.ombrix", a fixed mapping entry), restores the byte
//     complement and releases the bundle at once.
// A module that cannot be loaded (or with no source) is require's usual
// "module 'x' not found" error.
//
// A function that Main does not define is never called: the first time the
// host needs it, one error line "Main does not define <Name>" is logged, and
// GetScript / GetLanguage then give none. When Main's first run fails (no
// Main bundle, a syntax error, an error at its top level), the error is
// logged as before and kept: mainFailed() turns true and mainError() gives
// its text, so the application can end instead of running empty frames.
// Errors raised by script functions
// propagate out of the host's calls (the engine logs those that escape a
// frame call, with their traceback, and runs the next frame).
//
// The state gets the run's script limits (core/script_limit_settings.h)
// when it is created: a heap limit, and optionally a time limit per call and
// the stop requests that interrupt running code.
//
// The Lua state is closed when the host is destroyed. If the destruction is
// asked for by a script (OnStopAndDestroy inside Update), closing waits until
// no Lua code is running any more (the end of that frame), so a script never
// runs on a closed state.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/component_singleton.h"
#include "engine/lua/lua_function.h"
#include "engine/lua/lua_state.h"
#include "engine/lua/lua_table.h"

class Lua final : public Framework::Singleton::ComponentSingleton<Lua> {
  OMBRIX_COMPONENT(Lua, engine::Behaviour)

  Lua();
  ~Lua() override;

  using Bindings = std::function<void(engine::lua::LuaState&)>;
  // A module's bytes by its path below "res/lua/" ("ui/main/View"), or none.
  using ScriptSource = std::function<std::optional<std::string>(const std::string& path)>;
  // The hooks; each applies to states and modules created after it is set.
  static void SetBindings(Bindings bindings);
  static void SetScriptSource(ScriptSource source);

  // Does nothing; the start-up component calls it to make the instance exist.
  void OnStart() {}
  // Destroys the host's scene object now (which ends the scripts).
  void OnStopAndDestroy();

  // A new empty table of the state. Throws std::logic_error once the state is
  // gone.
  engine::lua::LuaTable NewTable() const;
  // Calls the script's GetScript with the path's "/" replaced by "."; its
  // first result when that is a table, else none (an empty handle).
  engine::lua::LuaTable GetScript(const std::string& path);
  // Calls the script's GetLanguage; its first result when that is a string.
  std::optional<std::string> GetLanguage(int languageId);
  // Calls the script's PlaySound, unless the name is blank.
  void PlaySound(const std::string& name);
  // The module loader: rewrites the dotted name to a path ("ui.main.View" ->
  // "ui/main/View") and returns the module's bytes, or none when it cannot
  // be loaded.
  std::optional<std::string> Loader(std::string& fileName);

  // The state's global table (an empty handle once the state is gone).
  engine::lua::LuaTable Global() const;
  // Start has returned.
  bool initFinish() const noexcept { return m_initFinish; }
  // Main's first run ended with an error (Main is missing, does not compile
  // or raised at its top level); mainError() is that error's text (with its
  // traceback when it has one), empty otherwise.
  bool mainFailed() const noexcept { return m_mainFailed; }
  const std::string& mainError() const noexcept { return m_mainError; }

  // The state itself, for host code that binds or runs chunks (null once the
  // host is destroyed).
  engine::lua::LuaState* State() const noexcept { return m_luaEnv.get(); }
  // The environment table of the main chunk.
  const engine::lua::LuaTable& EnvironmentTable() const noexcept { return m_table; }
  // Real time since start-up at the last maintenance tick (0 before the
  // first).
  double lastTickTime() const noexcept { return m_lastTickTime; }

  // The chunk name under which require('Main') runs.
  static constexpr const char* g_mainChunkName = "=Lua";

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  // The function when Main defines it; otherwise logs "Main does not define
  // <name>" once and gives an empty handle.
  engine::lua::LuaFunction Script(const engine::lua::LuaFunction& fn, const char* name);
  void SetDefineSymbols();
  // Loader's work, which needs nothing of the host.
  static std::optional<std::string> LoadModule(std::string& fileName);
  void ReleaseState();

  std::unique_ptr<engine::lua::LuaState> m_luaEnv;
  engine::lua::LuaTable m_table;
  engine::lua::LuaFunction m_start;
  engine::lua::LuaFunction m_update;
  engine::lua::LuaFunction m_lateUpdate;
  engine::lua::LuaFunction m_fixedUpdate;
  engine::lua::LuaFunction m_pause;
  engine::lua::LuaFunction m_destroy;
  engine::lua::LuaFunction m_script;
  engine::lua::LuaFunction m_language;
  engine::lua::LuaFunction m_sound;
  bool m_initFinish = false;
  double m_lastTickTime = 0;

  bool m_mainLoaded = false;         // require('Main') ran to its end
  bool m_mainFailed = false;         // require('Main') raised
  std::string m_mainError;           // what it raised
  std::set<std::string> m_reported;  // missing functions already logged
};

namespace engine::lua {
class LuaState;
}

namespace core {
// Publishes the script host to scripts as `Lua` (Lua.instance, ...); see
// lua_host_lua.cpp.
void BindLua(engine::lua::LuaState& state);
}  // namespace core
