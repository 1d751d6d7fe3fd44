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
// Stores the text of the exception being handled; called only inside a catch block.
using ErrorHandler = void (*)(lua_State* L) noexcept;

// Raises the stored text as a Lua error; does not return.
int RaiseStoredError(lua_State* L);
// Stores the text of the exception being handled; call only inside a catch block.
void StoreCurrentException(lua_State* L) noexcept;

// Runs B; on an exception stores its text (through OnError) for
// RaiseStoredError and returns -1.
template <Body B, ErrorHandler OnError>
int RunGuarded(lua_State* L) noexcept {
  try {
    return B(L);
  } catch (...) {
    OnError(L);
    return -1;
  }
}

template <Body B, ErrorHandler OnError = &StoreCurrentException>
int GuardedEntry(lua_State* L) {
  const int results = RunGuarded<B, OnError>(L);
  if (results < 0) return RaiseStoredError(L);
  return results;
}

}  // namespace engine::lua::detail
