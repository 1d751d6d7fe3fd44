#include "engine/lua/callable_class.h"

#include <stdexcept>
#include <string>

#include "engine/lua/lua_state.h"
#include "engine/lua/stack_guard.h"

namespace engine::lua {
namespace {

// __call(classTable, ...): drops the class table and runs New's C function
// (upvalue 2) in this same frame with New's record (upvalue 1), so that its
// errors point at the script's call. Holds nothing with a destructor.
int CallNew(lua_State* L) {
  if (lua_gettop(L) > 0) lua_remove(L, 1);  // called by hand, it may have no arguments
  const auto function = reinterpret_cast<lua_CFunction>(lua_touserdata(L, lua_upvalueindex(2)));
  return function(L);
}

}  // namespace

void MakeClassCallable(LuaState& state, std::string_view className) {
  lua_State* L = state.Raw();
  StackGuard guard(L);
  const LuaTable classTable = state.Global().GetByPath(className).AsTable();
  if (!classTable.IsValid()) throw std::logic_error("class " + std::string(className) + " is not bound");
  classTable.Push(L);
  lua_pushliteral(L, "New");
  const bool hasNew = lua_rawget(L, -2) == LUA_TFUNCTION && lua_tocfunction(L, -1) != nullptr;
  if (!hasNew || !lua_getmetatable(L, -2))
    throw std::logic_error("class " + std::string(className) + " has no bound New to call");
  lua_getupvalue(L, -2, 1);
  lua_pushlightuserdata(L, reinterpret_cast<void*>(lua_tocfunction(L, -3)));
  lua_pushcclosure(L, &CallNew, 2);
  lua_setfield(L, -2, "__call");
  lua_pop(L, 3);
}

}  // namespace engine::lua
