/*
 * Collects the members of a host class in a ClassRecord and, on Register, turns that record into
 * Lua tables. Register copies the base's members into the record, builds a members table shared by
 * the instance metatable's __index and __newindex, fills the class table and hands the record to
 * the state core. At run time a lookup finds either a closure, which is returned, or a
 * PropertyRecord pointer, which leads to the getter or setter. The tables hold raw pointers into
 * the record, so it must outlive them at a fixed address. Register comes last and works once per
 * builder.
 */
#include "engine/lua/class_binding.h"

#include <cmath>
#include <set>
#include <stdexcept>

#include "engine/lua/class_record.h"
#include "engine/lua/guarded_entry.h"
#include "engine/lua/host_object.h"
#include "engine/lua/lua_state.h"
#include "engine/lua/lua_table.h"
#include "engine/lua/lua_value.h"
#include "engine/lua/stack_guard.h"
#include "engine/lua/state_core.h"

namespace engine::lua::detail {
namespace {

// A key in messages; never converts the value on the stack.
std::string KeyText(lua_State* L, int index) {
  // lua_tolstring would turn a number on the stack into a string in place, so only real strings
  // reach it. Integer 3 gives "3", float 1.5 gives "1.500000".
  switch (lua_type(L, index)) {
    case LUA_TSTRING: {
      std::size_t length = 0;
      const char* text = lua_tolstring(L, index, &length);
      return std::string(text, length);
    }
    case LUA_TNUMBER:
      if (lua_isinteger(L, index)) return std::to_string(lua_tointeger(L, index));
      return std::to_string(lua_tonumber(L, index));
    default:
      return std::string("<") + luaL_typename(L, index) + ">";
  }
}

const PropertyRecord* PropertyAt(lua_State* L, int index) {
  return static_cast<const PropertyRecord*>(lua_touserdata(L, index));
}

// __index of instances and of class tables. Upvalue 1 is the members table:
// name -> method closure, or lightuserdata of a PropertyRecord (instances);
// name -> PropertyRecord of a static property (class tables).
int IndexMembers(lua_State* L) {
  // Called as __index(object, key): the key is on top and rawget replaces it
  // by the member (called otherwise, the lookup is only wrong, never unsafe).
  if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TLIGHTUSERDATA) return 1;
  const PropertyRecord* property = PropertyAt(L, -1);
  lua_pop(L, 1);
  return GetProperty(L, *property);
}

// __newindex of instances: upvalue 1 the members table, 2 the ClassRecord.
int InstanceNewIndex(lua_State* L) {
  // Looks up a copy of the key, since the value lies on top and the messages still need the
  // original. Popping the result leaves object, key and value in place for SetProperty.
  lua_pushvalue(L, 2);
  const int type = lua_rawget(L, lua_upvalueindex(1));
  if (type == LUA_TLIGHTUSERDATA) {
    const PropertyRecord* property = PropertyAt(L, -1);
    lua_pop(L, 1);
    return SetProperty(L, *property);
  }
  lua_pop(L, 1);
  const auto& cls = *static_cast<const ClassRecord*>(lua_touserdata(L, lua_upvalueindex(2)));
  if (type == LUA_TFUNCTION) throw std::runtime_error("cannot assign to method '" + KeyText(L, 2) + "' of " + cls.name);
  throw std::runtime_error(cls.name + " has no property '" + KeyText(L, 2) + "'");
}

// __newindex of class tables: upvalue 1 is the static properties table.
int StaticNewIndex(lua_State* L) {
  lua_pushvalue(L, 2);
  if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TLIGHTUSERDATA) {
    const PropertyRecord* property = PropertyAt(L, -1);
    lua_pop(L, 1);
    return SetProperty(L, *property);
  }
  lua_pop(L, 1);
  // lua_rawset raises its own Lua error for a nil or NaN key; throwing first keeps these failures
  // on the same C++ exception path as the other errors here.
  if (lua_isnil(L, 2)) throw std::runtime_error("index is nil");
  if (lua_type(L, 2) == LUA_TNUMBER && std::isnan(lua_tonumber(L, 2))) throw std::runtime_error("index is NaN");
  // A raw write, because an ordinary one would come back into this __newindex. While the field is
  // not nil, later reads and writes find it in the table itself and bypass the metatable.
  lua_rawset(L, 1);
  return 0;
}

