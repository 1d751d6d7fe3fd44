/*
 * Keeps Lua functions in the order they were added and calls them one after another, pushing the
 * arguments afresh for each. Adding appends at once, even during a dispatch, while removal then
 * only marks the entry. The outermost dispatch erases marked entries as it ends, so indices stay
 * valid while listeners change the list.
 */
#include "engine/lua/lua_event.h"

#include <algorithm>
#include <stdexcept>

#include "engine/lua/protected_call.h"
#include "engine/lua/stack_guard.h"

namespace engine::lua {

LuaEventBase::LuaEventBase() = default;
LuaEventBase::~LuaEventBase() = default;

void LuaEventBase::Add(LuaFunction listener) {
  if (!listener.IsValid()) throw std::invalid_argument("an event listener must be a function");
  m_listeners.push_back(std::make_unique<Listener>(Listener{std::move(listener)}));
}

// Drops one registration per call, the earliest not yet marked, so a function added twice needs
// two calls, even inside a dispatch.
bool LuaEventBase::Remove(const LuaFunction& listener) {
  for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it) {
    if ((*it)->removed || !((*it)->function == listener)) continue;
    if (m_dispatching)
      (*it)->removed = true;
    else
      m_listeners.erase(it);
    return true;
  }
  return false;
}

void LuaEventBase::RemoveAll() {
  if (!m_dispatching) {
    m_listeners.clear();
    return;
  }
  for (auto& listener : m_listeners) listener->removed = true;
}

std::size_t LuaEventBase::Count() const noexcept {
  return static_cast<std::size_t>(
      std::count_if(m_listeners.begin(), m_listeners.end(), [](const auto& listener) { return !listener->removed; }));
}

void LuaEventBase::InvokeValues(const std::vector<LuaValue>& args) {
  Dispatch([&](lua_State* L) {
    if (!lua_checkstack(L, static_cast<int>(args.size()))) throw std::runtime_error("Lua stack overflow");
    for (const LuaValue& arg : args) arg.Push(L);
    return static_cast<int>(args.size());
  });
}

void LuaEventBase::Dispatch(const std::function<int(lua_State*)>& pushArgs) {
  // A listener may drop the last owner's reference; stay alive meanwhile.
  Ref<LuaEventBase> keep;
  if (RefCount() > 0) keep = Ref<LuaEventBase>(this);
  struct Scope {
    LuaEventBase& event;
    explicit Scope(LuaEventBase& e) : event(e) { ++event.m_dispatching; }
    ~Scope() {
      // Runs on an exception too. A nested dispatch ends at depth 1 and must not erase, because
      // the outer loop still indexes the list.
      if (--event.m_dispatching == 0) event.Compact();
    }
  } scope(*this);

  // Fixed before the loop: with 2 listeners, a third added by the first waits for a later
  // dispatch.
  const std::size_t count = m_listeners.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Refers to the heap entry, which stays put when an Add reallocates the vector.
    const Listener& listener = *m_listeners[i];
    lua_State* L = listener.function.Reference().State();
    if (listener.removed || !L) continue;
    StackGuard guard(L);
    const int handler = detail::PushMessageHandler(L);
    listener.function.Push(L);
    detail::CallWithHandler(L, handler, pushArgs(L), 0);
    lua_pop(L, 1);
  }
}

void LuaEventBase::Compact() {
  std::erase_if(m_listeners, [](const auto& listener) { return listener->removed; });
}

}  // namespace engine::lua
