#include "engine/scene/ui_event_lua.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/lua/class_binding.h"

namespace engine::lua {

namespace detail {
namespace {

// The Lua listeners of every event by event address (main thread only). An
// entry leaves it when its listener is freed, so an address reused by a
// later event never finds the entries of an earlier one.
std::unordered_multimap<const void*, LuaListenerEntry*>& Entries() {
  // Never freed: process-wide events (no engine's) give their listeners back at exit.
  static auto* g_entries = new std::unordered_multimap<const void*, LuaListenerEntry*>();
  return *g_entries;
}

}  // namespace

LuaListenerEntry::LuaListenerEntry(const void* ev, LuaFunction fn, std::string text)
    : event(ev), function(std::move(fn)), label(std::move(text)) {
  Entries().emplace(event, this);
}

LuaListenerEntry::~LuaListenerEntry() {
  auto [first, last] = Entries().equal_range(event);
  for (auto it = first; it != last; ++it) {
    if (it->second == this) {
      Entries().erase(it);
      return;
    }
  }
}

std::size_t FindLuaListener(const void* event, const LuaFunction& function, const std::vector<std::size_t>& liveIds) {
  std::size_t best = 0;
  auto [first, last] = Entries().equal_range(event);
  for (auto it = first; it != last; ++it) {
    const LuaListenerEntry& entry = *it->second;
    if (entry.id == 0 || (best != 0 && entry.id > best) || !(entry.function == function)) continue;
    if (std::find(liveIds.begin(), liveIds.end(), entry.id) != liveIds.end()) best = entry.id;
  }
  return best;
}

void ReportListenerError(const LuaListenerEntry& entry) noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("Error in a listener of " + entry.label + ": " + e.what());
  } catch (...) {
    Log::Error("Unknown exception in a listener of " + entry.label);
  }
}

}  // namespace detail

UIEventHandle::UIEventHandle(Ref<RefCounted> owner, const void* event, std::string name)
    : m_owner(std::move(owner)), m_event(event), m_name(std::move(name)) {}

UIEventHandle::~UIEventHandle() = default;

std::string UIEventHandle::DebugName() const {
  if (!m_owner.Raw()) return m_name;
  return m_name + " of " + m_owner.Raw()->DebugName();
}

void UIEventHandle::CheckOwner() const {
  if (m_owner.Raw() && !m_owner.IsAlive()) throw DestroyedObjectError("Use of destroyed " + m_owner.Raw()->DebugName());
}

void UIEventHandle::AddListener(const LuaFunction& listener) {
  CheckOwner();
  if (!listener.IsValid()) throw std::invalid_argument("an event listener must be a function");
  AddEntry(std::make_shared<detail::LuaListenerEntry>(m_event, listener, DebugName()));
}

bool UIEventHandle::RemoveListener(const LuaFunction& listener) {
  CheckOwner();
  const std::size_t id = detail::FindLuaListener(m_event, listener, Ids());
  if (id == 0) return false;
  RemoveId(id);
  return true;
}

void UIEventHandle::RemoveAllListeners() {
  CheckOwner();
  RemoveAll();
}

std::size_t UIEventHandle::ListenerCount() const {
  CheckOwner();
  return Count();
}

int UIEventHandle::Invoke(CallContext& call) {
  CheckOwner();
  // A listener may destroy the owner and drop the last reference to it.
  const Ref<RefCounted> keepOwner = m_owner;
  const Ref<UIEventHandle> keepSelf(this);
  InvokeFrom(call);
  return 0;
}

}  // namespace engine::lua

namespace engine {

using lua::CallContext;
using lua::UIEventHandle;

void BindUIEvent(lua::LuaState& state) {
  /// @lua class Engine.UIEvent
  /// An event of a UI widget or engine object (a button's onClick, a
  /// toggle's onValueChanged): Lua functions and host listeners, called in
  /// the order they were added. An error in a Lua listener is logged with
  /// its traceback and the next listener still runs. Using the event of a
  /// destroyed object is an error.
  lua::ClassBinding<UIEventHandle>(state, "Engine.UIEvent")
      /// @lua Engine.UIEvent:AddListener(listener: function)
      .Method("AddListener", &UIEventHandle::AddListener)
      /// @lua Engine.UIEvent:RemoveListener(listener: function) -> boolean
      /// Removes the earliest added listener that is this function; false
      /// when there is none.
      .Method("RemoveListener", &UIEventHandle::RemoveListener)
      /// @lua Engine.UIEvent:RemoveAllListeners()
      /// Removes every listener, the host's too.
      .Method("RemoveAllListeners", &UIEventHandle::RemoveAllListeners)
      /// @lua Engine.UIEvent:Invoke(...)
      /// Calls the listeners with the event's arguments (checked as the
      /// event's types: a toggle's onValueChanged takes a boolean).
      .RawMethod("Invoke", [](CallContext& call) { return call.Self<UIEventHandle>().Invoke(call); })
      /// @lua Engine.UIEvent.listenerCount: integer (R)
      .Property("listenerCount", &UIEventHandle::ListenerCount)
      .Register();
}

}  // namespace engine
