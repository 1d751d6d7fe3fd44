/*
 * Builds the metatable shared by the values of one bound type and serves member reads and writes
 * through it. A builder gathers accessors and metamethod bodies in a record; registration moves
 * that record into a Lua userdata, which both accessor closures hold as an upvalue, so the record
 * lives as long as they do. Each access looks the key up in the record first and resolves the
 * value's data only on a hit. A read that misses falls back to the class table, while a write that
 * misses throws.
 */
#include "engine/lua/value_binding.h"

#include <new>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/lua/callable_class.h"
#include "engine/lua/class_record.h"
#include "engine/lua/guarded_entry.h"
#include "engine/lua/lua_state.h"
#include "engine/lua/stack_guard.h"

namespace engine::lua::detail {

struct ValueRecord {
  std::string name;
  ValueKind kind;
  std::unordered_map<std::string, ValueProperty, StringHash, std::equal_to<>> properties;
  std::vector<std::pair<std::string, RawBody>> metamethods;
};

namespace {

// The record lives in a userdata of its own (upvalue 1 of the accessors),
// which the state finalizes when it closes.
int CollectRecord(lua_State* L) noexcept {
  // Only the destructor runs here, because Lua owns and frees the memory block itself.
  static_cast<ValueRecord*>(lua_touserdata(L, 1))->~ValueRecord();
  return 0;
}

const ValueRecord& RecordOf(lua_State* L) {
  return *static_cast<const ValueRecord*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// The value the accessor was called on (index 1), in place.
void* SelfData(lua_State* L, const ValueRecord& record) {
  void* data = ToValueData(L, 1, record.kind);
  if (!data) ThrowValueTypeError(L, 1, record.kind);
  return data;
}

const ValueProperty* FindProperty(lua_State* L, const ValueRecord& record) {
  // Checked by type because lua_tolstring would turn a number key into a string in place: v[1]
  // must reach the class table as 1, not "1".
  if (lua_type(L, 2) != LUA_TSTRING) return nullptr;
  std::size_t length = 0;
  const char* key = lua_tolstring(L, 2, &length);
  const auto it = record.properties.find(std::string_view(key, length));
  return it == record.properties.end() ? nullptr : &it->second;
}

std::string KeyName(lua_State* L, int index) {
  if (lua_type(L, index) == LUA_TSTRING) return lua_tostring(L, index);
  return std::string("<") + luaL_typename(L, index) + ">";
}

// __index(value, key): components and properties, then the class table
// (upvalue 2) for methods.
int IndexValue(lua_State* L) {
  const ValueRecord& record = RecordOf(L);
  if (const ValueProperty* property = FindProperty(L, record)) {
    void* data = SelfData(L, record);
    if (!property->get)
      throw std::runtime_error("property '" + KeyName(L, 2) + "' of " + record.name + " is write-only");
    property->get(L, data);
    return 1;
  }
  // Leaves the key on top for lua_rawget to replace. The raw read ignores any metatable of the
  // class table, so an unknown key gives nil.
  lua_settop(L, 2);
  lua_rawget(L, lua_upvalueindex(2));
  return 1;
}

// __newindex(value, key, v)
int NewIndexValue(lua_State* L) {
  const ValueRecord& record = RecordOf(L);
  const ValueProperty* property = FindProperty(L, record);
  if (!property) throw std::runtime_error(record.name + " has no property '" + KeyName(L, 2) + "'");
  if (!property->set) throw std::runtime_error("property '" + KeyName(L, 2) + "' of " + record.name + " is read-only");
  void* data = SelfData(L, record);
  try {
    // Index 3 is the assigned value; a conversion failure is rethrown with the property's name,
    // other exceptions pass unchanged.
    property->set(L, data, 3);
  } catch (const ArgTypeError& e) {
    throw std::runtime_error("bad value for property '" + KeyName(L, 2) + "' of " + record.name + " (" + e.what() +
                             ")");
  }
  return 0;
}

}  // namespace

ValueBuilder::ValueBuilder(LuaState& state, std::string name, ValueKind kind)
    : m_state(state), m_record(std::make_unique<ValueRecord>()) {
  m_record->name = std::move(name);
  m_record->kind = kind;
}

ValueBuilder::~ValueBuilder() = default;

void ValueBuilder::AddProperty(std::string name, ValueProperty property) {
  // The name is copied, not moved, since the error text still needs it. Components are added
  // first, so a property named like one throws here.
  if (!m_record->properties.emplace(name, std::move(property)).second)
    throw std::logic_error("'" + name + "' of " + m_record->name + " is bound twice");
}

void ValueBuilder::AddMetamethod(std::string event, RawBody body) {
  // Repeated events are kept; Register sets them in order, so the last one wins, which lets a
  // binding replace the default __tostring.
  m_record->metamethods.emplace_back(std::move(event), std::move(body));
}

void ValueBuilder::Register() {
  if (!m_record) throw std::logic_error("a value binding was registered twice");
  lua_State* L = m_state.Raw();
  StackGuard guard(L, 12);
  std::vector<LuaFunction> metamethods;
  // Done while m_record still holds the name and bodies; the order matches the record's list,
  // which the loop below relies on.
  for (auto& [event, body] : m_record->metamethods)
    metamethods.push_back(m_state.NewRawFunction(m_record->name + "." + event, std::move(body)));

  lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
  const LuaTable globals(LuaRef(L, -1));
  lua_pop(L, 1);
  const LuaTable classTable = globals.GetByPath(m_record->name).AsTable();
  if (!classTable.IsValid()) throw std::logic_error("the class table of " + m_record->name + " is not bound");
  classTable.Push(L);
  const int table = lua_gettop(L);

  // The record's own userdata, with a finalizer.
  const std::string name = m_record->name;
  auto* record = new (lua_newuserdata(L, sizeof(ValueRecord))) ValueRecord(std::move(*m_record));
  m_record.reset();
  const int holder = lua_gettop(L);
  lua_createtable(L, 0, 1);
  lua_pushcfunction(L, &CollectRecord);
  lua_setfield(L, -2, "__gc");
  // Attached only after the record is constructed, so the finalizer cannot run on raw memory.
  lua_setmetatable(L, holder);

  lua_newtable(L);
  const int metatable = lua_gettop(L);
  lua_pushvalue(L, holder);
  lua_pushvalue(L, table);
  // Upvalue order matters: the holder is 1, as RecordOf expects, and the class table is 2.
  lua_pushcclosure(L, &GuardedEntry<&IndexValue>, 2);
  lua_setfield(L, metatable, "__index");
  lua_pushvalue(L, holder);
  lua_pushvalue(L, table);
  lua_pushcclosure(L, &GuardedEntry<&NewIndexValue>, 2);
  lua_setfield(L, metatable, "__newindex");
  lua_pushlstring(L, name.data(), name.size());
  lua_setfield(L, metatable, "__name");
  for (std::size_t i = 0; i < metamethods.size(); ++i) {
    metamethods[i].Push(L);
    lua_setfield(L, metatable, record->metamethods[i].first.c_str());
  }
  record->metamethods.clear();
  lua_pushvalue(L, metatable);
  lua_rawsetp(L, LUA_REGISTRYINDEX, ValueMetatableKey(record->kind));

  lua_settop(L, guard.Top());
  MakeClassCallable(m_state, name);
}

}  // namespace engine::lua::detail
