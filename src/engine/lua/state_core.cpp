/*
 * Creates and closes the lua_State and owns the records that bindings use. Class lookups go from a
 * C++ type to its record, with results for unbound dynamic types cached until another class is
 * added. Close ends the Lua side first and marks the core destroyed afterwards.
 */
#include "engine/lua/state_core.h"

#include <new>

#include "engine/lua/bound_function.h"
#include "engine/lua/class_record.h"

namespace engine::lua::detail {

StateCore::StateCore() {
  m_L = luaL_newstate();
  if (!m_L) throw std::bad_alloc();
  *static_cast<StateCore**>(lua_getextraspace(m_L)) = this;
  // Lua copies the main thread's extra space into each new thread, so the pointer stored above
  // lets From work on coroutines too.
  luaL_openlibs(m_L);
  // The first table is the object cache, the second its metatable. Weak values keep the cache from
  // holding userdata alive.
  lua_newtable(m_L);
  lua_newtable(m_L);
  lua_pushliteral(m_L, "v");
  lua_setfield(m_L, -2, "__mode");
  lua_setmetatable(m_L, -2);
  m_objectCache = luaL_ref(m_L, LUA_REGISTRYINDEX);
}

StateCore::~StateCore() { Close(); }

void StateCore::Close() noexcept {
  if (!m_L) return;
  // Finalizers run inside lua_close; they may give back references, so the
  // core stays alive until the state is gone.
  lua_close(m_L);
  // Cleared only after lua_close, so FreeReference still works for finalizers; later calls see
  // null and return.
  m_L = nullptr;
  MarkDestroyed();
}

int StateCore::NewReference(lua_State* L) {
  const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
  // A nil value gives LUA_REFNIL, which is negative and takes no slot; FreeReference skips
  // negative references too, keeping the count even.
  if (ref >= 0) ++m_liveRefs;
  return ref;
}

void StateCore::FreeReference(int ref) noexcept {
  if (!m_L || ref < 0) return;
  luaL_unref(m_L, LUA_REGISTRYINDEX, ref);
  --m_liveRefs;
}

ClassRecord& StateCore::AddClass(std::unique_ptr<ClassRecord> record) {
  ClassRecord& added = *record;
  m_classes.push_back(std::move(record));
  m_classByType[added.type] = &added;
  // The new class may be a closer match for types already resolved, so cached answers are dropped.
  m_classByDynamicType.clear();
  return added;
}

const ClassRecord* StateCore::FindClass(std::type_index type) const noexcept {
  const auto it = m_classByType.find(type);
  return it == m_classByType.end() ? nullptr : it->second;
}

const ClassRecord* StateCore::ClassOf(const RefCounted& obj) {
  const std::type_index type(typeid(obj));
  if (const ClassRecord* exact = FindClass(type); exact && exact->isInstance) return exact;
  if (const auto it = m_classByDynamicType.find(type); it != m_classByDynamicType.end()) return it->second;
  // The record of RefCounted must already be added, since the loop reads its depth. An object
  // matching classes of depth 1 and 2 gets the one of depth 2; at equal depth the class added
  // first wins.
  const ClassRecord* best = FindClass(typeid(RefCounted));
  for (const auto& cls : m_classes)
    if (cls->isInstance && cls->depth > best->depth && cls->isInstance(&obj)) best = cls.get();
  m_classByDynamicType.emplace(type, best);
  return best;
}

EnumRecord& StateCore::AddEnum(std::unique_ptr<EnumRecord> record) {
  EnumRecord& added = *record;
  // Adding the same type again destroys its earlier record, whereas AddClass keeps old records in
  // its list.
  m_enums[added.type] = std::move(record);
  return added;
}

const EnumRecord* StateCore::FindEnum(std::type_index type) const noexcept {
  const auto it = m_enums.find(type);
  return it == m_enums.end() ? nullptr : it->second.get();
}

FunctionRecord& StateCore::AddFunction(std::unique_ptr<FunctionRecord> record) {
  m_functions.push_back(std::move(record));
  return *m_functions.back();
}

Loader& StateCore::AddLoader(Loader loader) {
  // Each loader has its own allocation, so its address survives growth of the vector; the searcher
  // closures rely on that.
  m_loaders.push_back(std::make_unique<Loader>(std::move(loader)));
  return *m_loaders.back();
}

}  // namespace engine::lua::detail
