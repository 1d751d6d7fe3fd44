// The Lua state of the host: owner of the lua_State and entry point of the
// bridge.
//
// Creates a state with the standard libraries; closing it (the destructor)
// runs the finalizers, so host objects held by Lua are released. An error in
// a script's finalizer is logged, never raised (finalizer_guard.h). LuaRef,
// LuaTable and LuaFunction handles may outlive it and then count as empty.
// Everything here runs on one thread.
#pragma once

#include <lua.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/bound_function.h"
#include "engine/lua/lua_function.h"
#include "engine/lua/lua_table.h"
#include "engine/lua/lua_value.h"
#include "engine/lua/state_core.h"
#include "engine/lua/typed_call.h"

namespace engine::lua {

class LuaState {
 public:
  LuaState();
  ~LuaState();
  LuaState(const LuaState&) = delete;
  LuaState& operator=(const LuaState&) = delete;

  lua_State* Raw() const noexcept { return m_core->L(); }
  detail::StateCore& Core() const noexcept { return *m_core; }

  LuaTable Global() const;
  LuaTable NewTable() const;

  // Loads `source` (text or precompiled) as a chunk named `chunkName` (Lua's
  // convention: "@file" names a file, "=text" is shown as it is, anything
  // else as [string "..."]), with `env` as its _ENV when given, runs it and
  // returns its results. A syntax error is a LuaError without traceback.
  std::vector<LuaValue> DoChunk(std::string_view source, std::string_view chunkName, const LuaTable& env = {}) const;
  // DoChunk with the source as chunk name.
  std::vector<LuaValue> DoString(std::string_view source) const { return DoChunk(source, source); }

  // Adds a module loader for `require` (see module_loader.h).
  void AddLoader(Loader loader);

  // Maintenance tick: one incremental garbage collection step, so userdata
  // that scripts no longer reach let go of their host objects over time.
  void Tick() const;
  // A full collection: everything unreachable is released now.
  void Collect() const;
  // Registry references currently held by LuaRef (and so by every table,
  // function, callback and value handle).
  int LiveReferences() const noexcept { return m_core->LiveReferences(); }

  // A Lua function that runs `body` (or the typed callable `fn`) through the
  // guarded entry; `name` is used in argument errors.
  LuaFunction NewRawFunction(std::string name, RawBody body);
  template <class F>
  LuaFunction NewFunction(std::string name, F fn) {
    return NewFunctionFrom(std::move(name), detail::StaticOverload(fn));
  }

 private:
  LuaFunction NewFunctionFrom(std::string name, detail::Overload overload);

  Ref<detail::StateCore> m_core;
};

}  // namespace engine::lua
