/*
 * Creates, copies and releases registry references through the state's core. Keys are given back
 * only while the core is alive, so a handle that outlives its state makes no Lua call.
 */
#include "engine/lua/lua_ref.h"

#include <utility>

#include "engine/lua/state_core.h"

namespace engine::lua {
namespace {
detail::StateCore& CoreOf(const Ref<RefCounted>& core) { return static_cast<detail::StateCore&>(*core.Raw()); }
}  // namespace

LuaRef::LuaRef() noexcept = default;

LuaRef::LuaRef(lua_State* L, int index) {
  detail::StateCore& core = detail::StateCore::From(L);
  lua_pushvalue(L, index);
  m_ref = core.NewReference(L);
  if (m_ref >= 0) {
    m_core = Ref<RefCounted>(&core);
    // The main thread is kept instead of L, which may be a coroutine that is collected before this
    // handle.
    m_L = core.L();
  }
}

LuaRef::LuaRef(const LuaRef& other) {
  if (!other.IsValid()) return;
  lua_rawgeti(other.m_L, LUA_REGISTRYINDEX, other.m_ref);
  // The copy gets a key of its own, so resetting one handle leaves the other valid.
  m_ref = CoreOf(other.m_core).NewReference(other.m_L);
  m_core = other.m_core;
  m_L = other.m_L;
}

LuaRef::LuaRef(LuaRef&& other) noexcept
    : m_core(std::move(other.m_core)),
      m_L(std::exchange(other.m_L, nullptr)),
      m_ref(std::exchange(other.m_ref, LUA_NOREF)) {}

LuaRef& LuaRef::operator=(LuaRef other) noexcept {
  // The parameter already holds the new value; after the swap its destructor releases the old
  // reference.
  Swap(other);
  return *this;
}

LuaRef::~LuaRef() { Reset(); }

void LuaRef::Swap(LuaRef& other) noexcept {
  std::swap(m_core, other.m_core);
  std::swap(m_L, other.m_L);
  std::swap(m_ref, other.m_ref);
}

int LuaRef::Type() const {
  lua_State* L = State();
  if (!L) return LUA_TNIL;
  const int type = lua_rawgeti(L, LUA_REGISTRYINDEX, m_ref);
  lua_pop(L, 1);
  return type;
}

void LuaRef::Reset() noexcept {
  if (IsValid()) CoreOf(m_core).FreeReference(m_ref);
  m_core.Reset();
  m_L = nullptr;
  m_ref = LUA_NOREF;
}

bool operator==(const LuaRef& a, const LuaRef& b) {
  const bool av = a.IsValid(), bv = b.IsValid();
  if (!av || !bv) return av == bv;
  if (a.m_core.Raw() != b.m_core.Raw()) return false;
  // Equal keys settle it at once. Copies have different keys for one value, so otherwise the
  // values themselves are compared.
  if (a.m_ref == b.m_ref) return true;
  lua_State* L = a.m_L;
  a.Push(L);
  b.Push(L);
  const bool same = lua_rawequal(L, -1, -2) != 0;
  lua_pop(L, 2);
  return same;
}

}  // namespace engine::lua
