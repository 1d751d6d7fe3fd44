// Records of bound classes and enumerations (internal to src/engine/lua).
#pragma once

#include <cstdint>
#include <functional>
#include <lua.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/ref_counted.h"
#include "engine/lua/bound_function.h"

namespace engine::lua::detail {

// One bound class. Members are flattened: a class holds its own members and,
// after them, copies of those it inherits, each copy owned by this class so
// that the self check of a call compares one metatable pointer.
struct ClassRecord {
  std::string name;  // full dotted name, e.g. "Framework.UI.UIManager"
  std::type_index type;
  const ClassRecord* base = nullptr;                // every class but RefCounted's has one
  int depth = 0;                                    // 0 for RefCounted, base depth + 1 otherwise
  bool (*isInstance)(const RefCounted*) = nullptr;  // nullptr: no instances (static classes)
  bool global = true;                               // published under its name
  int metatableRef = LUA_NOREF;                     // registry reference of the instance metatable
  const void* metatable = nullptr;                  // its lua_topointer, for the fast self check
  int classTableRef = LUA_NOREF;
  std::vector<std::unique_ptr<FunctionRecord>> methods;
  std::vector<std::unique_ptr<FunctionRecord>> statics;
  std::vector<std::unique_ptr<PropertyRecord>> properties;
  std::vector<std::unique_ptr<PropertyRecord>> staticProperties;

  explicit ClassRecord(std::type_index t) : type(t) {}
  bool IsA(const ClassRecord* target) const noexcept {
    for (const ClassRecord* c = this; c; c = c->base)
      if (c == target) return true;
    return false;
  }
};

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

struct EnumRecord {
  std::string name;  // full dotted name, e.g. "Framework.Debugger.LogLevel"
  std::type_index type;
  std::vector<std::pair<std::string, std::int64_t>> members;  // in declaration order
  std::unordered_map<std::string, std::int64_t, StringHash, std::equal_to<>> byName;

  explicit EnumRecord(std::type_index t) : type(t) {}
};

}  // namespace engine::lua::detail
