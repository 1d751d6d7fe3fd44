#include "engine/lua/finalizer_guard.h"

#include <string>

#include "engine/base/log.h"
#include "engine/lua/stack_guard.h"

namespace engine::lua::detail {
namespace {

void LogFinalizerError(const char* message) noexcept {
  try {
    Log::Error(std::string("error in __gc metamethod (") + message + ")");
  } catch (...) {
  }
}

// The __gc wrapper; upvalue 1 is the script's finalizer. Holds no C++ objects.
int ProtectedFinalizer(lua_State* L) {
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_pushvalue(L, 1);
  if (lua_pcall(L, 1, 0, 0) != LUA_OK) {
    const char* message = lua_tostring(L, -1);
    LogFinalizerError(message ? message : "no message");
  }
  return 0;
}

// Wraps the __gc function of the metatable at index 2, once.
void WrapFinalizer(lua_State* L) {
  if (lua_type(L, 2) != LUA_TTABLE) return;
  lua_pushliteral(L, "__gc");
  if (lua_rawget(L, 2) != LUA_TFUNCTION || lua_tocfunction(L, -1) == &ProtectedFinalizer) {
    lua_pop(L, 1);
    return;
  }
  lua_pushcclosure(L, &ProtectedFinalizer, 1);
  lua_pushliteral(L, "__gc");
  lua_insert(L, -2);
  lua_rawset(L, 2);
}

// setmetatable(table, metatable) as the base library has it. Holds no C++ objects.
int SetMetatable(lua_State* L) {
  const int type = lua_type(L, 2);
  luaL_checktype(L, 1, LUA_TTABLE);
  luaL_argcheck(L, type == LUA_TNIL || type == LUA_TTABLE, 2, "nil or table expected");
  if (luaL_getmetafield(L, 1, "__metatable") != LUA_TNIL) return luaL_error(L, "cannot change a protected metatable");
  lua_settop(L, 2);
  WrapFinalizer(L);
  lua_setmetatable(L, 1);
  return 1;
}

// debug.setmetatable(value, metatable) as the debug library has it.
int DebugSetMetatable(lua_State* L) {
  const int type = lua_type(L, 2);
  luaL_argcheck(L, type == LUA_TNIL || type == LUA_TTABLE, 2, "nil or table expected");
  lua_settop(L, 2);
  WrapFinalizer(L);
  lua_setmetatable(L, 1);
  return 1;
}

// table[name] = function, when the table at `table` has that field.
void Replace(lua_State* L, int table, const char* name, lua_CFunction function) {
  lua_pushstring(L, name);
  const bool present = lua_rawget(L, table) != LUA_TNIL;
  lua_pop(L, 1);
  if (!present) return;
  lua_pushstring(L, name);
  lua_pushcfunction(L, function);
  lua_rawset(L, table);
}

}  // namespace

void GuardFinalizers(lua_State* L) {
  StackGuard guard(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
  const int globals = lua_gettop(L);
  Replace(L, globals, "setmetatable", &SetMetatable);
  lua_pushliteral(L, "debug");
  if (lua_rawget(L, globals) == LUA_TTABLE) Replace(L, lua_gettop(L), "setmetatable", &DebugSetMetatable);
  lua_settop(L, guard.Top());
}

}  // namespace engine::lua::detail