void SetField(lua_State* L, const std::string& name) {  // t[name] = top (pops it); t below
  lua_pushlstring(L, name.data(), name.size());
  lua_insert(L, -2);
  lua_rawset(L, -3);
}

template <class Record>
Record* FindByName(const std::vector<std::unique_ptr<Record>>& records, const std::string& name) {
  for (const auto& record : records)
    if (record->name == name) return record.get();
  return nullptr;
}

// The base's record is already flattened, so one pass over it brings in the whole chain. A name
// bound on both sides merges: own overloads A, B and inherited C become A, B, C. A property the
// class itself binds hides the inherited method.
void InheritMethods(const std::vector<std::unique_ptr<FunctionRecord>>& from,
                    std::vector<std::unique_ptr<FunctionRecord>>& into, const ClassRecord* owner,
                    const std::set<std::string>& ownProperties) {
  for (const auto& inherited : from) {
    if (ownProperties.count(inherited->name)) continue;
    if (FunctionRecord* own = FindByName(into, inherited->name)) {
      own->overloads.insert(own->overloads.end(), inherited->overloads.begin(), inherited->overloads.end());
      continue;
    }
    into.push_back(std::make_unique<FunctionRecord>(*inherited));
    into.back()->owner = owner;
  }
}

// Properties do not merge: a name the class binds itself, as a method or a property, drops the
// inherited property.
void InheritProperties(const std::vector<std::unique_ptr<PropertyRecord>>& from,
                       std::vector<std::unique_ptr<PropertyRecord>>& into, const ClassRecord& owner,
                       const std::set<std::string>& ownNames) {
  for (const auto& inherited : from) {
    if (ownNames.count(inherited->name)) continue;
    into.push_back(std::make_unique<PropertyRecord>(*inherited));
    into.back()->owner = &owner;
  }
}

void Inherit(ClassRecord& cls, const ClassRecord& base) {
  // Both sets are filled before anything is copied, so inherited names never count as the class's
  // own.
  std::set<std::string> ownNames, ownPropertyNames;
  for (const auto& m : cls.methods) ownNames.insert(m->name);
  for (const auto& m : cls.statics) ownNames.insert(m->name);
  for (const auto& p : cls.properties) ownNames.insert(p->name), ownPropertyNames.insert(p->name);
  for (const auto& p : cls.staticProperties) ownNames.insert(p->name), ownPropertyNames.insert(p->name);
  InheritMethods(base.methods, cls.methods, &cls, ownPropertyNames);
  InheritMethods(base.statics, cls.statics, nullptr, ownPropertyNames);
  InheritProperties(base.properties, cls.properties, cls, ownNames);
  InheritProperties(base.staticProperties, cls.staticProperties, cls, ownNames);
}

void PushRecordClosure(lua_State* L, lua_CFunction entry, int membersIndex, const void* record) {
  lua_pushvalue(L, membersIndex);
  lua_pushlightuserdata(L, const_cast<void*>(record));
  lua_pushcclosure(L, entry, 2);
}

