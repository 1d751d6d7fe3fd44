/*
 * Carries math values between the Lua stack and C++ as runs of floats, with one table of kinds
 * supplying names, counts and defaults at run time. A userdata counts as a value when its
 * metatable is the one stored in the registry under its kind's key. ReadValue converts related
 * kinds and tables into a caller's buffer, whereas ToValueData accepts the exact kind and returns
 * the value's own memory for changes in place. PushValue goes the other way, and its result
 * depends on whether a metatable has been published.
 */
#include "engine/lua/value_types.h"

#include <cstring>
#include <string>

namespace engine::lua::detail {
namespace {

constexpr int kKindCount = 6;

struct KindInfo {
  const char* name;
  int count;
  const char* const* components;
  int required;           // the first `required` components a table must give
  const float* defaults;  // the values of the others
};

// Defaults cover the last components: Color has 4 components and 1 default, so 3 are required and
// index 3 reads defaults[0]. With no defaults, required equals count and the pointer is never
// read.
template <class T>
constexpr KindInfo InfoOf() {
  constexpr int count = static_cast<int>(ComponentCount<T>());
  return {ValueTraits<T>::name, count, ValueTraits<T>::components,
          count - static_cast<int>(ValueTraits<T>::defaults.size()), ValueTraits<T>::defaults.data()};
}

// In ValueKind order.
constexpr KindInfo g_kinds[kKindCount] = {InfoOf<Vector2>(), InfoOf<Vector3>(), InfoOf<Vector4>(),
                                          InfoOf<Color>(),   InfoOf<Rect>(),    InfoOf<Quaternion>()};
// Just the addresses matter, one distinct registry key per kind; the contents are not read.
const char g_metatableKeys[kKindCount] = {};

const KindInfo& Info(ValueKind kind) { return g_kinds[static_cast<int>(kind)]; }

bool IsVector(ValueKind kind) {
  return kind == ValueKind::Vector2 || kind == ValueKind::Vector3 || kind == ValueKind::Vector4;
}

// Whether a value of `from` converts to `to`.
bool Converts(ValueKind from, ValueKind to) {
  // Rect and Quaternion convert to nothing but themselves, although they too hold four floats.
  if (from == to) return true;
  if (IsVector(from) && IsVector(to)) return true;
  return (from == ValueKind::Vector4 && to == ValueKind::Color) ||
         (from == ValueKind::Color && to == ValueKind::Vector4);
}

// The value kind of the userdata at `index` (tried first: `likely`), or -1.
int KindOfUserdata(lua_State* L, int index, ValueKind likely) {
  if (!lua_getmetatable(L, index)) return -1;
  const void* metatable = lua_topointer(L, -1);
  lua_pop(L, 1);
  // A kind without a published metatable gives nil here, whose pointer is null and so never equals
  // a real metatable.
  lua_rawgetp(L, LUA_REGISTRYINDEX, &g_metatableKeys[static_cast<int>(likely)]);
  const bool exact = lua_topointer(L, -1) == metatable;
  lua_pop(L, 1);
  if (exact) return static_cast<int>(likely);
  for (int k = 0; k < kKindCount; ++k) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, &g_metatableKeys[k]);
    const bool same = lua_topointer(L, -1) == metatable;
    lua_pop(L, 1);
    if (same) return k;
  }
  return -1;
}

