// CallbackList<Args...>: the callbacks of one gesture event, called in the
// order they were added.
//
//   CallbackList<engine::Vector2> onBegin;
//   auto id = onBegin.Add([](engine::Vector2 pos) { ... });
//   onBegin.Invoke(pos);
//   onBegin.Remove(id);
//
// Invoke calls the callbacks present when it begins: one added meanwhile
// waits for the next Invoke, one removed meanwhile is skipped if its turn
// has not come. An exception thrown by a callback ends the call and reaches
// the caller of Invoke; the list stays usable. Invoking allocates nothing,
// since gestures are raised every frame a finger moves.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace input {

template <class... Args>
class CallbackList {
 public:
  using Callback = std::function<void(Args...)>;
  // Names one added callback, for Remove; never 0.
  using Id = std::size_t;

  CallbackList() = default;
  CallbackList(const CallbackList&) = delete;
  CallbackList& operator=(const CallbackList&) = delete;

  // An empty callback is not added (0 is returned).
  Id Add(Callback callback) {
    if (!callback) return 0;
    m_entries.push_back(std::make_unique<Entry>(Entry{++m_lastId, std::move(callback), true}));
    return m_lastId;
  }

  // False for an id that is not in the list.
  bool Remove(Id id) {
    for (const auto& e : m_entries) {
      if (e->live && e->id == id) {
        e->live = false;
        Sweep();
        return true;
      }
    }
    return false;
  }

  void Clear() {
    for (const auto& e : m_entries) e->live = false;
    Sweep();
  }

  std::size_t Count() const noexcept {
    std::size_t n = 0;
    for (const auto& e : m_entries) n += e->live ? 1 : 0;
    return n;
  }
  bool Empty() const noexcept { return Count() == 0; }

  void Invoke(Args... args) {
    if (m_entries.empty()) return;
    Dispatching guard(*this);
    // Entries are held by pointer, so one added by a callback (which may
    // move the list) leaves the running one where it is; removed ones stay
    // until no Invoke runs.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
      Entry& e = *m_entries[i];
      if (e.live) e.call(args...);
    }
  }

 private:
  struct Entry {
    Id id = 0;
    Callback call;
    bool live = true;
  };

  void Sweep() {
    if (m_depth == 0) std::erase_if(m_entries, [](const std::unique_ptr<Entry>& e) { return !e->live; });
  }

  struct Dispatching {
    explicit Dispatching(CallbackList& owner) : list(owner) { ++list.m_depth; }
    ~Dispatching() {
      --list.m_depth;
      list.Sweep();
    }
    Dispatching(const Dispatching&) = delete;
    Dispatching& operator=(const Dispatching&) = delete;
    CallbackList& list;
  };

  std::vector<std::unique_ptr<Entry>> m_entries;
  Id m_lastId = 0;
  int m_depth = 0;
};

}  // namespace input
