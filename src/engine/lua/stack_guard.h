// Keeps the Lua stack balanced across a C++ scope.
//
// On construction it makes sure `reserve` more slots may be pushed (throwing
// std::runtime_error when the stack cannot grow), so host code may push onto
// any thread, including one that is suspended in a call.
//
// On scope exit the stack top is set back to its height at construction.
// Leaving the scope normally with another height is a bug in the scope, and
// debug builds assert on it; leaving it by an exception is how errors travel,
// and then the values the scope pushed are simply dropped.
#pragma once

#include <cassert>
#include <exception>
#include <lua.hpp>
#include <stdexcept>

namespace engine::lua {

class StackGuard {
 public:
  explicit StackGuard(lua_State* L, int reserve = 8) : m_L(L), m_top(lua_gettop(L)) {
    if (!lua_checkstack(L, reserve)) throw std::runtime_error("Lua stack overflow");
  }
  ~StackGuard() {
    assert((std::uncaught_exceptions() != m_exceptions || lua_gettop(m_L) == m_top) && "Lua stack left unbalanced");
    lua_settop(m_L, m_top);
  }
  StackGuard(const StackGuard&) = delete;
  StackGuard& operator=(const StackGuard&) = delete;

  int Top() const noexcept { return m_top; }

 private:
  lua_State* m_L;
  int m_top;
#ifndef NDEBUG
  int m_exceptions = std::uncaught_exceptions();
#endif
};

}  // namespace engine::lua
