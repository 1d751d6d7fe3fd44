// Maps with text keys cross to Lua as tables (a copy each way): manifest
// entries by bundle name, bundle names by asset path, records by path.
#pragma once

#include <string>
#include <unordered_map>

#include "content/record_table.h"
#include "engine/lua/convert.h"

namespace engine::lua {

// Carries text-keyed maps across the Lua stack, leaving each value to the converter of its own
// type. Reading walks the table with lua_next and must keep the stack balanced on every pass, with
// the key at -2 and the value at -1. Pushing fills a new table sized for the entries and leaves it
// on top.
template <class V>
struct Convert<std::unordered_map<std::string, V>> {
  static ParamType Param() { return detail::Named("table"); }
  static bool Fits(lua_State* L, int i, const ParamType&) { return lua_type(L, i) == LUA_TTABLE; }
  static std::unordered_map<std::string, V> Get(lua_State* L, int i, const ParamType& param) {
    if (lua_type(L, i) != LUA_TTABLE) detail::ThrowTypeError(L, i, param);
    // A relative index such as -1 would name another slot once the key and value are pushed.
    const int table = lua_absindex(L, i);
    const ParamType element = Convert<V>::Param();
    std::unordered_map<std::string, V> values;
    lua_pushnil(L);
    while (lua_next(L, table) != 0) {
      // Tested before lua_tostring, which converts a number key in place and would then upset
      // lua_next.
      if (lua_type(L, -2) != LUA_TSTRING) {
        lua_pop(L, 2);
        throw ArgTypeError(i, "keys must be strings");
      }
      std::string key = lua_tostring(L, -2);
      try {
        values.emplace(key, Convert<V>::Get(L, -1, element));
      } catch (const ArgTypeError& e) {
        // Drops key and value before the error is raised again with the key's name.
        lua_pop(L, 2);
        throw ArgTypeError(i, "value of '" + key + "': " + e.what());
      }
      // The key stays, since lua_next continues from it.
      lua_pop(L, 1);
    }
    return values;
  }
  static void Push(lua_State* L, const std::unordered_map<std::string, V>& v) {
    lua_createtable(L, 0, static_cast<int>(v.size()));
    for (const auto& [key, value] : v) {
      Convert<V>::Push(L, value);
      lua_setfield(L, -2, key.c_str());
    }
  }
};

// Read only: the manager's record tables.
template <>
struct Convert<Framework::OmbrixAsset::RecordTable> {
  static void Push(lua_State* L, const Framework::OmbrixAsset::RecordTable& v) {
    lua_createtable(L, 0, static_cast<int>(v.size()));
    for (const auto& [key, value] : v) {
      Convert<Ref<Framework::OmbrixAsset::OmbrixAsyncAsset>>::Push(L, value);
      lua_setfield(L, -2, key.c_str());
    }
  }
};

}  // namespace engine::lua