// A table that gives no component at all is no value (and no more is said).
bool ReadTable(lua_State* L, int table, const KindInfo& info, float* out, BadComponent* bad) {
  // Defaults don't set this, so an empty table is refused even for Color.
  bool any = false;
  const char* missing = nullptr;
  for (int i = 0; i < info.count; ++i) {
    lua_pushstring(L, info.components[i]);
    // The name is tried first, then the position, which Lua counts from 1. Raw reads run no
    // metamethods, so a script's __index cannot raise an error inside the noexcept ReadValue.
    if (lua_rawget(L, table) == LUA_TNIL) {
      lua_pop(L, 1);
      lua_rawgeti(L, table, i + 1);
    }
    const int type = lua_type(L, -1);
    const lua_Number number = type == LUA_TNUMBER ? lua_tonumber(L, -1) : 0;
    lua_pop(L, 1);
    if (type == LUA_TNUMBER) {
      out[i] = static_cast<float>(number);
      any = true;
    } else if (type != LUA_TNIL) {
      // A non-number ends the search at once and outranks a gap seen earlier: {y = "a"} read as
      // Vector2 lacks x, yet y is reported.
      if (bad) *bad = {info.components[i], false};
      return false;
    } else if (i >= info.required) {
      out[i] = info.defaults[i - info.required];
    } else if (!missing) {
      missing = info.components[i];
    }
  }
  if (any && missing && bad) *bad = {missing, true};
  return any && !missing;
}

}  // namespace

const void* ValueMetatableKey(ValueKind kind) noexcept { return &g_metatableKeys[static_cast<int>(kind)]; }

bool ReadValue(lua_State* L, int index, ValueKind kind, float* out, BadComponent* bad) noexcept {
  const KindInfo& info = Info(kind);
  switch (lua_type(L, index)) {
    case LUA_TUSERDATA: {
      const int from = KindOfUserdata(L, index, kind);
      if (from < 0 || !Converts(static_cast<ValueKind>(from), kind)) return false;
      const auto* data = static_cast<const float*>(lua_touserdata(L, index));
      const int count = g_kinds[from].count;
      // The source is read no further than its own count: Vector2 (1, 2) read as Vector4 gives 1,
      // 2, 0, 0.
      for (int i = 0; i < info.count; ++i) out[i] = i < count ? data[i] : 0.0f;
      return true;
    }
    case LUA_TTABLE:
      // ReadTable pushes keys while it works, which would shift a relative index.
      return ReadTable(L, lua_absindex(L, index), info, out, bad);
    default:
      return false;
  }
}

void* ToValueData(lua_State* L, int index, ValueKind kind) noexcept {
  // lua_getmetatable pushes nothing when it returns 0, so this early return leaves the stack as it
  // was.
  if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index)) return nullptr;
  lua_rawgetp(L, LUA_REGISTRYINDEX, ValueMetatableKey(kind));
  const bool same = lua_rawequal(L, -1, -2);
  lua_pop(L, 2);
  return same ? lua_touserdata(L, index) : nullptr;
}

void PushValue(lua_State* L, ValueKind kind, const float* components) {
  const KindInfo& info = Info(kind);
  if (lua_rawgetp(L, LUA_REGISTRYINDEX, ValueMetatableKey(kind)) != LUA_TTABLE) {
    lua_pop(L, 1);
    lua_createtable(L, 0, info.count);
    for (int i = 0; i < info.count; ++i) {
      lua_pushnumber(L, components[i]);
      lua_setfield(L, -2, info.components[i]);
    }
    return;
  }
  void* data = lua_newuserdata(L, sizeof(float) * static_cast<std::size_t>(info.count));
  std::memcpy(data, components, sizeof(float) * static_cast<std::size_t>(info.count));
  // Puts the userdata beneath the metatable, since lua_setmetatable takes the metatable from the
  // top and leaves the userdata as the result.
  lua_insert(L, -2);
  lua_setmetatable(L, -2);
}

void ThrowValueTypeError(lua_State* L, int index, ValueKind kind, const BadComponent& bad) {
  const KindInfo& info = Info(kind);
  // A name is set when a table gave some component but failed on another; otherwise the general
  // type error is thrown.
  if (bad.name)
    throw ArgTypeError(index, std::string(info.name) + " expected, got table (component '" + bad.name +
                                  (bad.missing ? "' is missing)" : "' is not a number)"));
  ThrowTypeError(L, index, Named(info.name));
}

}  // namespace engine::lua::detail
