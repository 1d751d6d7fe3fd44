// A Lua function as a typed callback that the host keeps.
//
//   LuaCallback<void(int, const std::string&)> onDone = ...;
//   onDone(3, "ok");  // LuaError when the Lua function raises an error
//
// As a parameter of a bound function it accepts a function, or nil for an
// empty callback (so `x.onClick = nil` clears a listener slot).
#pragma once

#include <functional>
#include <stdexcept>
#include <type_traits>

#include "engine/lua/convert.h"
#include "engine/lua/lua_function.h"

namespace engine::lua {

template <class Signature>
class LuaCallback;

template <class R, class... A>
class LuaCallback<R(A...)> {
 public:
  LuaCallback() noexcept = default;
  explicit LuaCallback(LuaFunction function) : m_function(std::move(function)) {}

  // Holds a function of a state that is still open.
  explicit operator bool() const noexcept { return m_function.IsValid(); }
  const LuaFunction& Function() const noexcept { return m_function; }
  void Reset() noexcept { m_function = LuaFunction(); }

  // Throws std::logic_error when empty.
  R operator()(const std::remove_reference_t<A>&... args) const {
    if (!m_function.IsValid()) throw std::logic_error("call of an empty Lua callback");
    return m_function.template Invoke<R>(args...);
  }

  friend bool operator==(const LuaCallback& a, const LuaCallback& b) { return a.m_function == b.m_function; }

 private:
  LuaFunction m_function;
};

// A host callback that calls `callback` while its Lua state is open and
// does nothing once it has closed; empty for an empty callback.
template <class... A>
std::function<void(A...)> ToHostCallback(LuaCallback<void(A...)> callback) {
  if (!callback) return nullptr;
  return [callback = std::move(callback)](A... args) {
    if (callback) callback(args...);
  };
}

template <class R, class... A>
struct Convert<LuaCallback<R(A...)>> {
  static ParamType Param() {
    ParamType param = detail::Named("function");
    param.optional = true;
    return param;
  }
  static bool Fits(lua_State* L, int i, const ParamType&) {
    return lua_isnoneornil(L, i) || lua_type(L, i) == LUA_TFUNCTION;
  }
  static LuaCallback<R(A...)> Get(lua_State* L, int i, const ParamType& param) {
    if (lua_isnoneornil(L, i)) return {};
    return LuaCallback<R(A...)>(Convert<LuaFunction>::Get(L, i, param));
  }
  static void Push(lua_State* L, const LuaCallback<R(A...)>& v) { v.Function().Push(L); }
};

}  // namespace engine::lua
