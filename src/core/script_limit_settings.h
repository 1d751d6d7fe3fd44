// The bounds a run puts on its scripts (an engine service): how much the
// Lua heap may hold, how long one call into Lua may run, and the counter of
// stop requests that interrupts running code (engine/lua/script_limits.h).
// The command line sets them before the script host starts; the script host
// applies them to its state when it creates it. Without the service the
// defaults apply.
#pragma once

#include <cstddef>

#include "engine/lua/script_limits.h"

namespace core {

struct ScriptLimitSettings {
  // The default heap limit: far above what a phone game's scripts hold (a
  // phone gives a whole game a few hundred MB), low enough that a script
  // allocating without end is stopped long before it takes the machine.
  static constexpr std::size_t kDefaultLuaMemoryMB = 1024;

  engine::lua::ScriptLimits limits{kDefaultLuaMemoryMB << 20, 0, nullptr};
};

}  // namespace core
