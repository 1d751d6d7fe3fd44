/*
 * Implements table access from the host as short stack sequences on the state's main thread. A
 * method first gets that thread from CheckedState, pushes the table, works above it and pops what
 * it pushed. Single-key access shares the Read and Write templates, which fix the stack layout and
 * take the actual lookup or store as a lambda. Lookups that may run metamethods go through
 * PushField and SetField, which wrap them in a protected call; path operations repeat these two
 * step by step.
 */
#include "engine/lua/lua_table.h"

#include <stdexcept>
#include <string>

#include "engine/lua/lua_function.h"
#include "engine/lua/lua_value.h"
#include "engine/lua/protected_call.h"
#include "engine/lua/stack_guard.h"

namespace engine::lua {
namespace {

// Runs inside the protected call with the table at index 1 and the key on top; lua_gettable
// replaces the key with the result.
int ProtectedGet(lua_State* L) {
  lua_gettable(L, 1);
  return 1;
}

// Expects table, key and value at indices 1 to 3; lua_settable pops the last two and nothing is
// returned.
int ProtectedSet(lua_State* L) {
  lua_settable(L, 1);
  return 0;
}

// Pushes table[key], honouring metatables.
void PushField(lua_State* L, int table, std::string_view key) {
  // Made absolute before pushing, because a relative index such as -1 would name the C function
  // after the next push.
  const int t = lua_absindex(L, table);
  lua_pushcfunction(L, &ProtectedGet);
  lua_pushvalue(L, t);
  lua_pushlstring(L, key.data(), key.size());
  detail::ProtectedCall(L, 2, 1);
}

// table[key] = the value at `value`, honouring metatables; the value stays.
void SetField(lua_State* L, int table, std::string_view key, int value) {
  // Both indices are fixed before the first push. With -2 and -1 for table and value, they would
  // otherwise point at the wrong slots once the function is pushed.
  const int t = lua_absindex(L, table), v = lua_absindex(L, value);
  lua_pushcfunction(L, &ProtectedSet);
  lua_pushvalue(L, t);
  lua_pushlstring(L, key.data(), key.size());
  lua_pushvalue(L, v);
  detail::ProtectedCall(L, 3, 0);
}

// The names are views into the caller's text, so it must outlive them; SetByPath also relies on
// this to compute offsets. For "A.B" the first dot is at 1, giving "A", then the search restarts
// at 2 and yields "B". For "A." the restart lands at the end, the name is empty and it throws.
std::vector<std::string_view> SplitPath(std::string_view path) {
  if (path.empty()) throw std::invalid_argument("empty path");
  std::vector<std::string_view> names;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = path.find('.', start);
    const std::string_view name = path.substr(start, dot == std::string_view::npos ? dot : dot - start);
    if (name.empty()) throw std::invalid_argument("empty name in path '" + std::string(path) + "'");
    names.push_back(name);
    if (dot == std::string_view::npos) return names;
    start = dot + 1;
  }
}

}  // namespace

LuaTable::LuaTable(LuaRef ref) : m_ref(std::move(ref)) {}

lua_State* LuaTable::CheckedState() const {
  lua_State* L = m_ref.State();
  if (!L) throw std::logic_error("use of an empty LuaTable (no table, or its state is closed)");
  return L;
}

LuaValue LuaTable::RawGet(std::string_view key) const {
  return Read([key](lua_State* L, int table) {
    lua_pushlstring(L, key.data(), key.size());
    lua_rawget(L, table);
  });
}

LuaValue LuaTable::RawGet(std::int64_t index) const {
  return Read([index](lua_State* L, int table) { lua_rawgeti(L, table, index); });
}

void LuaTable::RawSet(std::string_view key, const LuaValue& value) const {
  // The value is already on top when the key is pushed, so lua_insert swaps them into the key,
  // value order lua_rawset expects. lua_rawset then pops both, as Write requires.
  Write(value, [key](lua_State* L, int table) {
    lua_pushlstring(L, key.data(), key.size());
    lua_insert(L, -2);
    lua_rawset(L, table);
  });
}

void LuaTable::RawSet(std::int64_t index, const LuaValue& value) const {
  Write(value, [index](lua_State* L, int table) { lua_rawseti(L, table, index); });
}

LuaValue LuaTable::Get(std::string_view key) const {
  return Read([key](lua_State* L, int table) { PushField(L, table, key); });
}

void LuaTable::Set(std::string_view key, const LuaValue& value) const {
  Write(value, [key](lua_State* L, int table) {
    // SetField works on a copy and leaves the original value, so it is popped here to meet Write's
    // contract.
    SetField(L, table, key, -1);
    lua_pop(L, 1);
  });
}

