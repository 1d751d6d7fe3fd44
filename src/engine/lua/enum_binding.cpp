/*
 * Collects an enumeration's members in a record, then publishes them to scripts as a table of
 * integers. Register refuses clashes first, then sets the table at the dotted name and hands the
 * record to StateCore, where parameter conversion looks it up by C++ type. The builder is empty
 * afterwards, so members must be added before that.
 */
#include "engine/lua/enum_binding.h"

#include <stdexcept>

#include "engine/lua/class_record.h"
#include "engine/lua/convert.h"
#include "engine/lua/guarded_entry.h"
#include "engine/lua/lua_state.h"
#include "engine/lua/stack_guard.h"
#include "engine/lua/state_core.h"

namespace engine::lua::detail {
namespace {

int IntToEnum(lua_State* L) {
  try {
    // Goes through the checked read, so 3.0 comes back as the integer 3 and 3.5 is an error.
    lua_pushinteger(L, static_cast<lua_Integer>(Check<std::int64_t>(L, 1)));
    return 1;
  } catch (const ArgTypeError& e) {
    throw std::runtime_error(std::string("bad argument #1 to 'IntToEnum' (") + e.what() + ")");
  }
}

}  // namespace

EnumBuilder::EnumBuilder(LuaState& state, std::string name, std::type_index type)
    : m_core(state.Core()), m_record(std::make_unique<EnumRecord>(type)) {
  m_record->name = std::move(name);
}

// Defined here because the header only forward-declares EnumRecord, and unique_ptr needs the
// complete type to delete it.
EnumBuilder::~EnumBuilder() = default;

void EnumBuilder::Add(std::string name, std::int64_t value) {
  // The name is not moved yet, since the message and the members list still need it. Only names
  // must be unique; two names may share a value.
  if (!m_record->byName.emplace(name, value).second)
    throw std::logic_error("member '" + name + "' of " + m_record->name + " is bound twice");
  m_record->members.emplace_back(std::move(name), value);
}

void EnumBuilder::Register() {
  if (!m_record) throw std::logic_error("an enumeration binding was registered twice");
  EnumRecord& e = *m_record;
  if (m_core.FindEnum(e.type)) throw std::logic_error("enumeration " + e.name + " is already bound");
  lua_State* L = m_core.L();
  StackGuard guard(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
  const LuaTable globals(LuaRef(L, -1));
  lua_pop(L, 1);
  // Tested before the table is built, so a taken name leaves the globals as they were.
  if (const LuaValue existing = globals.GetByPath(e.name); !existing.IsNil())
    throw std::logic_error("cannot bind enumeration " + e.name + ": the name is taken by a " + existing.KindName());
  lua_createtable(L, 0, static_cast<int>(e.members.size()) + 1);
  lua_pushcfunction(L, &GuardedEntry<&IntToEnum>);
  lua_setfield(L, -2, "IntToEnum");
  for (const auto& [name, value] : e.members) {
    lua_pushlstring(L, name.data(), name.size());
    lua_pushinteger(L, static_cast<lua_Integer>(value));
    lua_rawset(L, -3);
  }
  const LuaTable table(LuaRef(L, -1));
  lua_pop(L, 1);
  globals.SetByPath(e.name, table);
  // Comes last because it gives up m_record, which e refers to, and a failure before this point
  // leaves the enumeration unrecorded.
  m_core.AddEnum(std::move(m_record));
}

}  // namespace engine::lua::detail
