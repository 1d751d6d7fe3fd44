// A UIEvent of a host object as scripts see it (class Engine.UIEvent):
//
//   btn.onClick:AddListener(f)        f is called on every Invoke
//   btn.onClick:RemoveListener(f)     the first listener that is f; false if none
//   btn.onClick:RemoveAllListeners()  Lua and host listeners alike
//   btn.onClick:Invoke(...)           the event's arguments, checked
//   btn.onClick.listenerCount
//
// A binding exposes an event with a read-only property that makes a handle:
//
//   .Property("onClick", [](Button& b) { return lua::EventHandle(b, b.OnClick(), "onClick"); })
//
// The handle keeps the owner's memory (a Ref) so the event it points into is
// never freed under it; once the owner is destroyed, using the handle is an
// error "Use of destroyed Button 'OK'". Owners that hold Lua listeners
// remove them when they are destroyed, so that a listener whose closure
// refers back to its owner leaves nothing behind. An event must live as long
// as its owner's memory does (a member of it); process-wide events take no
// owner.
//
// A Lua listener is an ordinary listener of the C++ event, so it runs in
// order with the host's. An error in it is logged with its traceback and the
// event goes on with the next listener. A listener of a closed Lua state is
// skipped.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/ref_counted.h"
#include "engine/lua/call_context.h"
#include "engine/lua/convert.h"
#include "engine/lua/lua_function.h"
#include "engine/lua/value_types.h"
#include "engine/scene/ui_event.h"

namespace engine::lua {

namespace detail {

// One Lua function added to a UIEvent. It lives exactly as long as the C++
// listener that wraps it and is listed (by event) for RemoveListener.
struct LuaListenerEntry {
  LuaListenerEntry(const void* event, LuaFunction function, std::string label);
  ~LuaListenerEntry();
  LuaListenerEntry(const LuaListenerEntry&) = delete;
  LuaListenerEntry& operator=(const LuaListenerEntry&) = delete;

  const void* event;
  std::size_t id = 0;  // the listener id in the event, once added
  LuaFunction function;
  std::string label;  // "onClick of Button 'OK'", for the log
};

// The id of the first (earliest added) listener of `event` that is
// `function` and still among `liveIds`; 0 when there is none.
std::size_t FindLuaListener(const void* event, const LuaFunction& function, const std::vector<std::size_t>& liveIds);

// Calls the entry's function through `call` (which pushes the arguments);
// an error is logged with the entry's label and swallowed.
template <class Call>
void CallLuaListener(const LuaListenerEntry& entry, Call&& call) noexcept;
void ReportListenerError(const LuaListenerEntry& entry) noexcept;

template <class Call>
void CallLuaListener(const LuaListenerEntry& entry, Call&& call) noexcept {
  if (!entry.function.IsValid()) return;  // its state is closed
  try {
    call(entry.function);
  } catch (...) {
    ReportListenerError(entry);
  }
}

template <class... Args>
struct LuaListener {
  std::shared_ptr<LuaListenerEntry> entry;
  void operator()(Args... args) const {
    CallLuaListener(*entry, [&](const LuaFunction& f) { f.Invoke<void>(args...); });
  }
};

}  // namespace detail

// The script-side handle of one event (bound as Engine.UIEvent).
class UIEventHandle : public RefCounted {
 public:
  ~UIEventHandle() override;

  // Throws std::invalid_argument for an empty function.
  void AddListener(const LuaFunction& listener);
  bool RemoveListener(const LuaFunction& listener);
  void RemoveAllListeners();
  std::size_t ListenerCount() const;
  // Reads the event's arguments from the call and invokes the event.
  int Invoke(CallContext& call);

  // "onClick of Button 'OK'"
  std::string DebugName() const override;

 protected:
  UIEventHandle(Ref<RefCounted> owner, const void* event, std::string name);

  // Throws DestroyedObjectError once the owner is destroyed.
  void CheckOwner() const;

  virtual std::size_t AddEntry(std::shared_ptr<detail::LuaListenerEntry> entry) = 0;
  virtual void RemoveId(std::size_t id) = 0;
  virtual void RemoveAll() = 0;
  virtual std::vector<std::size_t> Ids() const = 0;
  virtual std::size_t Count() const = 0;
  virtual void InvokeFrom(CallContext& call) = 0;

 private:
  Ref<RefCounted> m_owner;
  const void* m_event;
  std::string m_name;
};

template <class... Args>
class TypedUIEventHandle final : public UIEventHandle {
 public:
  TypedUIEventHandle(Ref<RefCounted> owner, UIEvent<Args...>& event, std::string name)
      : UIEventHandle(std::move(owner), &event, std::move(name)), m_event(event) {}

 private:
  std::size_t AddEntry(std::shared_ptr<detail::LuaListenerEntry> entry) override {
    auto* raw = entry.get();
    raw->id = m_event.AddListener(detail::LuaListener<Args...>{std::move(entry)});
    return raw->id;
  }
  void RemoveId(std::size_t id) override { m_event.RemoveListener(id); }
  void RemoveAll() override { m_event.RemoveAllListeners(); }
  std::vector<std::size_t> Ids() const override { return m_event.ListenerIds(); }
  std::size_t Count() const override { return m_event.ListenerCount(); }
  void InvokeFrom(CallContext& call) override { InvokeWith(call, std::index_sequence_for<Args...>{}); }

  template <std::size_t... I>
  void InvokeWith([[maybe_unused]] CallContext& call, std::index_sequence<I...>) {
    m_event.Invoke(call.Arg<std::remove_cvref_t<Args>>(static_cast<int>(I) + 1)...);
  }

  UIEvent<Args...>& m_event;
};

// A handle of `event`, a member of `owner`; `name` is the property name.
template <class Owner, class... Args>
requires std::is_base_of_v<RefCounted, Owner> Ref<UIEventHandle> EventHandle(Owner& owner, UIEvent<Args...>& event,
                                                                             std::string name) {
  return Ref<UIEventHandle>(new TypedUIEventHandle<Args...>(Ref<RefCounted>(&owner), event, std::move(name)));
}
// A handle of a process-wide event.
template <class... Args>
Ref<UIEventHandle> EventHandle(UIEvent<Args...>& event, std::string name) {
  return Ref<UIEventHandle>(new TypedUIEventHandle<Args...>(Ref<RefCounted>(), event, std::move(name)));
}

}  // namespace engine::lua