template <class PushValue>
LuaValue LuaTable::Read(PushValue pushValue) const {
  lua_State* L = CheckedState();
  StackGuard guard(L);
  Push(L);
  pushValue(L, lua_gettop(L));
  // Must be converted before the pop: a table or function result takes its own registry reference
  // while it is still on the stack.
  LuaValue value = LuaValue::FromStack(L, -1);
  lua_pop(L, 2);
  return value;
}

template <class Store>
void LuaTable::Write(const LuaValue& value, Store store) const {
  lua_State* L = CheckedState();
  StackGuard guard(L);
  Push(L);
  const int table = lua_gettop(L);
  value.Push(L);
  store(L, table);
  lua_pop(L, 1);
}

LuaFunction LuaTable::GetFunction(std::string_view key) const {
  // Only a real function counts: a table that is callable through __call gives an empty handle.
  LuaValue value = Get(key);
  return value.AsFunction();
}

LuaValue LuaTable::GetByPath(std::string_view path) const {
  // The path is split before the handle is checked, so a malformed path is reported even on an
  // empty handle.
  const std::vector<std::string_view> names = SplitPath(path);
  lua_State* L = CheckedState();
  StackGuard guard(L);
  Push(L);
  for (std::string_view name : names) {
    // One value stays on the stack between steps: the current holder, replaced by its field. The
    // test comes before each lookup, so the last value may have any type, while a string in the
    // middle ends the walk with nil.
    if (lua_type(L, -1) != LUA_TTABLE) {
      lua_pop(L, 1);
      return {};
    }
    PushField(L, -1, name);
    lua_remove(L, -2);
  }
  LuaValue value = LuaValue::FromStack(L, -1);
  lua_pop(L, 1);
  return value;
}

void LuaTable::SetByPath(std::string_view path, const LuaValue& value) const {
  const std::vector<std::string_view> names = SplitPath(path);
  lua_State* L = CheckedState();
  StackGuard guard(L);
  Push(L);
  for (std::size_t i = 0; i + 1 < names.size(); ++i) {
    PushField(L, -1, names[i]);
    const int type = lua_type(L, -1);
    // A missing step gets a fresh table, which stays on top as the next holder because SetField
    // keeps the value. This happens even when the final value is nil, so the intermediate tables
    // remain.
    if (type == LUA_TNIL) {
      lua_pop(L, 1);
      lua_newtable(L);
      SetField(L, -2, names[i], -1);
    } else if (type != LUA_TTABLE) {
      // Cuts the path at the end of the offending name: for "A.B.C" failing at "B" the end offset
      // is 3, so the message names 'A.B'.
      const std::string step(path.substr(0, static_cast<std::size_t>(names[i].end() - path.begin())));
      throw std::invalid_argument("'" + step + "' is a " + lua_typename(L, type) + ", not a table (path '" +
                                  std::string(path) + "')");
    }
    lua_remove(L, -2);
  }
  value.Push(L);
  SetField(L, -2, names.back(), -1);
  lua_pop(L, 2);
}

LuaTable LuaTable::GetMetatable() const {
  lua_State* L = CheckedState();
  StackGuard guard(L);
  Push(L);
  // Pushes nothing when there is no metatable, so only the table itself is popped in that case.
  if (!lua_getmetatable(L, -1)) {
    lua_pop(L, 1);
    return {};
  }
  LuaTable metatable(LuaRef(L, -1));
  lua_pop(L, 2);
  return metatable;
}

void LuaTable::SetMetatable(const LuaTable& metatable) const {
  lua_State* L = CheckedState();
  StackGuard guard(L);
  Push(L);
  // An empty handle pushes nil, which lua_setmetatable takes as removal. A non-empty one must
  // belong to the same state.
  metatable.Push(L);
  lua_setmetatable(L, -2);
  lua_pop(L, 1);
}

std::int64_t LuaTable::Length() const {
  lua_State* L = CheckedState();
  StackGuard guard(L);
  Push(L);
  const auto length = static_cast<std::int64_t>(lua_rawlen(L, -1));
  lua_pop(L, 1);
  return length;
}

std::vector<LuaValue> LuaTable::ToArray() const {
  lua_State* L = CheckedState();
  StackGuard guard(L);
  Push(L);
  // The raw length ignores __len. In a table with holes it may be a border beyond a gap, and the
  // gap then appears as a nil element.
  const auto length = static_cast<std::int64_t>(lua_rawlen(L, -1));
  std::vector<LuaValue> values;
  values.reserve(static_cast<std::size_t>(length));
  for (std::int64_t i = 1; i <= length; ++i) {
    lua_rawgeti(L, -1, i);
    values.push_back(LuaValue::FromStack(L, -1));
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  return values;
}

}  // namespace engine::lua
