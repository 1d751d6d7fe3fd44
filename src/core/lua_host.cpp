#include "core/lua_host.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/app.h"
#include "core/script_limit_settings.h"
#include "core/util.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

OMBRIX_DEFINE_TYPE(Lua, "Lua") {}

using engine::lua::LuaFunction;
using engine::lua::LuaTable;
using engine::lua::LuaValue;

namespace {

Lua::Bindings& BindingsHook() {
  static Lua::Bindings g_bindings;
  return g_bindings;
}

Lua::ScriptSource& ScriptSourceHook() {
  static Lua::ScriptSource g_source;
  return g_source;
}

// Whether Lua code of the state is running now (a host function called from
// a script is on the way, or a coroutine is being resumed).
bool LuaIsRunning(const engine::lua::LuaState& state) {
  lua_Debug ar;
  return lua_getstack(state.Raw(), 0, &ar) != 0;
}

}  // namespace

void Lua::SetBindings(Bindings bindings) { BindingsHook() = std::move(bindings); }

void Lua::SetScriptSource(ScriptSource source) { ScriptSourceHook() = std::move(source); }

Lua::Lua() = default;

Lua::~Lua() = default;

void Lua::Awake() {
  // The base's creation step does not run: no rename, no registration (the
  // instance is registered by instance() once this returns), no log line.
  //
  // Main asking for Lua.instance during its first run would make a second
  // host, whose Main would ask again, without end. The second host is
  // refused and removed instead.
  static int g_creating = 0;
  if (g_creating > 0) {
    engine::Log::Error(
        "Lua.instance was used while Main runs for the first time (use it from Start on); "
        "the second script host is removed");
    engine::Destroy(Owner());
    return;
  }
  ++g_creating;
  struct Done {
    ~Done() { --g_creating; }
  } done;

  m_luaEnv = std::make_unique<engine::lua::LuaState>();
  const core::ScriptLimitSettings* settings = engine::Engine::FindCurrentService<core::ScriptLimitSettings>();
  engine::lua::ApplyScriptLimits(*m_luaEnv, settings ? settings->limits : core::ScriptLimitSettings().limits);
  if (const Bindings& bindings = BindingsHook()) bindings(*m_luaEnv);
  SetDefineSymbols();
  // The state's loader holds no pointer to the host: a state whose host has
  // gone stays open until the end of that frame, and callbacks that run on it
  // meanwhile may still require modules.
  m_luaEnv->AddLoader([](std::string& name) { return LoadModule(name); });

  m_table = m_luaEnv->NewTable();
  {
    const LuaTable meta = m_luaEnv->NewTable();
    meta.RawSet("__index", m_luaEnv->Global());
    m_table.SetMetatable(meta);
  }
  m_table.RawSet("self", engine::Ref<Lua>(this));

  // The error still leaves Awake, so the engine logs it as for any other
  // creation step; the host keeps its text for whoever started the game.
  try {
    m_luaEnv->DoChunk("require('Main')", g_mainChunkName, m_table);
  } catch (const std::exception& e) {
    m_mainFailed = true;
    m_mainError = e.what();
    throw;
  } catch (...) {
    m_mainFailed = true;
    m_mainError = "Main raised an error that is not a message";
    throw;
  }
  m_mainLoaded = true;

  m_start = m_table.GetFunction("Start");
  m_update = m_table.GetFunction("Update");
  m_lateUpdate = m_table.GetFunction("LateUpdate");
  m_fixedUpdate = m_table.GetFunction("FixedUpdate");
  m_pause = m_table.GetFunction("OnApplicationPause");
  m_destroy = m_table.GetFunction("Destroy");
  m_script = m_table.GetFunction("GetScript");
  m_language = m_table.GetFunction("GetLanguage");
  m_sound = m_table.GetFunction("PlaySound");
}

void Lua::SetDefineSymbols() {
  const std::string& symbols = App::scriptingDefineSymbols();
  if (symbols.empty()) return;
  const LuaTable global = m_luaEnv->Global();
  std::size_t begin = 0;
  while (begin <= symbols.size()) {
    std::size_t end = symbols.find(';', begin);
    if (end == std::string::npos) end = symbols.size();
    const std::string symbol = symbols.substr(begin, end - begin);
    // A list that ends with ";" (or has ";;") names nothing there.
    if (!symbol.empty()) {
      try {
        global.SetByPath(symbol, true);
      } catch (const std::invalid_argument& e) {
        engine::Log::Warning(std::string("scriptingDefineSymbols: ") + e.what());
      }
    }
    begin = end + 1;
  }
}

std::optional<std::string> Lua::Loader(std::string& fileName) { return LoadModule(fileName); }

