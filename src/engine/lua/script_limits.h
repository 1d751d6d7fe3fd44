// Bounds on what the scripts of one state may take: the Lua heap, the time
// one call from the host into Lua may run, and a way to stop running code
// from outside it (a stop request of the process, made from a signal
// handler).
//
// Memory: the state's allocator counts every byte of the Lua heap. Past the
// limit a growing allocation is refused, so the script gets Lua's own "not
// enough memory" error (after an emergency collection) and the host goes on;
// shrinking and freeing always succeed. Only allocations made inside a call
// from the host into Lua are refused: the host's own pushes between calls
// (arguments, results) never fail, so the heap may pass the limit by those.
//
// Time and stop requests: a count hook runs every kHookInterval Lua
// instructions while a call from the host is in progress (nested calls count
// as part of the outermost one). It raises a Lua error when that call has
// run longer than the time limit, or when the stop counter changed since the
// call began. Once raised, the hook fires at every instruction of that
// thread until the outermost call has returned, so a script's own pcall
// cannot swallow the interruption for long; calls that begin afterwards run
// normally (a stop request ends only what was running when it came).
//
// Everything but the stop counter is used on the state's thread only.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <lua.hpp>

namespace engine::lua {

class LuaState;

struct ScriptLimits {
  // Bytes the Lua heap may hold; 0: no limit.
  std::size_t memoryBytes = 0;
  // Seconds one call from the host into Lua may run; 0: no limit.
  double callTimeout = 0;
  // A counter that stop requests increment (may be from a signal handler);
  // null: none. It must outlive the state.
  const std::atomic<unsigned>* stopRequests = nullptr;
};

// Applies the limits to the state (replacing earlier ones).
void ApplyScriptLimits(LuaState& state, const ScriptLimits& limits);
// Bytes the Lua heap of the state holds now.
std::size_t LuaMemoryInUse(const LuaState& state);

// The Lua instructions between two runs of the hook.
inline constexpr int kHookInterval = 1000;

namespace detail {

// What the limits keep per state (a member of StateCore).
struct LimitState {
  std::size_t used = 0;
  std::size_t memoryLimit = 0;
  bool counting = false;  // the counting allocator is installed
  bool exempt = false;    // the limit does not apply now (the host's own message)
  double callTimeout = 0;
  const std::atomic<unsigned>* stopRequests = nullptr;
  // The outermost call from the host into Lua.
  int hostCalls = 0;
  std::chrono::steady_clock::time_point callStart;
  unsigned stopsAtCallStart = 0;
  bool interrupted = false;
};

// Marks a call from the host into Lua on the state of L, for the whole
// protected call.
class HostCallScope {
 public:
  explicit HostCallScope(lua_State* L);
  ~HostCallScope();
  HostCallScope(const HostCallScope&) = delete;
  HostCallScope& operator=(const HostCallScope&) = delete;

 private:
  lua_State* m_L;
  LimitState& m_limits;
};

}  // namespace detail
}  // namespace engine::lua
