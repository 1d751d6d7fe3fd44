// An event with Lua listeners, owned by the host and reachable from scripts.
//
// Host side: Add, Remove (by function identity), RemoveAll, Invoke(args...).
// Script side (the object pushed to Lua): ev:AddListener(f),
// ev:RemoveListener(f) -> boolean, ev:RemoveAllListeners(), ev:Invoke(...).
//
// Invoke calls the listeners present when it begins, in the order they were
// added; a listener removed meanwhile is skipped, one added meanwhile waits
// for the next Invoke. A Lua error in a listener propagates (LuaError) and the
// remaining listeners are not called. Events are reference counted: keep them
// in a Ref (MakeRef<LuaEvent<int>>()) so that they can be handed to Lua.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/ref_counted.h"
#include "engine/lua/convert.h"
#include "engine/lua/lua_function.h"

namespace engine::lua {

class LuaEventBase : public RefCounted {
 public:
  LuaEventBase();
  ~LuaEventBase() override;

  // Throws std::invalid_argument for an empty function.
  void Add(LuaFunction listener);
  // Removes the first listener that is the same Lua function; false if none.
  bool Remove(const LuaFunction& listener);
  void RemoveAll();
  std::size_t Count() const noexcept;

  // Calls every listener with the values (the script-side Invoke).
  void InvokeValues(const std::vector<LuaValue>& args);

  std::string DebugName() const override { return "LuaEvent"; }

 protected:
  // pushArgs pushes the arguments onto the given thread and returns how many.
  void Dispatch(const std::function<int(lua_State*)>& pushArgs);

 private:
  struct Listener {
    LuaFunction function;
    bool removed = false;
  };
  void Compact();

  std::vector<std::unique_ptr<Listener>> m_listeners;
  int m_dispatching = 0;
};

template <class... A>
class LuaEvent : public LuaEventBase {
 public:
  void Invoke(const std::remove_reference_t<A>&... args) {
    Dispatch([&]([[maybe_unused]] lua_State* L) {
      (lua::Push(L, args), ...);
      return static_cast<int>(sizeof...(A));
    });
  }
};

}  // namespace engine::lua
