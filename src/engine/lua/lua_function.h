// A Lua function held by the host (through a counted registry reference).
//
// Every call goes through the one protected-call path: a Lua error inside the
// function arrives as LuaError with message and traceback. Calling an empty
// handle, or a function of a closed state, throws std::logic_error.
#pragma once

#include <lua.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/lua/convert.h"
#include "engine/lua/lua_ref.h"
#include "engine/lua/lua_value.h"
#include "engine/lua/protected_call.h"

namespace engine::lua {

class LuaFunction {
 public:
  LuaFunction() noexcept = default;
  // `ref` must refer to a function.
  explicit LuaFunction(LuaRef ref) : m_ref(std::move(ref)) {}

  bool IsValid() const noexcept { return m_ref.IsValid(); }
  const LuaRef& Reference() const noexcept { return m_ref; }
  void Push(lua_State* L) const { m_ref.Push(L); }

  // Calls with the arguments in order and returns all results.
  std::vector<LuaValue> Call(const std::vector<LuaValue>& args = {}) const;

  // Typed call: pushes each argument with Convert, returns nothing (R void)
  // or the first result read as R. A first result that is no R throws
  // std::runtime_error "bad result of a Lua function (...)".
  template <class R = void, class... A>
  R Invoke(const A&... args) const;

  friend bool operator==(const LuaFunction& a, const LuaFunction& b) { return a.m_ref == b.m_ref; }

 private:
  // The state's main thread; throws std::logic_error for an empty handle.
  lua_State* CheckedState() const {
    lua_State* L = m_ref.State();
    if (!L) ThrowEmpty();
    return L;
  }
  [[noreturn]] static void ThrowEmpty();

  LuaRef m_ref;
};

template <>
struct Convert<LuaFunction> : detail::HandleConvert<LuaFunction, LUA_TFUNCTION> {
  static ParamType Param() { return detail::Named("function"); }
};

namespace detail {
[[noreturn]] void ThrowBadResult(const ArgTypeError& e);
[[noreturn]] void ThrowStackOverflow();
}  // namespace detail

template <class R, class... A>
R LuaFunction::Invoke(const A&... args) const {
  static_assert(!std::is_reference_v<R>, "Invoke returns values");
  // Balanced without a StackGuard: on error CallWithHandler pops what was
  // pushed, and pushing the arguments cannot fail once there is room.
  lua_State* L = CheckedState();
  if (!lua_checkstack(L, static_cast<int>(sizeof...(A)) + 4)) detail::ThrowStackOverflow();
  const int handler = detail::PushMessageHandler(L);
  m_ref.Push(L);
  (lua::Push(L, args), ...);
  if constexpr (std::is_void_v<R>) {
    detail::CallWithHandler(L, handler, static_cast<int>(sizeof...(A)), 0);
    lua_pop(L, 1);
  } else {
    detail::CallWithHandler(L, handler, static_cast<int>(sizeof...(A)), 1);
    try {
      R result = Convert<R>::Get(L, -1, Convert<R>::Param());
      lua_pop(L, 2);
      return result;
    } catch (const ArgTypeError& e) {
      lua_pop(L, 2);
      detail::ThrowBadResult(e);
    }
  }
}

}  // namespace engine::lua
