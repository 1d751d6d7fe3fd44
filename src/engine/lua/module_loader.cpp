/*
 * Puts host loaders into Lua's module search. InstallLoader stores the loader in the StateCore and
 * inserts a closure over Search into package.searchers; a later require runs Search, which asks
 * the loader for bytes and compiles them.
 */
#include "engine/lua/module_loader.h"

#include <stdexcept>
#include <string>

#include "engine/lua/guarded_entry.h"
#include "engine/lua/stack_guard.h"

namespace engine::lua::detail {
namespace {

void PushText(lua_State* L, const std::string& text) { lua_pushlstring(L, text.data(), text.size()); }

// Searcher: upvalue 1 is the Loader.
int Search(lua_State* L) {
  // The upvalue is a bare pointer that keeps nothing alive; the core's loader list owns the
  // object.
  Loader& loader = *static_cast<Loader*>(lua_touserdata(L, lua_upvalueindex(1)));
  std::size_t length = 0;
  const char* requested = lua_tolstring(L, 1, &length);
  if (!requested) throw std::runtime_error("module name must be a string");
  const std::string original(requested, length);
  std::string name = original;
  const std::optional<std::string> bytes = loader(name);
  if (!bytes) {
    // Returning a string instead of a function tells require to add it to its message and try the
    // next searcher.
    PushText(L, "\n\tno module '" + name + "' from the host loader");
    return 1;
  }
  const std::string chunkName = "@" + name;
  if (luaL_loadbufferx(L, bytes->data(), bytes->size(), chunkName.c_str(), nullptr) != LUA_OK) {
    const char* reason = lua_tostring(L, -1);
    throw std::runtime_error("error loading module '" + original + "' from the host loader as '" + name + "':\n\t" +
                             (reason ? reason : "?"));
  }
  // The compiled chunk lies below this name; require takes the pair as loader function and extra
  // argument.
  PushText(L, name);
  return 2;
}

// Pushes t[key] for the table at `table`, raw; false (and nothing pushed)
// when that is no table.
bool PushTableField(lua_State* L, int table, const char* key) {
  // Pushing the key shifts relative indices: a table at -1 would be at -2 by the time of
  // lua_rawget.
  const int t = lua_absindex(L, table);
  lua_pushstring(L, key);
  if (lua_rawget(L, t) == LUA_TTABLE) return true;
  lua_pop(L, 1);
  return false;
}

}  // namespace

void InstallLoader(StateCore& core, Loader loader) {
  lua_State* L = core.L();
  StackGuard guard(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
  if (!PushTableField(L, -1, "package") || !PushTableField(L, -1, "searchers"))
    throw std::logic_error("the Lua state has no package.searchers");
  // Stored only after the lookup succeeded, and before LoaderCount is read, so the count includes
  // this loader: the first goes to position 2, the second to 3.
  Loader& stored = core.AddLoader(std::move(loader));
  const int searchers = lua_gettop(L);
  // After the preload searcher and the host loaders installed before.
  const auto position = static_cast<lua_Integer>(1 + core.LoaderCount());
  // Moves from the end so no entry is overwritten before it is copied. With four searchers and
  // position 2, 4 goes to 5, 3 to 4 and 2 to 3.
  for (auto i = static_cast<lua_Integer>(lua_rawlen(L, searchers)); i >= position; --i) {
    lua_rawgeti(L, searchers, i);
    lua_rawseti(L, searchers, i + 1);
  }
  lua_pushlightuserdata(L, &stored);
  lua_pushcclosure(L, &GuardedEntry<&Search>, 1);
  lua_rawseti(L, searchers, position);
  // StackGuard asserts a balanced stack on normal exit in debug builds, so the tables are dropped
  // here.
  lua_settop(L, guard.Top());
}

}  // namespace engine::lua::detail