std::optional<std::string> Lua::LoadModule(std::string& fileName) {
  std::replace(fileName.begin(), fileName.end(), '.', '/');
  const ScriptSource& source = ScriptSourceHook();
  if (!source) return std::nullopt;
  return source(fileName);
}

LuaFunction Lua::Script(const LuaFunction& fn, const char* name) {
  // A copy: the call may end the host, which lets go of its own handles.
  if (fn.IsValid()) return fn;
  // Without a state (destroyed) or without Main (its error is logged already)
  // there is nothing to report.
  if (m_luaEnv && m_mainLoaded && m_reported.insert(name).second)
    engine::Log::Error(std::string("Main does not define ") + name);
  return {};
}

void Lua::Start() {
  if (const LuaFunction start = Script(m_start, "Start"); start.IsValid()) start.Call();
  m_initFinish = true;
}

void Lua::Update() {
  if (const LuaFunction update = Script(m_update, "Update"); update.IsValid())
    update.Invoke(engine::Time::RealtimeSinceStartup(), engine::Time::FrameCount(), engine::Time::DeltaTime(),
                  engine::Time::UnscaledDeltaTime());
  // The script may have ended the host during its update.
  if (!m_luaEnv || !IsAlive()) return;
  if (engine::Time::RealtimeSinceStartup() - m_lastTickTime > 1.0) {
    m_luaEnv->Tick();
    m_lastTickTime = engine::Time::RealtimeSinceStartup();
  }
}

void Lua::LateUpdate() {
  if (const LuaFunction late = Script(m_lateUpdate, "LateUpdate"); late.IsValid()) late.Call();
}

void Lua::FixedUpdate() {
  if (const LuaFunction fixed = Script(m_fixedUpdate, "FixedUpdate"); fixed.IsValid()) fixed.Call();
}

void Lua::OnApplicationPause(bool paused) {
  if (const LuaFunction pause = m_pause; pause.IsValid()) pause.Invoke(paused);
}

void Lua::OnDestroy() {
  struct ReleaseOnExit {
    Lua& host;
    ~ReleaseOnExit() { host.ReleaseState(); }
  } release{*this};
  if (const LuaFunction destroy = m_destroy; destroy.IsValid()) destroy.Call();
}

void Lua::ReleaseState() {
  m_table = {};
  m_start = m_update = m_lateUpdate = m_fixedUpdate = m_pause = m_destroy = m_script = m_language = m_sound = {};
  if (!m_luaEnv) return;
  if (!LuaIsRunning(*m_luaEnv) || !engine::Engine::Exists()) {
    m_luaEnv.reset();
    return;
  }
  // A script is still running on the state (it asked for the destruction):
  // the state is closed at the end of the frame, by a stage that removes
  // itself.
  static int g_parked = 0;
  const std::string stage = "LuaStateRelease" + std::to_string(++g_parked);
  std::shared_ptr<engine::lua::LuaState> parked(std::move(m_luaEnv));
  engine::FrameLoop& frame = engine::Engine::Current().Frame();
  frame.Append(stage, [parked, stage]() mutable {
    parked.reset();
    engine::Engine::Current().Frame().Remove(stage);
  });
}

void Lua::OnStopAndDestroy() { engine::SceneObject::DestroyImmediate(Owner()); }

LuaTable Lua::NewTable() const {
  if (!m_luaEnv) throw std::logic_error("Lua.NewTable: the script host is destroyed");
  return m_luaEnv->NewTable();
}

LuaTable Lua::Global() const { return m_luaEnv ? m_luaEnv->Global() : LuaTable(); }

LuaTable Lua::GetScript(const std::string& path) {
  const LuaFunction fn = Script(m_script, "GetScript");
  if (!fn.IsValid()) return {};
  std::string module = path;
  std::replace(module.begin(), module.end(), '/', '.');
  const std::vector<LuaValue> results = fn.Call({LuaValue(module)});
  if (results.empty()) return {};
  return results.front().AsTable();
}

std::optional<std::string> Lua::GetLanguage(int languageId) {
  const LuaFunction fn = Script(m_language, "GetLanguage");
  if (!fn.IsValid()) return std::nullopt;
  const std::vector<LuaValue> results = fn.Call({LuaValue(languageId)});
  if (results.empty() || results.front().GetKind() != LuaValue::Kind::String) return std::nullopt;
  return std::string(*results.front().AsString());
}

void Lua::PlaySound(const std::string& name) {
  if (Framework::IsBlank(name)) return;
  if (const LuaFunction fn = Script(m_sound, "PlaySound"); fn.IsValid()) fn.Invoke(name);
}
