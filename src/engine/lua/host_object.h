// Host objects in Lua.
//
// A live host object appears in a state as exactly one full userdata (a
// weak-valued cache maps the object to it), whose metatable is that of the
// most derived bound class of the object's dynamic type. The userdata holds a
// Ref, so the object stays in memory while Lua can reach it; whether it exists
// is still its destroyed flag. A destroyed object is absent for scripts:
// IsNull is true for it, and using its members is a Lua error
// "Use of destroyed GameObject 'Login'".
#pragma once

#include <lua.hpp>
#include <string>

#include "engine/base/ref_counted.h"

namespace engine::lua {

// Pushes the object's userdata; nil when obj is null or destroyed.
void PushObject(lua_State* L, RefCounted* obj);
// The object of the host userdata at `index` (also when destroyed), or
// nullptr when the value there is no host object.
RefCounted* ToObject(lua_State* L, int index) noexcept;
// True for nil, false, an absent index and destroyed host objects.
bool IsNull(lua_State* L, int index) noexcept;
// Lua function IsNull(value) -> boolean, for the host to publish where the
// scripts expect it (e.g. as LuaHelper.IsNull).
int IsNullFunction(lua_State* L);

}  // namespace engine::lua

namespace engine::lua::detail {

struct ClassRecord;

// The userdata's contents.
struct ObjectBox {
  Ref<RefCounted> object;  // empty once the userdata was finalized
  const ClassRecord* cls;
};

// Key in every class metatable, whose value is the ClassRecord (lightuserdata).
const void* BoxMarker() noexcept;

// The box at `index` if it holds an instance of `target` (of any class when
// target is null); nullptr otherwise. Exact class: one pointer compare.
ObjectBox* ToBox(lua_State* L, int index, const ClassRecord* target) noexcept;
// ToBox for a value whose metatable is `metatable` (the target's, as
// lua_topointer gives it); the general ToBox otherwise.
inline ObjectBox* ToBoxOf(lua_State* L, int index, const ClassRecord* target, const void* metatable) noexcept {
  if (lua_type(L, index) == LUA_TUSERDATA && lua_getmetatable(L, index)) {
    const bool exact = lua_topointer(L, -1) == metatable;
    lua_settop(L, -2);
    if (exact) return static_cast<ObjectBox*>(lua_touserdata(L, index));
  }
  return ToBox(L, index, target);
}
[[noreturn]] void ThrowDestroyed(const ObjectBox& box);
// The object of the box, which must exist: throws DestroyedObjectError
// "Use of destroyed <name>" otherwise.
inline RefCounted& CheckAlive(const ObjectBox& box) {
  RefCounted* obj = box.object.Raw();
  if (!obj || !obj->IsAlive()) [[unlikely]]
    ThrowDestroyed(box);
  return *obj;
}
// The object's DebugName, or its class name when that is empty.
std::string ObjectName(const ObjectBox& box);
// What a value is called in messages: the class name for host objects,
// "no value" for an absent argument, the Lua type name otherwise.
std::string TypeNameAt(lua_State* L, int index);

// Metamethod bodies of every class metatable.
int CollectBox(lua_State* L) noexcept;  // __gc: drops the Ref
int BoxToString(lua_State* L);          // __tostring
int BoxEquals(lua_State* L) noexcept;   // __eq: same object

}  // namespace engine::lua::detail
