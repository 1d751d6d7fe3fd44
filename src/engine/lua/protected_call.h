// The one protected-call path for every call from C++ into Lua.
#pragma once

#include <lua.hpp>
#include <string>
#include <vector>

namespace engine::lua {
class LuaValue;
}

namespace engine::lua::detail {

// Calls the function that sits below `nargs` arguments on L's stack, with a
// message handler that records the traceback. On success the function and
// arguments are replaced by the results (nresults, or all of them with
// LUA_MULTRET) and their count is returned. On error function and arguments
// are popped and LuaError is thrown with the message and traceback; when the
// error is one that came back into Lua through host code, the traceback of
// that inner call comes first.
int ProtectedCall(lua_State* L, int nargs, int nresults);

// The same path for callers that push everything themselves: push the
// handler (PushMessageHandler returns its index), then the function and its
// arguments, then call CallWithHandler. On success the results are left
// above the handler, which the caller pops with them; on error everything
// from the handler up is popped and LuaError is thrown.
int PushMessageHandler(lua_State* L);
void CallWithHandler(lua_State* L, int handler, int nargs, int nresults);

// Pops the values above `base` and returns them in order.
std::vector<LuaValue> PopValues(lua_State* L, int base);

}  // namespace engine::lua::detail
