#include "engine/lua/script_limits.h"

#include <cstdio>
#include <cstdlib>
#include <lua.hpp>
#include <string>

#include "engine/lua/lua_state.h"
#include "engine/lua/state_core.h"

namespace engine::lua {
namespace {

using detail::LimitState;

// Lua's allocator contract: nsize 0 frees; otherwise realloc. When ptr is
// null, osize names the kind of object, not a size.
void* CountingAlloc(void* ud, void* ptr, std::size_t osize, std::size_t nsize) {
  LimitState& limits = *static_cast<LimitState*>(ud);
  const std::size_t old = ptr ? osize : 0;
  if (nsize == 0) {
    std::free(ptr);
    limits.used -= old;
    return nullptr;
  }
  if (nsize > old && limits.memoryLimit != 0 && limits.hostCalls > 0 && !limits.exempt &&
      limits.used - old + nsize > limits.memoryLimit)
    return nullptr;
  void* block = std::realloc(ptr, nsize);
  if (block) limits.used = limits.used - old + nsize;
  return block;
}

// "function 'name' at Main:12" for the function running at `level`.
std::string Where(lua_State* L, int level) {
  lua_Debug ar;
  if (!lua_getstack(L, level, &ar) || !lua_getinfo(L, "nSl", &ar)) return "an unknown function";
  std::string where = ar.name ? std::string("function '") + ar.name + "'"
                              : std::string("function <") + ar.short_src + ":" + std::to_string(ar.linedefined) + ">";
  if (ar.currentline > 0) where += std::string(" at ") + ar.short_src + ":" + std::to_string(ar.currentline);
  return where;
}

// The outermost Lua function of the current call (the one the host called).
std::string Outermost(lua_State* L) {
  lua_Debug ar;
  int level = 0;
  int outer = -1;
  while (lua_getstack(L, level, &ar)) {
    if (lua_getinfo(L, "S", &ar) && ar.what[0] != 'C') outer = level;
    ++level;
  }
  return outer < 0 ? std::string("an unknown function") : Where(L, outer);
}

void Hook(lua_State* L, lua_Debug*);

// Pushes the error of an interruption when the current call is to be
// interrupted; false otherwise.
bool PushInterruption(lua_State* L) {
  LimitState& limits = detail::StateCore::From(L).Limits();
  if (limits.hostCalls == 0) return false;
  std::string why;
  if (limits.stopRequests && limits.stopRequests->load(std::memory_order_relaxed) != limits.stopsAtCallStart) {
    why = "the run was asked to stop";
  } else if (limits.callTimeout > 0) {
    const std::chrono::duration<double> ran = std::chrono::steady_clock::now() - limits.callStart;
    if (ran.count() <= limits.callTimeout) return false;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", limits.callTimeout);
    why = std::string("the call ran longer than the script time limit of ") + seconds + " s";
  } else {
    return false;
  }
  why = "interrupted: " + why + ", in " + Outermost(L) + ", running " + Where(L, 0);
  limits.interrupted = true;
  lua_sethook(L, &Hook, LUA_MASKCOUNT, 1);
  // The message may not fail for want of room: `why` would be left behind.
  limits.exempt = true;
  lua_pushlstring(L, why.data(), why.size());
  limits.exempt = false;
  return true;
}

// Holds no C++ object when it raises.
void Hook(lua_State* L, lua_Debug*) {
  if (PushInterruption(L)) lua_error(L);
  // A coroutine left behind by an interrupted call still fires at every
  // instruction: back to the usual interval once nothing is interrupted.
  if (lua_gethookcount(L) == 1 && !detail::StateCore::From(L).Limits().interrupted)
    lua_sethook(L, &Hook, LUA_MASKCOUNT, kHookInterval);
}

}  // namespace

void ApplyScriptLimits(LuaState& state, const ScriptLimits& limits) {
  lua_State* L = state.Raw();
  LimitState& kept = state.Core().Limits();
  if (!kept.counting) {
    // What the state holds so far was taken by its first allocator, which
    // frees with std::free as this one does.
    kept.used = LuaMemoryInUse(state);
    lua_setallocf(L, &CountingAlloc, &kept);
    kept.counting = true;
  }
  kept.memoryLimit = limits.memoryBytes;
  kept.callTimeout = limits.callTimeout;
  kept.stopRequests = limits.stopRequests;
  if (limits.callTimeout > 0 || limits.stopRequests)
    lua_sethook(L, &Hook, LUA_MASKCOUNT, kHookInterval);
  else
    lua_sethook(L, nullptr, 0, 0);
}

std::size_t LuaMemoryInUse(const LuaState& state) {
  lua_State* L = state.Raw();
  return static_cast<std::size_t>(lua_gc(L, LUA_GCCOUNT, 0)) * 1024 +
         static_cast<std::size_t>(lua_gc(L, LUA_GCCOUNTB, 0));
}

namespace detail {

HostCallScope::HostCallScope(lua_State* L) : m_L(L), m_limits(StateCore::From(L).Limits()) {
  if (m_limits.hostCalls++ > 0) return;
  if (m_limits.callTimeout > 0) m_limits.callStart = std::chrono::steady_clock::now();
  if (m_limits.stopRequests) m_limits.stopsAtCallStart = m_limits.stopRequests->load(std::memory_order_relaxed);
}

HostCallScope::~HostCallScope() {
  if (--m_limits.hostCalls > 0 || !m_limits.interrupted) return;
  m_limits.interrupted = false;
  lua_sethook(m_L, &Hook, LUA_MASKCOUNT, kHookInterval);
}

}  // namespace detail
}  // namespace engine::lua
