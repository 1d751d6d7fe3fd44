// How C++ values cross into and out of Lua: Convert<T> per kind of value.
//
// Each specialisation provides
//   static ParamType Param();                                what a T parameter accepts
//   static bool Fits(lua_State*, int index, const ParamType&);  cheap test, for overloads
//   static T Get(lua_State*, int index, const ParamType&);      checked read; throws ArgTypeError
//   static void Push(lua_State*, const T&);
// Kinds: bool; integers (range-checked; a number with an integral value fits);
// floating point; for both, Get also takes a string that Lua converts to a
// number, as Lua's own functions do, while Fits (overload choice) takes
// numbers only; std::string, std::string_view, const char* (strings only, no
// number coercion); enumerations bound with EnumBinding (integer or member
// name); LuaValue (any value, but not an absent argument); LuaTable;
// std::vector<T> (a table's sequence; LuaValue elements give object[]);
// std::optional<T> (absent or nil is nullopt); VarArgs (every remaining
// argument); host objects: T& (must exist), T* (nullptr for nil or a
// destroyed object), Ref<T> (nil is null; a destroyed object is kept and
// reads as absent). LuaFunction and LuaCallback add theirs in their headers.
//
// Get, Fits and Push use only Lua API functions that cannot raise a Lua error
// (short of running out of memory), so they are safe in frames that hold C++
// objects.
#pragma once

#include <cstdint>
#include <limits>
#include <lua.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/base/ref_counted.h"
#include "engine/lua/host_object.h"
#include "engine/lua/lua_table.h"
#include "engine/lua/lua_value.h"
#include "engine/lua/param_type.h"

namespace engine::lua {

// A value of the wrong kind where the host expected another. The bound
// function layer turns it into "bad argument #n to 'Name' (<what>)".
class ArgTypeError : public std::runtime_error {
 public:
  ArgTypeError(int index, const std::string& what) : std::runtime_error(what), m_index(index) {}
  int Index() const noexcept { return m_index; }

 private:
  int m_index;
};

// A parameter that takes every remaining argument.
struct VarArgs {
  std::vector<LuaValue> values;
};

template <class T, class Enable = void>
struct Convert;  // no conversion for this type

template <class T>
void Push(lua_State* L, const T& value) {
  Convert<std::remove_cvref_t<T>>::Push(L, value);
}
inline void Push(lua_State* L, const char* value) { lua_pushstring(L, value); }

// The value at `index` as a T, or ArgTypeError.
template <class T>
decltype(auto) Check(lua_State* L, int index) {
  return Convert<T>::Get(L, index, Convert<T>::Param());
}

namespace detail {

// "<expected> expected, got <actual>"
[[noreturn]] void ThrowTypeError(lua_State* L, int index, const ParamType& param);
std::string ExpectedName(lua_State* L, const ParamType& param);
bool FitsInteger(lua_State* L, int index) noexcept;
// The integer at index, or ArgTypeError: not a number, no integral value, out of [min, max].
inline std::int64_t GetInteger(lua_State* L, int index, const ParamType& param, std::int64_t min, std::int64_t max);
[[noreturn]] void ThrowNotInteger(lua_State* L, int index, const ParamType& param);
[[noreturn]] void ThrowOutOfRange(int index, std::int64_t value, std::int64_t min, std::int64_t max);
std::string_view GetString(lua_State* L, int index, const ParamType& param);
// Host objects; nil fits when param.optional.
bool FitsObject(lua_State* L, int index, const ParamType& param) noexcept;
RefCounted* GetObject(lua_State* L, int index, const ParamType& param, bool requireAlive);
bool FitsEnum(lua_State* L, int index, const ParamType& param) noexcept;
std::int64_t GetEnum(lua_State* L, int index, const ParamType& param);

inline std::int64_t GetInteger(lua_State* L, int index, const ParamType& param, std::int64_t min, std::int64_t max) {
  int isInteger = 0;
  const lua_Integer value = lua_tointegerx(L, index, &isInteger);
  if (!isInteger) [[unlikely]]
    ThrowNotInteger(L, index, param);
  if (value < min || value > max) [[unlikely]]
    ThrowOutOfRange(index, value, min, max);
  return value;
}

inline ParamType Named(const char* name) {
  ParamType param;
  param.name = name;
  return param;
}
inline ParamType HostSpec(const std::type_info& type, bool optional) {
  ParamType param;
  param.hostType = &type;
  param.optional = optional;
  return param;
}
// HostSpec of a host class, named for messages while the class has no
// binding: by the class-wide `g_kindName` of engine classes that declare one
// (SceneObject: "GameObject"), else (empty name) by its demangled C++ name.
template <class T>
ParamType HostClassSpec(bool optional) {
  ParamType param = HostSpec(typeid(T), optional);
  if constexpr (requires { T::g_kindName; }) param.name = T::g_kindName;
  return param;
}
// The C++ name of a type as written in source ("engine::SceneObject").
std::string ReadableTypeName(const std::type_info& type);

}  // namespace detail

template <>
struct Convert<bool> {
  static ParamType Param() { return detail::Named("boolean"); }
  static bool Fits(lua_State* L, int i, const ParamType&) { return lua_type(L, i) == LUA_TBOOLEAN; }
  static bool Get(lua_State* L, int i, const ParamType& param) {
    if (lua_type(L, i) != LUA_TBOOLEAN) detail::ThrowTypeError(L, i, param);
    return lua_toboolean(L, i) != 0;
  }
  static void Push(lua_State* L, bool v) { lua_pushboolean(L, v); }
};

template <class T>
struct Convert<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static ParamType Param() { return detail::Named("integer"); }
  static bool Fits(lua_State* L, int i, const ParamType&) { return detail::FitsInteger(L, i); }
  static T Get(lua_State* L, int i, const ParamType& param) {
    constexpr auto max = std::numeric_limits<T>::max() > static_cast<std::uintmax_t>(INT64_MAX)
                             ? INT64_MAX
                             : static_cast<std::int64_t>(std::numeric_limits<T>::max());
    return static_cast<T>(
        detail::GetInteger(L, i, param, static_cast<std::int64_t>(std::numeric_limits<T>::min()), max));
  }
  static void Push(lua_State* L, T v) { lua_pushinteger(L, static_cast<lua_Integer>(v)); }
};

