/*
 * Represents engine objects in Lua as userdata boxes, each holding a counted Ref and the class
 * record that supplies its metatable. PushObject reuses a cached box for an object it has pushed
 * before, and ToBox is the test by which the other functions recognise a box. A box can outlast
 * the life of its object or have its Ref emptied, so readers must expect a dead or null object.
 */
#include "engine/lua/host_object.h"

#include <new>

#include "engine/lua/class_record.h"
#include "engine/lua/state_core.h"

namespace engine::lua {

void PushObject(lua_State* L, RefCounted* obj) {
  if (!obj || !obj->IsAlive()) {
    lua_pushnil(L);
    return;
  }
  detail::StateCore& core = detail::StateCore::From(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, core.ObjectCache());
  // The cache is keyed by the object's address. A hit returns the same userdata, so an object used
  // as a table key is found again.
  if (lua_rawgetp(L, -1, obj) == LUA_TUSERDATA) {
    lua_remove(L, -2);
    return;
  }
  lua_pop(L, 1);
  const detail::ClassRecord* cls = core.ClassOf(*obj);
  void* memory = lua_newuserdata(L, sizeof(detail::ObjectBox));
  // Lua frees this memory without running a destructor, so the Ref has to be released by
  // CollectBox. The box is constructed before the metatable is set, so a finalizer cannot meet raw
  // memory.
  new (memory) detail::ObjectBox{Ref<RefCounted>(obj), cls};
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls->metatableRef);
  lua_setmetatable(L, -2);
  lua_pushvalue(L, -1);
  // The stack is cache, box, copy of the box; this stores the copy, and removing the cache table
  // leaves the box as the one result.
  lua_rawsetp(L, -3, obj);
  lua_remove(L, -2);
}

RefCounted* ToObject(lua_State* L, int index) noexcept {
  const detail::ObjectBox* box = detail::ToBox(L, index, nullptr);
  return box ? box->object.Raw() : nullptr;
}

// False and destroyed objects count as null along with nil and an absent argument; 0 and "" do
// not.
bool IsNull(lua_State* L, int index) noexcept {
  switch (lua_type(L, index)) {
    case LUA_TNONE:
    case LUA_TNIL:
      return true;
    case LUA_TBOOLEAN:
      return !lua_toboolean(L, index);
    case LUA_TUSERDATA:
      if (const detail::ObjectBox* box = detail::ToBox(L, index, nullptr)) return !box->object.IsAlive();
      return false;
    default:
      return false;
  }
}

int IsNullFunction(lua_State* L) {
  lua_pushboolean(L, IsNull(L, 1));
  return 1;
}

}  // namespace engine::lua

namespace engine::lua::detail {
namespace {
// Only the address matters: it is the metatable key under which a class record is found, and no
// script value can equal it.
const char g_boxMarker = 0;
}

const void* BoxMarker() noexcept { return &g_boxMarker; }

// With a null target any host object is accepted. The pointer is returned only after the metatable
// has proved the userdata to be a box.
ObjectBox* ToBox(lua_State* L, int index, const ClassRecord* target) noexcept {
  if (lua_type(L, index) != LUA_TUSERDATA) return nullptr;
  auto* box = static_cast<ObjectBox*>(lua_touserdata(L, index));
  if (!lua_getmetatable(L, index)) return nullptr;
  // Shortcut for an object of exactly the target class; derived classes take the marker lookup and
  // IsA below.
  if (target && lua_topointer(L, -1) == target->metatable) {
    lua_pop(L, 1);
    return box;
  }
  lua_rawgetp(L, -1, &g_boxMarker);
  const auto* cls = static_cast<const ClassRecord*>(lua_touserdata(L, -1));
  lua_pop(L, 2);
  if (!cls || (target && !cls->IsA(target))) return nullptr;
  return box;
}

void ThrowDestroyed(const ObjectBox& box) { throw DestroyedObjectError("Use of destroyed " + ObjectName(box)); }

std::string ObjectName(const ObjectBox& box) {
  if (const RefCounted* obj = box.object.Raw()) {
    std::string name = obj->DebugName();
    if (!name.empty()) return name;
  }
  return box.cls->name;
}

std::string TypeNameAt(lua_State* L, int index) {
  if (lua_type(L, index) == LUA_TNONE) return "no value";
  if (const ObjectBox* box = ToBox(L, index, nullptr)) return box->cls->name;
  // Other userdata with a name of their type (value types: "Engine.Vector3").
  if (lua_type(L, index) == LUA_TUSERDATA && lua_getmetatable(L, index)) {
    lua_pushliteral(L, "__name");
    const bool named = lua_rawget(L, -2) == LUA_TSTRING;
    // Copied before the pop, after which Lua may collect the string.
    std::string name = named ? lua_tostring(L, -1) : "";
    lua_pop(L, 2);
    if (named) return name;
  }
  return luaL_typename(L, index);
}

int CollectBox(lua_State* L) noexcept {
  // A finalized userdata may still be reached (resurrection); an empty Ref
  // then reads as a destroyed object. Scripts can reach __gc and call it
  // with any value: only a host object's box is touched.
  if (ObjectBox* box = ToBox(L, 1, nullptr)) box->object.Reset();
  return 0;
}

int BoxToString(lua_State* L) {
  const ObjectBox* box = ToBox(L, 1, nullptr);
  if (!box) {
    lua_pushstring(L, "host object");
    return 1;
  }
  std::string text = ObjectName(*box);
  if (!box->object.IsAlive()) text += " (destroyed)";
  lua_pushlstring(L, text.data(), text.size());
  return 1;
}

int BoxEquals(lua_State* L) noexcept {
  const ObjectBox* a = ToBox(L, 1, nullptr);
  const ObjectBox* b = ToBox(L, 2, nullptr);
  // Compares the objects, not the boxes, so two boxes of one object are equal, as are two emptied
  // boxes. A value that is no box makes the result false.
  lua_pushboolean(L, a && b && a->object.Raw() == b->object.Raw());
  return 1;
}

}  // namespace engine::lua::detail
