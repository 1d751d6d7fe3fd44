// Framework::Event::EventListener<Type>: the event bus, a keyed
// publish-subscribe registry. Listeners (EventCallback, 0 to 4 arguments)
// are filed under a key; raising an event calls every listener filed under
// its key with the arguments given. One shared instance per key type, a
// plain singleton; EventListener<> has text keys. The buses of all key types
// are one EventListener to scripts: only the first one made writes the
// singleton log line.
//
//   auto& bus = Framework::Event::EventListener<>::instance();
//   bus.AddEvent("hit", EventCallback::Function(&OnHit));
//   bus.OnEvent("hit", 12);
//
// A key's list is made, empty, the first time any operation names the key,
// and stays (empty or not) until Clear(): count also counts keys that were
// only asked about.
//
// Raising (OnEvent) walks the key's list from the newest listener to the
// oldest, by position. A listener added meanwhile is not called by that
// dispatch; one that removes itself does not disturb it. An empty entry is
// removed as it is met. The dispatch stops with
//   - InvalidCastError at a listener of another signature than the raise's
//     (different arity or argument types), and
//   - std::out_of_range when its position is gone (listeners were removed
//     during the dispatch);
// an error of a listener propagates likewise, and the older listeners are
// not called.
//
// Main thread only.
#pragma once

#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "core/singleton.h"
#include "events/event_callback.h"

namespace Framework::Event {

// A listener reached by a raise of another signature.
class InvalidCastError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {
// The key as messages show it: 'text', a number, or "(key)".
template <class Type>
std::string DescribeKey(const Type& key) {
  if constexpr (std::is_convertible_v<const Type&, std::string_view>) {
    return "'" + std::string(std::string_view(key)) + "'";
  } else if constexpr (std::is_arithmetic_v<Type>) {
    std::ostringstream text;
    text << key;
    return text.str();
  } else {
    return "(key)";
  }
}

// Set once the first bus of any key type has been made.
inline std::atomic<bool> g_busMade{false};
}  // namespace detail

template <class Type = std::string>
class EventListener : public Framework::Singleton::Singleton<EventListener<Type>> {
 public:
  static constexpr std::string_view g_typeName = "EventListener";
  using List = std::vector<EventCallback>;

  // Logs the instantiation for the first bus only.
  void Create() override {
    if (!detail::g_busMade.exchange(true)) Framework::Singleton::Singleton<EventListener<Type>>::Create();
  }

  // The listeners under the key, newest last (a copy).
  List GetEventList(const Type& key) { return *ListOf(key); }

  // Appends the listener unless an equal one is already under the key.
  void AddEvent(const Type& key, EventCallback action) {
    List& list = *ListOf(key);
    if (Find(list, action) == list.size()) list.push_back(std::move(action));
  }
  template <class... A>
  void AddEvent(const Type& key, void (*fn)(A...)) {
    AddEvent(key, EventCallback::Function(fn));
  }

  // Removes the first equal listener; whether there was one.
  bool RemoveEvent(const Type& key, const EventCallback& action) {
    List& list = *ListOf(key);
    const std::size_t at = Find(list, action);
    if (at == list.size()) return false;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
  }
  template <class... A>
  bool RemoveEvent(const Type& key, void (*fn)(A...)) {
    return RemoveEvent(key, EventCallback::Function(fn));
  }

  bool Contains(const Type& key, const EventCallback& action) {
    const List& list = *ListOf(key);
    return Find(list, action) < list.size();
  }

  // Calls the key's listeners, newest first, with the arguments.
  template <class... A>
  void OnEvent(const Type& key, const A&... args) {
    static_assert(sizeof...(A) <= 4, "an event carries at most 4 arguments");
    using Typed = EventCallback::TypedTarget<std::decay_t<A>...>;
    Dispatch(
        key, typeid(void(std::decay_t<A>...)), [] { return EventCallback::DescribeArity(sizeof...(A)); },
        [&](const EventCallback::Target& target) { static_cast<const Typed&>(target).Invoke(args...); });
  }

  // Dispatch for callers that bring their own signature (the script
  // bindings): `invoke` is called with each listener whose Signature() is
  // `signature`; `describe()` says what the raise carries, for messages.
  template <class Describe, class Invoke>
  void Dispatch(const Type& key, const std::type_info& signature, Describe&& describe, Invoke&& invoke) {
    // Held for the whole walk: Clear() may drop the key's list meanwhile.
    const std::shared_ptr<List> list = ListOf(key);  // a copy
    for (std::size_t i = list->size(); i-- > 0;) {
      if (i >= list->size()) {
        throw std::out_of_range("OnEvent " + detail::DescribeKey(key) + ": listener position " + std::to_string(i) +
                                " is gone (listeners were removed during the dispatch)");
      }
      // A copy: the listener may remove itself while it runs.
      const std::shared_ptr<const EventCallback::Target> target = (*list)[i].SharedTarget();
      if (!target) {
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      if (target->Signature() != signature) {
        throw InvalidCastError("OnEvent " + detail::DescribeKey(key) + " raised with " + describe() +
                               " reached a listener of another signature (" + target->Describe() + ") at position " +
                               std::to_string(i));
      }
      invoke(*target);
    }
  }

  // Number of keys.
  std::size_t count() const noexcept { return m_dic.size(); }
  std::size_t Count() const noexcept { return m_dic.size(); }
  // Number of listeners under the key.
  std::size_t Count(const Type& key) { return ListOf(key)->size(); }

  // Empties the key's list; the key stays.
  void Clear(const Type& key) { ListOf(key)->clear(); }
  // Removes every key and its list.
  void Clear() { m_dic.clear(); }

 private:
  const std::shared_ptr<List>& ListOf(const Type& key) {
    auto [it, added] = m_dic.try_emplace(key);
    if (added) it->second = std::make_shared<List>();
    return it->second;
  }
  static std::size_t Find(const List& list, const EventCallback& action) {
    std::size_t i = 0;
    while (i < list.size() && !(list[i] == action)) ++i;
    return i;
  }

  std::map<Type, std::shared_ptr<List>> m_dic;
};

}  // namespace Framework::Event
