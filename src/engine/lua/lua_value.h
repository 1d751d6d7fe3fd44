// Any Lua value, held by the host: nil, boolean, integer, number, string
// (byte-exact), table, function, host object, or another Lua value (userdata
// of other kinds, threads) kept by reference. Arrays of values
// (std::vector<LuaValue>) are what `object[]` arguments become.
#pragma once

#include <concepts>
#include <cstdint>
#include <lua.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/ref_counted.h"
#include "engine/lua/lua_ref.h"

namespace engine::lua {

class LuaTable;
class LuaFunction;

class LuaValue {
 public:
  enum class Kind { Nil, Boolean, Integer, Number, String, Table, Function, Object, Other };

  LuaValue() noexcept = default;
  LuaValue(std::nullptr_t) noexcept {}
  LuaValue(bool b) : m_kind(Kind::Boolean), m_data(b) {}
  template <std::integral I>
  requires(!std::same_as<I, bool>) LuaValue(I i) : m_kind(Kind::Integer), m_data(static_cast<std::int64_t>(i)) {}
  template <std::floating_point F>
  LuaValue(F f) : m_kind(Kind::Number), m_data(static_cast<double>(f)) {}
  LuaValue(std::string s) : m_kind(Kind::String), m_data(std::move(s)) {}
  LuaValue(std::string_view s) : LuaValue(std::string(s)) {}
  // A null pointer gives nil.
  LuaValue(const char* s) : LuaValue(s ? LuaValue(std::string(s)) : LuaValue()) {}
  LuaValue(const LuaTable& table);
  LuaValue(const LuaFunction& function);
  // A host object; a null Ref gives nil. A destroyed object stays an object
  // (IsNull sees it as absent) but is pushed to Lua as nil.
  LuaValue(Ref<RefCounted> object);
  template <class T>
  requires(std::derived_from<T, RefCounted> && !std::same_as<T, RefCounted>) LuaValue(const Ref<T>& object)
      : LuaValue(Ref<RefCounted>(object)) {}

  // The value at `index` of L's stack (absent counts as nil).
  static LuaValue FromStack(lua_State* L, int index);
  void Push(lua_State* L) const;

  Kind GetKind() const noexcept { return m_kind; }
  bool IsNil() const noexcept { return m_kind == Kind::Nil; }
  // "nil", "boolean", "integer", "number", "string", "table", "function",
  // "object" or "other".
  const char* KindName() const noexcept;

  std::optional<bool> AsBoolean() const;
  // Integers, and numbers with an integral value.
  std::optional<std::int64_t> AsInteger() const;
  // Integers and numbers.
  std::optional<double> AsNumber() const;
  std::optional<std::string_view> AsString() const;
  // The table or function; an empty handle when the value is none.
  LuaTable AsTable() const;
  LuaFunction AsFunction() const;
  // The host object (even when destroyed); a null Ref when the value is none.
  Ref<RefCounted> AsObject() const;
  template <class T>
  Ref<T> AsObject() const {
    return AsObject().Cast<T>();
  }
  // The reference behind a table, function or other value (empty otherwise).
  const LuaRef& Reference() const noexcept;

  // Same kind and value; tables, functions and other values by identity.
  friend bool operator==(const LuaValue& a, const LuaValue& b);

 private:
  LuaValue(Kind kind, LuaRef ref) : m_kind(kind), m_data(std::move(ref)) {}

  Kind m_kind = Kind::Nil;
  std::variant<std::monostate, bool, std::int64_t, double, std::string, LuaRef, Ref<RefCounted>> m_data;
};

// True for nil, false and destroyed host objects: the script-side meaning of
// "absent".
bool IsNull(const LuaValue& value) noexcept;

}  // namespace engine::lua