template <class T>
struct Convert<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static ParamType Param() { return detail::Named("number"); }
  static bool Fits(lua_State* L, int i, const ParamType&) { return lua_type(L, i) == LUA_TNUMBER; }
  static T Get(lua_State* L, int i, const ParamType& param) {
    int isNumber = 0;
    const lua_Number value = lua_tonumberx(L, i, &isNumber);
    if (!isNumber) [[unlikely]]
      detail::ThrowTypeError(L, i, param);
    return static_cast<T>(value);
  }
  static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
};

template <>
struct Convert<std::string_view> {
  static ParamType Param() { return detail::Named("string"); }
  static bool Fits(lua_State* L, int i, const ParamType&) { return lua_type(L, i) == LUA_TSTRING; }
  // Valid while the Lua string is (arguments stay for the whole call).
  static std::string_view Get(lua_State* L, int i, const ParamType& param) { return detail::GetString(L, i, param); }
  static void Push(lua_State* L, std::string_view v) { lua_pushlstring(L, v.data(), v.size()); }
};

template <>
struct Convert<std::string> : Convert<std::string_view> {
  static std::string Get(lua_State* L, int i, const ParamType& param) {
    return std::string(detail::GetString(L, i, param));
  }
  static void Push(lua_State* L, const std::string& v) { lua_pushlstring(L, v.data(), v.size()); }
};

template <>
struct Convert<const char*> : Convert<std::string_view> {
  static const char* Get(lua_State* L, int i, const ParamType& param) { return detail::GetString(L, i, param).data(); }
  static void Push(lua_State* L, const char* v) { lua_pushstring(L, v); }
};

template <class E>
struct Convert<E, std::enable_if_t<std::is_enum_v<E>>> {
  static ParamType Param() {
    ParamType param = detail::HostSpec(typeid(E), false);
    param.enumeration = true;
    return param;
  }
  static bool Fits(lua_State* L, int i, const ParamType& param) { return detail::FitsEnum(L, i, param); }
  static E Get(lua_State* L, int i, const ParamType& param) { return static_cast<E>(detail::GetEnum(L, i, param)); }
  static void Push(lua_State* L, E v) { lua_pushinteger(L, static_cast<lua_Integer>(v)); }
};

template <>
struct Convert<LuaValue> {
  static ParamType Param() { return detail::Named("value"); }
  static bool Fits(lua_State* L, int i, const ParamType&) { return lua_type(L, i) != LUA_TNONE; }
  static LuaValue Get(lua_State* L, int i, const ParamType& param) {
    if (lua_type(L, i) == LUA_TNONE) detail::ThrowTypeError(L, i, param);
    return LuaValue::FromStack(L, i);
  }
  static void Push(lua_State* L, const LuaValue& v) { v.Push(L); }
};

namespace detail {
// Handles (LuaTable, LuaFunction) of values of one Lua type, named `name`.
template <class Handle, int LuaType>
struct HandleConvert {
  static bool Fits(lua_State* L, int i, const ParamType&) { return lua_type(L, i) == LuaType; }
  static Handle Get(lua_State* L, int i, const ParamType& param) {
    if (lua_type(L, i) != LuaType) ThrowTypeError(L, i, param);
    return Handle(LuaRef(L, i));
  }
  static void Push(lua_State* L, const Handle& v) { v.Push(L); }
};
}  // namespace detail

