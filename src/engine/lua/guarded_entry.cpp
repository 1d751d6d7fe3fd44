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
  if (pending.withPosition)
    luaL_where(L, 1);
  else
    lua_pushliteral(L, "");
  lua_pushlstring(L, pending.text.data(), pending.text.size());
  lua_concat(L, 2);
  return lua_error(L);
}

}  // namespace engine::lua::detail
