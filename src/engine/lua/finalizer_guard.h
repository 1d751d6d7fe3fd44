// Script finalizers that cannot unwind the host (internal to src/engine/lua).
//
// Lua 5.3 raises an error of a __gc metamethod at whatever allocation made the
// collector run it. In host code that is a jump across C++ frames, and outside
// any protected call it aborts the process. So the state's setmetatable and
// debug.setmetatable wrap the __gc function of the metatable they install:
// the wrapper calls the finalizer protected and logs its error as the error
// line "error in __gc metamethod (<message>)". A __gc field given to a
// metatable after it was installed is not wrapped.
#pragma once

#include <lua.hpp>

namespace engine::lua::detail {

// Replaces setmetatable and debug.setmetatable of L's global table.
void GuardFinalizers(lua_State* L);

}  // namespace engine::lua::detail
