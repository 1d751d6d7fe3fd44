/*
 * Opens and closes the Lua state and offers the host's entry points for running chunks, making
 * tables and functions, and collecting garbage. The constructor guards finalizers and binds the
 * two built-in classes, so both are in place before a caller can run a script. Code that may raise
 * Lua errors goes through ProtectedCall, while results leave as handles or values that do not
 * depend on the stack.
 */
#include "engine/lua/lua_state.h"

#include <memory>

#include "engine/lua/class_binding.h"
#include "engine/lua/finalizer_guard.h"
#include "engine/lua/lua_error.h"
#include "engine/lua/lua_event.h"
#include "engine/lua/module_loader.h"
#include "engine/lua/protected_call.h"
#include "engine/lua/stack_guard.h"

namespace engine::lua {
namespace {

int CollectStep(lua_State* L) {
  // A step size of 0 asks Lua for a single basic step, which keeps each tick short.
  lua_gc(L, LUA_GCSTEP, 0);
  return 0;
}

int CollectAll(lua_State* L) {
  lua_gc(L, LUA_GCCOLLECT, 0);
  return 0;
}

// Finalizers of scripts may raise errors, so collections run protected.
void RunProtected(lua_State* L, lua_CFunction function) {
  StackGuard guard(L);
  lua_pushcfunction(L, function);
  detail::ProtectedCall(L, 0, 0);
}

void BindBuiltins(LuaState& state) {
  // The root of every class: objects of unbound types are pushed as it.
  ClassBinding<RefCounted>(state, "object").Hidden().Register();
  // Typed events such as LuaEvent<int> are not bound here, so unless bound elsewhere they reach
  // scripts through this base class.
  ClassBinding<LuaEventBase>(state, "LuaEvent")
      .Hidden()
      .Method("AddListener", [](LuaEventBase& event, const LuaFunction& listener) { event.Add(listener); })
      .Method("RemoveListener", &LuaEventBase::Remove)
      .Method("RemoveAllListeners", &LuaEventBase::RemoveAll)
      .Method("Invoke", [](LuaEventBase& event, const VarArgs& args) { event.InvokeValues(args.values); })
      .Register();
}

}  // namespace

LuaState::LuaState() : m_core(MakeRef<detail::StateCore>()) {
  detail::GuardFinalizers(Raw());
  BindBuiltins(*this);
}

// Closes the state explicitly, because remaining LuaRef handles share the core and can keep that
// object in memory afterwards.
LuaState::~LuaState() { m_core->Close(); }

LuaTable LuaState::Global() const {
  lua_State* L = Raw();
  StackGuard guard(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
  LuaTable globals(LuaRef(L, -1));
  lua_pop(L, 1);
  return globals;
}

LuaTable LuaState::NewTable() const {
  lua_State* L = Raw();
  StackGuard guard(L);
  lua_newtable(L);
  LuaTable table(LuaRef(L, -1));
  lua_pop(L, 1);
  return table;
}

std::vector<LuaValue> LuaState::DoChunk(std::string_view source, std::string_view chunkName,
                                        const LuaTable& env) const {
  lua_State* L = Raw();
  StackGuard guard(L);
  const int base = lua_gettop(L);
  const std::string name(chunkName);
  if (luaL_loadbufferx(L, source.data(), source.size(), name.c_str(), nullptr) != LUA_OK) {
    std::string message = lua_tostring(L, -1) ? lua_tostring(L, -1) : "cannot load chunk";
    // The message was copied into a string first, since popping the error value may let Lua free
    // its text.
    lua_settop(L, base);
    throw LuaError(std::move(message), {});
  }
  // The first upvalue of a loaded chunk is its _ENV; when env is empty, it stays the globals
  // table.
  if (env.IsValid()) {
    env.Push(L);
    // lua_setupvalue pops the value only on success. A precompiled chunk may have no upvalue, and
    // env must then be popped by hand to leave the chunk on top for the call.
    if (!lua_setupvalue(L, -2, 1)) lua_pop(L, 1);
  }
  detail::ProtectedCall(L, 0, LUA_MULTRET);
  return detail::PopValues(L, base);
}

void LuaState::AddLoader(Loader loader) { detail::InstallLoader(*m_core, std::move(loader)); }

void LuaState::Tick() const { RunProtected(Raw(), &CollectStep); }

void LuaState::Collect() const { RunProtected(Raw(), &CollectAll); }

LuaFunction LuaState::NewRawFunction(std::string name, RawBody body) {
  detail::Overload overload;
  overload.invoke = std::move(body);
  return NewFunctionFrom(std::move(name), std::move(overload));
}

LuaFunction LuaState::NewFunctionFrom(std::string name, detail::Overload overload) {
  auto record = std::make_unique<detail::FunctionRecord>();
  record->name = std::move(name);
  record->overloads.push_back(std::move(overload));
  // The core takes ownership of the record and the Lua function is made from the stored one, so
  // the record does not depend on the returned handle.
  const detail::FunctionRecord& stored = m_core->AddFunction(std::move(record));
  lua_State* L = Raw();
  StackGuard guard(L);
  detail::PushFunction(L, stored);
  LuaFunction function(LuaRef(L, -1));
  lua_pop(L, 1);
  return function;
}

}  // namespace engine::lua
