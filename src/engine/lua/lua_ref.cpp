#include "engine/lua/lua_ref.h"

#include <cassert>
#include <utility>

#include "engine/lua/state_core.h"

namespace engine::lua {

LuaRef::LuaRef() noexcept = default;

LuaRef::LuaRef(lua_State* L, int index) {
  detail::StateCore& core = detail::StateCore::From(L);
  lua_pushvalue(L, index);
  m_ref = core.NewReference(L);
  if (m_ref >= 0) m_core = Ref<detail::StateCore>(&core);
}

LuaRef::LuaRef(const LuaRef& other) {
  if (!other.IsValid()) return;
  lua_State* L = other.m_core->L();
  lua_rawgeti(L, LUA_REGISTRYINDEX, other.m_ref);
  m_ref = other.m_core->NewReference(L);
  m_core = other.m_core;
}

LuaRef::LuaRef(LuaRef&& other) noexcept
    : m_core(std::move(other.m_core)), m_ref(std::exchange(other.m_ref, LUA_NOREF)) {}

LuaRef& LuaRef::operator=(LuaRef other) noexcept {
  Swap(other);
  return *this;
}

LuaRef::~LuaRef() { Reset(); }

void LuaRef::Swap(LuaRef& other) noexcept {
  std::swap(m_core, other.m_core);
  std::swap(m_ref, other.m_ref);
}

bool LuaRef::IsValid() const noexcept { return m_ref >= 0 && m_core.Get() != nullptr; }

lua_State* LuaRef::State() const noexcept { return IsValid() ? m_core->L() : nullptr; }

void LuaRef::Push(lua_State* L) const {
  if (!IsValid()) {
    lua_pushnil(L);
    return;
  }
  assert(&detail::StateCore::From(L) == m_core.Get() && "LuaRef pushed onto another state");
  lua_rawgeti(L, LUA_REGISTRYINDEX, m_ref);
}

int LuaRef::Type() const {
  lua_State* L = State();
  if (!L) return LUA_TNIL;
  const int type = lua_rawgeti(L, LUA_REGISTRYINDEX, m_ref);
  lua_pop(L, 1);
  return type;
}

void LuaRef::Reset() noexcept {
  if (detail::StateCore* core = m_core.Get(); core && m_ref >= 0) core->FreeReference(m_ref);
  m_core.Reset();
  m_ref = LUA_NOREF;
}

bool operator==(const LuaRef& a, const LuaRef& b) {
  const bool av = a.IsValid(), bv = b.IsValid();
  if (!av || !bv) return av == bv;
  if (a.m_core.Get() != b.m_core.Get()) return false;
  if (a.m_ref == b.m_ref) return true;
  lua_State* L = a.m_core->L();
  a.Push(L);
  b.Push(L);
  const bool same = lua_rawequal(L, -1, -2) != 0;
  lua_pop(L, 2);
  return same;
}

}  // namespace engine::lua
