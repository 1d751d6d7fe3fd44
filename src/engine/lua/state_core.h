// What the bridge keeps per Lua state (internal to src/engine/lua).
//
// The core owns the lua_State and every record the bindings refer to from
// inside Lua (classes, enumerations, functions, module loaders). LuaState owns
// the core; LuaRef and its users hold it through a Ref, so they may outlive
// the state: once the state is closed the core counts as destroyed and
// references into it do nothing.
#pragma once

#include <cstddef>
#include <functional>
#include <lua.hpp>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/ref_counted.h"
#include "engine/lua/script_limits.h"

namespace engine::lua {

// A module loader: receives the module name by reference, may rewrite it
// (the rewritten name becomes the chunk name), returns the module's bytes or
// nothing when it has no such module.
using Loader = std::function<std::optional<std::string>(std::string& moduleName)>;

}  // namespace engine::lua

namespace engine::lua::detail {

struct ClassRecord;
struct EnumRecord;
struct FunctionRecord;

// An error on its way from a bound function body to the entry that raises it
// in Lua, once no C++ object of the call is alive any more.
struct PendingError {
  std::string text;
  bool withPosition = true;  // prefix the position of the calling Lua code
};

// A Lua error that passed through host code back into Lua: its message and
// traceback, joined to the traceback of the outer call when it surfaces there.
struct NestedError {
  std::string message;
  std::string traceback;
};

class StateCore final : public RefCounted {
 public:
  // Creates the lua_State with the standard libraries.
  StateCore();
  ~StateCore() override;

  // The core of any thread of a state made by StateCore.
  static StateCore& From(lua_State* L) noexcept { return **static_cast<StateCore**>(lua_getextraspace(L)); }

  // The main thread; nullptr once closed.
  lua_State* L() const noexcept { return m_L; }
  // Closes the state (finalizers run, host objects held by Lua are released)
  // and marks the core destroyed. Closing twice does nothing.
  void Close() noexcept;

  // Registry references taken on behalf of LuaRef, counted.
  int NewReference(lua_State* L);  // pops the value; LUA_REFNIL for nil
  void FreeReference(int ref) noexcept;
  int LiveReferences() const noexcept { return m_liveRefs; }

  // Registry index of the weak-valued table object pointer -> userdata.
  int ObjectCache() const noexcept { return m_objectCache; }

  ClassRecord& AddClass(std::unique_ptr<ClassRecord> record);
  const ClassRecord* FindClass(std::type_index type) const noexcept;
  // The most derived bound class of the object's dynamic type (the record
  // of RefCounted when no bound class fits).
  const ClassRecord* ClassOf(const RefCounted& obj);

  EnumRecord& AddEnum(std::unique_ptr<EnumRecord> record);
  const EnumRecord* FindEnum(std::type_index type) const noexcept;

  // Records of functions that are no class member (LuaState::NewFunction).
  FunctionRecord& AddFunction(std::unique_ptr<FunctionRecord> record);

  Loader& AddLoader(Loader loader);
  std::size_t LoaderCount() const noexcept { return m_loaders.size(); }

  PendingError& Pending() noexcept { return m_pending; }
  NestedError& Nested() noexcept { return m_nested; }
  // The heap, time and stop bounds of script_limits.h.
  LimitState& Limits() noexcept { return m_limits; }

 private:
  lua_State* m_L = nullptr;
  int m_liveRefs = 0;
  int m_objectCache = LUA_NOREF;
  PendingError m_pending;
  NestedError m_nested;
  LimitState m_limits;
  std::vector<std::unique_ptr<ClassRecord>> m_classes;
  std::unordered_map<std::type_index, const ClassRecord*> m_classByType;
  // Dynamic types met when pushing objects, resolved to their bound class.
  std::unordered_map<std::type_index, const ClassRecord*> m_classByDynamicType;
  std::unordered_map<std::type_index, std::unique_ptr<EnumRecord>> m_enums;
  std::vector<std::unique_ptr<FunctionRecord>> m_functions;
  std::vector<std::unique_ptr<Loader>> m_loaders;
};

}  // namespace engine::lua::detail
