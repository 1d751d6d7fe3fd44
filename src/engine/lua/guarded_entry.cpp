#include "engine/lua/guarded_entry.h"

#include <exception>

#include "engine/lua/lua_error.h"
#include "engine/lua/state_core.h"

namespace engine::lua::detail {

void StoreCurrentException(lua_State* L) noexcept {
  PendingError& pending = StateCore::From(L).Pending();
  try {
    throw;
  } catch (const LuaError& e) {
    pending.text = e.Message();
    pending.withPosition = false;
    NestedError& nested = StateCore::From(L).Nested();
    nested.message = e.Message();
    nested.traceback = e.Traceback();
  } catch (const std::exception& e) {
    pending.text = e.what();
    pending.withPosition = true;
  } catch (...) {
    pending.text = "unknown C++ exception in a host function";
    pending.withPosition = true;
  }
}

int RaiseStoredError(lua_State* L) {
  const PendingError& pending = StateCore::From(L).Pending();
  // The text is on the stack before anything else allocates: an allocation
  // may run a finalizer whose host call stores an error of its own.
  const bool withPosition = pending.withPosition;
  lua_pushlstring(L, pending.text.data(), pending.text.size());
  if (withPosition) {
    luaL_where(L, 1);
    lua_insert(L, -2);
    lua_concat(L, 2);
  }
  return lua_error(L);
}

}  // namespace engine::lua::detail
