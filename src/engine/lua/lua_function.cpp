/*
 * Implements the untyped call, which returns however many results the function gives, and the
 * throwing helpers used by the typed Invoke.
 */
#include "engine/lua/lua_function.h"

#include <stdexcept>

#include "engine/lua/stack_guard.h"

namespace engine::lua {

void LuaFunction::ThrowEmpty() {
  throw std::logic_error("call of an empty LuaFunction (no function, or its state is closed)");
}

std::vector<LuaValue> LuaFunction::Call(const std::vector<LuaValue>& args) const {
  lua_State* L = CheckedState();
  StackGuard guard(L, static_cast<int>(args.size()) + 8);
  const int base = lua_gettop(L);
  m_ref.Push(L);
  for (const LuaValue& arg : args) arg.Push(L);
  detail::ProtectedCall(L, static_cast<int>(args.size()), LUA_MULTRET);
  // base is the top before the function was pushed, so after the call everything above it is a
  // result, be it none or several.
  return detail::PopValues(L, base);
}

namespace detail {
void ThrowBadResult(const ArgTypeError& e) {
  throw std::runtime_error(std::string("bad result of a Lua function (") + e.what() + ")");
}

void ThrowStackOverflow() { throw std::runtime_error("Lua stack overflow"); }
}  // namespace detail

}  // namespace engine::lua
