/*
 * Checks Lua values against parameter descriptions and converts them to host values. The Fits
 * functions answer quietly, for choosing an overload, while the Get functions throw ArgTypeError
 * with the expected and the actual type. Both find bound classes and enumerations through
 * ResolveClass and ResolveEnum, which keep the record they find in the ParamType.
 */
#include "engine/lua/convert.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/base/object.h"
#include "engine/lua/class_record.h"
#include "engine/lua/state_core.h"

namespace engine::lua::detail {
namespace {

const ClassRecord* ResolveClass(lua_State* L, const ParamType& param) noexcept {
  // A failed lookup leaves record null and is tried again on the next use, so a class bound later
  // is still found. hostType must be set.
  if (!param.record) param.record = StateCore::From(L).FindClass(*param.hostType);
  return static_cast<const ClassRecord*>(param.record);
}

const EnumRecord* ResolveEnum(lua_State* L, const ParamType& param) noexcept {
  if (!param.record) param.record = StateCore::From(L).FindEnum(*param.hostType);
  return static_cast<const EnumRecord*>(param.record);
}

// What a value is called in a type error. A host object of a class without
// binding reads as its engine kind ("GameObject") or its C++ type, not as the
// hidden root class; everything else as TypeNameAt.
std::string ActualName(lua_State* L, int index) {
  // Only the root class has no base, so this picks out objects whose own class has no binding. An
  // empty box falls through to TypeNameAt.
  if (const ObjectBox* box = ToBox(L, index, nullptr); box && !box->cls->base) {
    if (const RefCounted* obj = box->object.Raw()) {
      if (const auto* engineObject = dynamic_cast<const Object*>(obj)) return engineObject->KindName();
      return ReadableTypeName(typeid(*obj));
    }
  }
  return TypeNameAt(L, index);
}

}  // namespace

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, which has to be released with free rather than
  // delete.
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string ExpectedName(lua_State* L, const ParamType& param) {
  if (!param.hostType) return param.name;
  if (param.enumeration) {
    if (const EnumRecord* e = ResolveEnum(L, param)) return e->name;
  } else if (const ClassRecord* cls = ResolveClass(L, param)) {
    return cls->name;
  }
  if (!param.name.empty()) return param.name;
  return ReadableTypeName(*param.hostType);
}

void ThrowTypeError(lua_State* L, int index, const ParamType& param) {
  throw ArgTypeError(index, ExpectedName(L, param) + " expected, got " + ActualName(L, index));
}

bool FitsInteger(lua_State* L, int index) noexcept {
  // The type test comes first because lua_tointegerx also converts strings such as "12". A float
  // with an integral value passes: 3.0 fits, 3.5 does not.
  if (lua_type(L, index) != LUA_TNUMBER) return false;
  int isInteger = 0;
  lua_tointegerx(L, index, &isInteger);
  return isInteger != 0;
}

void ThrowNotInteger(lua_State* L, int index, const ParamType& param) {
  // 3.5 has the right Lua type, so "expected integer, got number" would mislead; other types get
  // the usual message.
  if (lua_type(L, index) == LUA_TNUMBER) throw ArgTypeError(index, "number has no integer representation");
  ThrowTypeError(L, index, param);
}

void ThrowOutOfRange(int index, std::int64_t value, std::int64_t min, std::int64_t max) {
  throw ArgTypeError(
      index, "number " + std::to_string(value) + " out of range " + std::to_string(min) + ".." + std::to_string(max));
}

std::string_view GetString(lua_State* L, int index, const ParamType& param) {
  // Numbers are refused before lua_tolstring, which would turn the value on the stack into a
  // string in place. The returned view lives only as long as Lua keeps that string.
  if (lua_type(L, index) != LUA_TSTRING) ThrowTypeError(L, index, param);
  std::size_t length = 0;
  const char* text = lua_tolstring(L, index, &length);
  return {text, length};
}

bool FitsObject(lua_State* L, int index, const ParamType& param) noexcept {
  if (lua_isnoneornil(L, index)) return param.optional;
  const ClassRecord* cls = ResolveClass(L, param);
  return cls && ToBox(L, index, cls);
}

RefCounted* GetObject(lua_State* L, int index, const ParamType& param, bool requireAlive) {
  if (lua_isnoneornil(L, index)) {
    if (!param.optional) ThrowTypeError(L, index, param);
    return nullptr;
  }
  const ClassRecord* cls = ResolveClass(L, param);
  // When the parameter's class is not bound, no object can match and the call ends in the type
  // error below.
  const ObjectBox* box = cls ? ToBox(L, index, cls) : nullptr;
  if (!box) ThrowTypeError(L, index, param);
  if (requireAlive) return &CheckAlive(*box);
  // Without requireAlive the stored pointer is handed back unchecked, so the caller has to deal
  // with a null or destroyed object.
  return box->object.Raw();
}

bool FitsEnum(lua_State* L, int index, const ParamType& param) noexcept {
  if (lua_type(L, index) == LUA_TSTRING) {
    const EnumRecord* e = ResolveEnum(L, param);
    std::size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    // An unknown name does not fit, which leaves the call to another overload; GetEnum reports the
    // name when it is reached directly.
    return e && e->byName.find(std::string_view(text, length)) != e->byName.end();
  }
  return FitsInteger(L, index);
}

std::int64_t GetEnum(lua_State* L, int index, const ParamType& param) {
  if (lua_type(L, index) == LUA_TSTRING) {
    const EnumRecord* e = ResolveEnum(L, param);
    const std::string_view name = GetString(L, index, param);
    if (e) {
      if (auto it = e->byName.find(name); it != e->byName.end()) return it->second;
    }
    throw ArgTypeError(index, "no member '" + std::string(name) + "' in " + ExpectedName(L, param));
  }
  // The bounds span the whole int64 range and the members are not consulted, so an integer that
  // matches no member is passed on as it is.
  return GetInteger(L, index, param, INT64_MIN, INT64_MAX);
}

}  // namespace engine::lua::detail