// Pushes the members table and the instance metatable.
void BuildInstanceTables(lua_State* L, const ClassRecord& cls) {
  lua_newtable(L);
  const int members = lua_gettop(L);
  for (const auto& method : cls.methods) {
    PushFunction(L, *method);
    SetField(L, method->name);
  }
  for (const auto& property : cls.properties) {
    lua_pushlightuserdata(L, property.get());
    SetField(L, property->name);
  }
  lua_newtable(L);
  PushRecordClosure(L, &GuardedEntry<&IndexMembers>, members, &cls);
  SetField(L, "__index");
  PushRecordClosure(L, &GuardedEntry<&InstanceNewIndex>, members, &cls);
  SetField(L, "__newindex");
  lua_pushcfunction(L, &CollectBox);
  SetField(L, "__gc");
  lua_pushcfunction(L, &GuardedEntry<&BoxToString>);
  SetField(L, "__tostring");
  lua_pushcfunction(L, &BoxEquals);
  SetField(L, "__eq");
  lua_pushlstring(L, cls.name.data(), cls.name.size());
  SetField(L, "__name");
  // The key is an address, which cannot clash with a string key such as __index; the entry leads
  // from a metatable to its ClassRecord.
  lua_pushlightuserdata(L, const_cast<ClassRecord*>(&cls));
  lua_rawsetp(L, -2, BoxMarker());
}

// Fills the class table at `table` and sets its metatable. The members table
// is at `members` (0 when the class has no instances).
void FillClassTable(lua_State* L, const ClassRecord& cls, int table, int members) {
  for (const auto& method : cls.statics) {
    PushFunction(L, *method);
    lua_pushvalue(L, table);
    lua_insert(L, -2);
    SetField(L, method->name);
    lua_pop(L, 1);
  }
  if (members) {
    for (const auto& method : cls.methods) {
      // The closure is taken from the members table, so Class.Method and obj.Method are the same
      // function value.
      lua_pushvalue(L, table);
      lua_pushlstring(L, method->name.data(), method->name.size());
      lua_rawget(L, members);
      SetField(L, method->name);
      lua_pop(L, 1);
    }
  }
  // Static properties sit in a table of their own: as raw fields of the class table they would be
  // found directly, and neither __index nor __newindex would run.
  lua_newtable(L);
  const int statics = lua_gettop(L);
  for (const auto& property : cls.staticProperties) {
    lua_pushlightuserdata(L, property.get());
    SetField(L, property->name);
  }
  lua_newtable(L);
  lua_pushvalue(L, statics);
  lua_pushcclosure(L, &GuardedEntry<&IndexMembers>, 1);
  SetField(L, "__index");
  lua_pushvalue(L, statics);
  lua_pushcclosure(L, &GuardedEntry<&StaticNewIndex>, 1);
  SetField(L, "__newindex");
  lua_setmetatable(L, table);
  lua_pop(L, 1);
}

}  // namespace

ClassBuilder::ClassBuilder(LuaState& state, std::string name, std::type_index type,
                           bool (*isInstance)(const RefCounted*))
    : m_core(state.Core()), m_record(std::make_unique<ClassRecord>(type)), m_base(typeid(void)) {
  m_record->name = std::move(name);
  m_record->isInstance = isInstance;
}

// Defaulted here because unique_ptr needs the complete ClassRecord to delete it, and the header
// only declares that type.
ClassBuilder::~ClassBuilder() = default;

// Only remembers the type; the lookup waits for Register, so the base has to be bound by then. A
// second call replaces the first.
void ClassBuilder::SetBase(std::type_index base) {
  m_base = base;
  m_hasBase = true;
}

// Overloads of one name are kept in binding order. A name cannot be both static and instance,
// since both kinds end up as fields of the same class table.
void ClassBuilder::AddMethod(std::string name, Overload overload, bool isStatic) {
  ClassRecord& cls = *m_record;
  auto& same = isStatic ? cls.statics : cls.methods;
  auto& other = isStatic ? cls.methods : cls.statics;
  if (FindByName(other, name) || FindByName(cls.properties, name) || FindByName(cls.staticProperties, name))
    throw std::logic_error("'" + name + "' of " + cls.name + " is bound twice as different kinds of member");
  if (FunctionRecord* record = FindByName(same, name)) {
    record->overloads.push_back(std::move(overload));
    return;
  }
  auto record = std::make_unique<FunctionRecord>();
  record->name = std::move(name);
  record->owner = isStatic ? nullptr : &cls;
  record->overloads.push_back(std::move(overload));
  same.push_back(std::move(record));
}

