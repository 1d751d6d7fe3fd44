// A Lua table held by the host (through a counted registry reference).
//
// Raw* access bypasses metatables and cannot fail. Get, Set, GetFunction and
// the path operations honour metatables (__index, __newindex) and run inside
// the protected-call path, so an error raised by a metamethod arrives as
// LuaError. Operations on an empty handle, or on a table of a closed state,
// throw std::logic_error.
#pragma once

#include <cstdint>
#include <lua.hpp>
#include <string_view>
#include <vector>

#include "engine/lua/lua_ref.h"

namespace engine::lua {

class LuaValue;
class LuaFunction;

class LuaTable {
 public:
  LuaTable() noexcept = default;
  // `ref` must refer to a table.
  explicit LuaTable(LuaRef ref);

  bool IsValid() const noexcept { return m_ref.IsValid(); }
  const LuaRef& Reference() const noexcept { return m_ref; }
  void Push(lua_State* L) const { m_ref.Push(L); }

  LuaValue RawGet(std::string_view key) const;
  LuaValue RawGet(std::int64_t index) const;
  void RawSet(std::string_view key, const LuaValue& value) const;
  void RawSet(std::int64_t index, const LuaValue& value) const;

  LuaValue Get(std::string_view key) const;
  void Set(std::string_view key, const LuaValue& value) const;
  // Get(key) when that is a function; an empty LuaFunction otherwise.
  LuaFunction GetFunction(std::string_view key) const;

  // Dotted paths: "Framework.UI.UIManager" is the key "UIManager" of the key
  // "UI" of the key "Framework". Every step honours metatables.
  //
  // GetByPath gives nil as soon as a step meets nil or a value that is no
  // table. SetByPath creates a table for each missing step, then sets the
  // last key. A path that is empty or has an empty name ("", ".A", "A..B",
  // "A.") and a step that holds something other than a table are rejected
  // with std::invalid_argument naming the path; nothing is changed then.
  LuaValue GetByPath(std::string_view path) const;
  void SetByPath(std::string_view path, const LuaValue& value) const;

  // The metatable, or an empty handle when there is none.
  LuaTable GetMetatable() const;
  // An empty handle removes the metatable.
  void SetMetatable(const LuaTable& metatable) const;

  // Raw length (the border of the sequence part).
  std::int64_t Length() const;
  // Raw values 1..Length().
  std::vector<LuaValue> ToArray() const;

  friend bool operator==(const LuaTable& a, const LuaTable& b) { return a.m_ref == b.m_ref; }

 private:
  // The state's main thread; throws std::logic_error for an empty handle.
  lua_State* CheckedState() const;
  // Pushes the table, lets pushValue(L, tableIndex) push one value above it
  // and returns that value.
  template <class PushValue>
  LuaValue Read(PushValue pushValue) const;
  // Pushes the table and the value; store(L, tableIndex) must pop the value.
  template <class Store>
  void Write(const LuaValue& value, Store store) const;

  LuaRef m_ref;
};

}  // namespace engine::lua
