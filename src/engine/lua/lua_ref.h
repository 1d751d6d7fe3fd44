// A counted reference to a Lua value, kept in the registry of its state.
//
// Copying takes a second registry reference; destroying gives it back. The
// state counts live references (LuaState::LiveReferences), so tests can show
// that an owner which has finished leaves none behind. A reference may outlive
// its state: it then counts as empty and its destruction touches nothing.
#pragma once

#include <lua.hpp>

#include "engine/base/ref_counted.h"

namespace engine::lua {

class LuaRef {
 public:
  LuaRef() noexcept;
  // References the value at `index` of L's stack (L: any thread of a state
  // made by LuaState). A nil value gives an empty reference.
  LuaRef(lua_State* L, int index);
  LuaRef(const LuaRef& other);
  LuaRef(LuaRef&& other) noexcept;
  LuaRef& operator=(LuaRef other) noexcept;
  ~LuaRef();

  // True while it refers to a value (not nil) of a state that is still open.
  bool IsValid() const noexcept { return m_ref >= 0 && m_core.IsAlive(); }
  // The main thread of the state; nullptr when empty or the state is closed.
  lua_State* State() const noexcept { return IsValid() ? m_L : nullptr; }
  // Pushes the value onto L, a thread of the same state (nil when empty).
  void Push(lua_State* L) const {
    if (IsValid())
      lua_rawgeti(L, LUA_REGISTRYINDEX, m_ref);
    else
      lua_pushnil(L);
  }
  // The LUA_T* type of the value (LUA_TNIL when empty).
  int Type() const;
  void Reset() noexcept;

  // The same Lua value (raw equality). Empty references are equal.
  friend bool operator==(const LuaRef& a, const LuaRef& b);

 private:
  void Swap(LuaRef& other) noexcept;

  // The state's core (a detail::StateCore), destroyed once the state closes.
  Ref<RefCounted> m_core;
  lua_State* m_L = nullptr;  // the state's main thread
  int m_ref = LUA_NOREF;
};

}  // namespace engine::lua
