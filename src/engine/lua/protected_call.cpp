#include "engine/lua/protected_call.h"

#include <string_view>

#include "engine/lua/lua_error.h"
#include "engine/lua/lua_value.h"
#include "engine/lua/script_limits.h"
#include "engine/lua/state_core.h"

namespace engine::lua::detail {
namespace {

// Registry key of the traceback the message handler leaves for ThrowCallError.
const char g_tracebackKey = 0;

// Message handler: turns the error value into its message, stores the
// traceback in the registry and returns the message. Holds no C++ objects.
int MessageHandler(lua_State* L) {
  const char* message = lua_tostring(L, 1);
  if (!message) {
    if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING)
      message = lua_tostring(L, -1);
    else
      message = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
  }
  luaL_traceback(L, L, nullptr, 1);
  lua_rawsetp(L, LUA_REGISTRYINDEX, &g_tracebackKey);
  lua_pushstring(L, message);
  return 1;
}

// The traceback of an error that came back through host code: `inner` was
// taken where it was raised, `outer` where it surfaced again. When it was
// raised on this thread's stack the inner one already ends with the outer
// frames and is the whole traceback; otherwise (another thread) the outer
// frames follow it.
std::string JoinTracebacks(const std::string& inner, const std::string& outer) {
  constexpr std::string_view kHeader = "stack traceback:";
  std::string_view frames(outer);
  if (frames.starts_with(kHeader)) frames.remove_prefix(kHeader.size());
  if (std::string_view(inner).ends_with(frames)) return inner;
  return inner + "\n" + outer;
}

[[noreturn]] void ThrowCallError(lua_State* L, int status, int handler) {
  std::string message;
  if (const char* text = lua_tostring(L, -1))
    message = text;
  else
    message = "(error object is not a string)";
  std::string traceback;
  lua_rawgetp(L, LUA_REGISTRYINDEX, &g_tracebackKey);
  if (status == LUA_ERRRUN && lua_type(L, -1) == LUA_TSTRING) traceback = lua_tostring(L, -1);
  lua_pushnil(L);
  lua_rawsetp(L, LUA_REGISTRYINDEX, &g_tracebackKey);
  lua_settop(L, handler - 1);

  NestedError& nested = StateCore::From(L).Nested();
  if (!nested.message.empty()) {
    if (nested.message == message && !nested.traceback.empty()) traceback = JoinTracebacks(nested.traceback, traceback);
    nested.message.clear();
    nested.traceback.clear();
  }
  throw LuaError(std::move(message), std::move(traceback));
}

}  // namespace

int ProtectedCall(lua_State* L, int nargs, int nresults) {
  const int function = lua_gettop(L) - nargs;
  lua_pushcfunction(L, &MessageHandler);
  lua_insert(L, function);
  CallWithHandler(L, function, nargs, nresults);
  lua_remove(L, function);
  return lua_gettop(L) - function + 1;
}

int PushMessageHandler(lua_State* L) {
  lua_pushcfunction(L, &MessageHandler);
  return lua_gettop(L);
}

void CallWithHandler(lua_State* L, int handler, int nargs, int nresults) {
  const HostCallScope call(L);
  const int status = lua_pcall(L, nargs, nresults, handler);
  if (status != LUA_OK) ThrowCallError(L, status, handler);
}

std::vector<LuaValue> PopValues(lua_State* L, int base) {
  const int top = lua_gettop(L);
  std::vector<LuaValue> values;
  values.reserve(top > base ? static_cast<std::size_t>(top - base) : 0);
  for (int i = base + 1; i <= top; ++i) values.push_back(LuaValue::FromStack(L, i));
  lua_settop(L, base);
  return values;
}

}  // namespace engine::lua::detail
