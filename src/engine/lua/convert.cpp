#include "engine/lua/convert.h"

#include "engine/lua/class_record.h"
#include "engine/lua/state_core.h"

namespace engine::lua::detail {
namespace {

const ClassRecord* ResolveClass(lua_State* L, const ParamType& param) noexcept {
  if (!param.record) param.record = StateCore::From(L).FindClass(*param.hostType);
  return static_cast<const ClassRecord*>(param.record);
}

const EnumRecord* ResolveEnum(lua_State* L, const ParamType& param) noexcept {
  if (!param.record) param.record = StateCore::From(L).FindEnum(*param.hostType);
  return static_cast<const EnumRecord*>(param.record);
}

}  // namespace

std::string ExpectedName(lua_State* L, const ParamType& param) {
  if (!param.hostType) return param.name;
  if (param.enumeration) {
    if (const EnumRecord* e = ResolveEnum(L, param)) return e->name;
  } else if (const ClassRecord* cls = ResolveClass(L, param)) {
    return cls->name;
  }
  return std::string("unbound host type ") + param.hostType->name();
}

void ThrowTypeError(lua_State* L, int index, const ParamType& param) {
  throw ArgTypeError(index, ExpectedName(L, param) + " expected, got " + TypeNameAt(L, index));
}

bool FitsInteger(lua_State* L, int index) noexcept {
  if (lua_type(L, index) != LUA_TNUMBER) return false;
  int isInteger = 0;
  lua_tointegerx(L, index, &isInteger);
  return isInteger != 0;
}

void ThrowNotInteger(lua_State* L, int index, const ParamType& param) {
  if (lua_type(L, index) == LUA_TNUMBER) throw ArgTypeError(index, "number has no integer representation");
  ThrowTypeError(L, index, param);
}

void ThrowOutOfRange(int index, std::int64_t value, std::int64_t min, std::int64_t max) {
  throw ArgTypeError(index, "number " + std::to_string(value) + " out of range " + std::to_string(min) + ".." +
                                std::to_string(max));
}

std::string_view GetString(lua_State* L, int index, const ParamType& param) {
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
  const ObjectBox* box = cls ? ToBox(L, index, cls) : nullptr;
  if (!box) ThrowTypeError(L, index, param);
  if (requireAlive) return &CheckAlive(*box);
  return box->object.Raw();
}

bool FitsEnum(lua_State* L, int index, const ParamType& param) noexcept {
  if (lua_type(L, index) == LUA_TSTRING) {
    const EnumRecord* e = ResolveEnum(L, param);
    std::size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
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
  return GetInteger(L, index, param, INT64_MIN, INT64_MAX);
}

}  // namespace engine::lua::detail