// Properties have no overloads, so any earlier use of the name is an error. A read-only property
// arrives with an empty set, a write-only one with an empty get.
void ClassBuilder::AddProperty(std::string name, RawBody get, RawBody set, bool isStatic) {
  ClassRecord& cls = *m_record;
  if (FindByName(cls.methods, name) || FindByName(cls.statics, name) || FindByName(cls.properties, name) ||
      FindByName(cls.staticProperties, name))
    throw std::logic_error("'" + name + "' of " + cls.name + " is bound twice");
  auto record = std::make_unique<PropertyRecord>();
  record->name = std::move(name);
  record->owner = &cls;
  record->isStatic = isStatic;
  record->get = std::move(get);
  record->set = std::move(set);
  (isStatic ? cls.staticProperties : cls.properties).push_back(std::move(record));
}

void ClassBuilder::SetGlobal(bool global) { m_record->global = global; }

void ClassBuilder::Register() {
  if (!m_record) throw std::logic_error("a class binding was registered twice");
  ClassRecord& cls = *m_record;
  if (m_core.FindClass(cls.type)) throw std::logic_error("class " + cls.name + " is already bound");
  const ClassRecord* base = nullptr;
  if (m_hasBase) {
    base = m_core.FindClass(m_base);
    if (!base) throw std::logic_error("the base class of " + cls.name + " is not bound");
  } else if (cls.type != std::type_index(typeid(RefCounted))) {
    base = m_core.FindClass(typeid(RefCounted));
  }
  cls.base = base;
  // With RefCounted at 0, a direct child gets 1 and a grandchild 2. A class that names no base
  // falls back to RefCounted, or to none if that is not bound.
  cls.depth = base ? base->depth + 1 : 0;
  if (base) Inherit(cls, *base);

  lua_State* L = m_core.L();
  StackGuard guard(L, 24);
  LuaTable classTable;
  if (cls.global) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    const LuaTable globals(LuaRef(L, -1));
    lua_pop(L, 1);
    const LuaValue existing = globals.GetByPath(cls.name);
    classTable = existing.AsTable();
    // A plain table under the name is adopted: binding "A.B" first creates A as a namespace, and
    // class "A" may then move into it. A metatable marks a table as taken, since bound class
    // tables carry one.
    if ((!existing.IsNil() && !classTable.IsValid()) || (classTable.IsValid() && classTable.GetMetatable().IsValid()))
      throw std::logic_error("cannot bind class " + cls.name + ": the name is taken by a " + existing.KindName());
    if (!classTable.IsValid()) {
      lua_newtable(L);
      classTable = LuaTable(LuaRef(L, -1));
      lua_pop(L, 1);
    }
    globals.SetByPath(cls.name, classTable);
  }
  int members = 0;
  if (cls.isInstance) {
    BuildInstanceTables(L, cls);
    members = lua_gettop(L) - 1;
    // Read before luaL_ref pops the metatable. The registry reference keeps the table alive, so no
    // other table can get this address meanwhile.
    cls.metatable = lua_topointer(L, -1);
    cls.metatableRef = luaL_ref(L, LUA_REGISTRYINDEX);
  }
  // A hidden class gets a fresh table that only the registry reference below keeps.
  if (classTable.IsValid())
    classTable.Push(L);
  else
    lua_newtable(L);
  FillClassTable(L, cls, lua_gettop(L), members);
  cls.classTableRef = luaL_ref(L, LUA_REGISTRYINDEX);
  if (members) lua_pop(L, 1);
  // Moving the unique_ptr leaves the record at its address, so the pointers stored in Lua still
  // hold. The builder gives up its record here, which is what the first check in Register looks
  // for.
  m_core.AddClass(std::move(m_record));
}

}  // namespace engine::lua::detail