template <>
struct Convert<LuaTable> : detail::HandleConvert<LuaTable, LUA_TTABLE> {
  static ParamType Param() { return detail::Named("table"); }
};

template <class T>
struct Convert<std::optional<T>> {
  static ParamType Param() {
    ParamType param = Convert<T>::Param();
    param.optional = true;
    return param;
  }
  static bool Fits(lua_State* L, int i, const ParamType& param) {
    return lua_isnoneornil(L, i) || Convert<T>::Fits(L, i, param);
  }
  static std::optional<T> Get(lua_State* L, int i, const ParamType& param) {
    if (lua_isnoneornil(L, i)) return std::nullopt;
    return Convert<T>::Get(L, i, param);
  }
  static void Push(lua_State* L, const std::optional<T>& v) {
    if (v)
      Convert<T>::Push(L, *v);
    else
      lua_pushnil(L);
  }
};

template <class T>
struct Convert<std::vector<T>> {
  static ParamType Param() { return detail::Named("table"); }
  static bool Fits(lua_State* L, int i, const ParamType&) { return lua_type(L, i) == LUA_TTABLE; }
  static std::vector<T> Get(lua_State* L, int i, const ParamType& param) {
    if (lua_type(L, i) != LUA_TTABLE) detail::ThrowTypeError(L, i, param);
    const int table = lua_absindex(L, i);
    const auto length = static_cast<lua_Integer>(lua_rawlen(L, table));
    const ParamType element = Convert<T>::Param();
    std::vector<T> values;
    values.reserve(static_cast<std::size_t>(length));
    for (lua_Integer n = 1; n <= length; ++n) {
      lua_rawgeti(L, table, n);
      try {
        values.push_back(Convert<T>::Get(L, -1, element));
      } catch (const ArgTypeError& e) {
        lua_pop(L, 1);
        throw ArgTypeError(i, "element " + std::to_string(n) + ": " + e.what());
      }
      lua_pop(L, 1);
    }
    return values;
  }
  static void Push(lua_State* L, const std::vector<T>& v) {
    lua_createtable(L, static_cast<int>(v.size()), 0);
    lua_Integer n = 0;
    for (const T& item : v) {
      Convert<T>::Push(L, item);
      lua_rawseti(L, -2, ++n);
    }
  }
};

template <>
struct Convert<VarArgs> {
  static ParamType Param() {
    ParamType param = detail::Named("...");
    param.optional = param.rest = true;
    return param;
  }
  static bool Fits(lua_State*, int, const ParamType&) { return true; }
  static VarArgs Get(lua_State* L, int i, const ParamType&) {
    VarArgs args;
    for (int n = i, top = lua_gettop(L); n <= top; ++n) args.values.push_back(LuaValue::FromStack(L, n));
    return args;
  }
};

// A host object that must exist.
template <class T>
struct Convert<T, std::enable_if_t<std::is_base_of_v<RefCounted, T>>> {
  static ParamType Param() { return detail::HostClassSpec<T>(false); }
  static bool Fits(lua_State* L, int i, const ParamType& param) { return detail::FitsObject(L, i, param); }
  static T& Get(lua_State* L, int i, const ParamType& param) {
    return *static_cast<T*>(detail::GetObject(L, i, param, true));
  }
  static void Push(lua_State* L, const T& v) { PushObject(L, const_cast<T*>(&v)); }
};

// A host object or nothing; a destroyed object reads as nullptr.
template <class T>
struct Convert<T*, std::enable_if_t<std::is_base_of_v<RefCounted, std::remove_const_t<T>>>> {
  using U = std::remove_const_t<T>;
  static ParamType Param() { return detail::HostClassSpec<U>(true); }
  static bool Fits(lua_State* L, int i, const ParamType& param) { return detail::FitsObject(L, i, param); }
  static T* Get(lua_State* L, int i, const ParamType& param) {
    RefCounted* obj = detail::GetObject(L, i, param, false);
    return obj && obj->IsAlive() ? static_cast<U*>(obj) : nullptr;
  }
  static void Push(lua_State* L, T* v) { PushObject(L, const_cast<U*>(v)); }
};

// A host object or nothing; a destroyed object is kept (and reads as absent).
template <class T>
struct Convert<Ref<T>> {
  static ParamType Param() { return detail::HostClassSpec<T>(true); }
  static bool Fits(lua_State* L, int i, const ParamType& param) { return detail::FitsObject(L, i, param); }
  static Ref<T> Get(lua_State* L, int i, const ParamType& param) {
    return Ref<T>(static_cast<T*>(detail::GetObject(L, i, param, false)));
  }
  static void Push(lua_State* L, const Ref<T>& v) { PushObject(L, v.Raw()); }
};

}  // namespace engine::lua
