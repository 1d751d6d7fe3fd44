// The one way C++ code is entered from Lua.
//
// Every lua_CFunction the bridge installs is GuardedEntry<Body>: the body runs
// inside RunGuarded, which catches any C++ exception and keeps its text in the
// state's core. Only after RunGuarded has returned, when every C++ object of
// the call is gone, does the entry raise the Lua error (a longjmp). The entry
// itself holds nothing with a destructor.
//
// A LuaError (a Lua error that came back through host code) is raised with its
// message unchanged; any other exception is raised as its what() text with the
// position of the calling Lua code in front, like luaL_error does.
#pragma once

#include <lua.hpp>

namespace engine::lua::detail {

// A body may throw; it returns the number of results it pushed.
using Body = int (*)(lua_State* L);

// Runs body; on an exception stores its text for RaiseStoredError and returns -1.
int RunGuarded(lua_State* L, Body body) noexcept;
// Raises the stored text as a Lua error; does not return.
int RaiseStoredError(lua_State* L);
// Stores the text of the exception being handled; call only inside a catch block.
void StoreCurrentException(lua_State* L) noexcept;

template <Body B>
int GuardedEntry(lua_State* L) {
  const int results = RunGuarded(L, B);
  if (results < 0) return RaiseStoredError(L);
  return results;
}

}  // namespace engine::lua::detail
