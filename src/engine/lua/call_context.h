// What a binding body sees of its call: the Lua state, its arguments and, for
// methods, the object it was called on.
#pragma once

#include <lua.hpp>
#include <stdexcept>
#include <vector>

#include "engine/base/ref_counted.h"
#include "engine/lua/convert.h"
#include "engine/lua/lua_value.h"

namespace engine::lua {

class CallContext {
 public:
  CallContext(lua_State* L, int first, RefCounted* self, const std::vector<ParamType>* params = nullptr) noexcept
      : m_L(L), m_first(first), m_self(self), m_params(params) {}

  lua_State* L() const noexcept { return m_L; }
  // Stack index of the first argument after self.
  int First() const noexcept { return m_first; }
  // Number of arguments after self.
  int ArgCount() const noexcept {
    const int count = lua_gettop(m_L) - m_first + 1;
    return count < 0 ? 0 : count;
  }

  // The object of a method call; it exists and is an instance of the bound
  // class (T must be that class or one of its bases).
  template <class T>
  T& Self() const {
    if (!m_self) throw std::logic_error("host function called without an object");
    return *static_cast<T*>(m_self);
  }

  // Argument n (1 = the first after self), checked as a T.
  template <class T>
  decltype(auto) Arg(int n) const {
    return Convert<T>::Get(m_L, m_first + n - 1, Convert<T>::Param());
  }
  LuaValue Value(int n) const { return LuaValue::FromStack(m_L, m_first + n - 1); }
  // Arguments n, n+1, ... to the last.
  std::vector<LuaValue> Values(int from = 1) const {
    return Convert<VarArgs>::Get(m_L, m_first + from - 1, Convert<VarArgs>::Param()).values;
  }

  // The parameters of the overload being called (typed bodies only).
  const std::vector<ParamType>& Params() const noexcept { return *m_params; }

  // Pushes one result; returns 1 so that a body may `return ctx.Return(v);`.
  template <class T>
  int Return(const T& value) const {
    Push(m_L, value);
    return 1;
  }

 private:
  lua_State* m_L;
  int m_first;
  RefCounted* m_self;
  const std::vector<ParamType>* m_params;
};

}  // namespace engine::lua
