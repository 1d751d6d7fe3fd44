/*
 * Turns a script's way of naming a component type, a string or a bound class table, into a
 * TypeInfo. Strings go to the TypeRegistry; a table is compared with what the global table holds
 * at each component type's full name, and a match is remembered in the table itself.
 */
#include "engine/lua/component_type.h"

#include <string>
#include <string_view>

namespace engine::lua {
namespace detail {
namespace {

// The address is the key, not the value, so no string key set by a script can collide with it.
const char g_typeKey = 0;  // key in a class table: its TypeInfo (lightuserdata)

// Whether the value at `index` is what the dotted path names in the global
// table, read without metamethods.
bool IsAtPath(lua_State* L, std::string_view path, int index) {
  // `index` must be absolute, since values are pushed above it here. "Framework.ButtonEx" is read
  // as "Framework" from the globals, then "ButtonEx" from that table; a step that is not a table
  // ends the search.
  lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
  std::size_t start = 0;
  while (true) {
    if (lua_type(L, -1) != LUA_TTABLE) {
      lua_pop(L, 1);
      return false;
    }
    const std::size_t dot = path.find('.', start);
    const std::string_view part = path.substr(start, dot == std::string_view::npos ? dot : dot - start);
    lua_pushlstring(L, part.data(), part.size());
    lua_rawget(L, -2);
    lua_remove(L, -2);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  const bool same = lua_rawequal(L, -1, index);
  lua_pop(L, 1);
  return same;
}

}  // namespace

const TypeInfo* ComponentTypeOfClassTable(lua_State* L, int index) {
  index = lua_absindex(L, index);
  if (lua_rawgetp(L, index, &g_typeKey) == LUA_TLIGHTUSERDATA) {
    const auto* type = static_cast<const TypeInfo*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return type;
  }
  lua_pop(L, 1);
  // Only a match is stored. A table that fails now is searched for again next time, so it is still
  // recognised if it is published later.
  for (const TypeInfo* type : TypeRegistry::All()) {
    if (type->GetKind() != TypeInfo::Kind::Component || !IsAtPath(L, type->FullName(), index)) continue;
    lua_pushlightuserdata(L, const_cast<TypeInfo*>(type));
    lua_rawsetp(L, index, &g_typeKey);
    return type;
  }
  return nullptr;
}

}  // namespace detail

std::string ComponentType::NotFoundMessage() const { return "no component type named '" + std::string(name) + "'"; }

ComponentType Convert<ComponentType>::Get(lua_State* L, int i, const ParamType& param) {
  if (lua_type(L, i) == LUA_TSTRING) {
    std::size_t length = 0;
    const char* name = lua_tolstring(L, i, &length);
    // The view points into Lua's own string, so it must not be used after that value has left the
    // stack.
    const std::string_view text(name, length);
    const TypeInfo* type = TypeRegistry::Find(text);
    return {type && type->GetKind() == TypeInfo::Kind::Component ? type : nullptr, text};
  }
  if (lua_type(L, i) == LUA_TTABLE) {
    if (const TypeInfo* type = detail::ComponentTypeOfClassTable(L, i)) return {type, {}};
    throw ArgTypeError(i, "component type expected, got table (no component class)");
  }
  detail::ThrowTypeError(L, i, param);
}

}  // namespace engine::lua
