// An event of the UI widgets (a button's click, a toggle's value change, a
// sprite arriving): listeners with the event's arguments, called in the order
// in which they were added.
//
// Invoke calls the listeners that were there when it started: a listener added
// during a call waits for the next one, and a listener removed during a call
// is not called if its turn has not come yet. An exception thrown by a
// listener ends the call and reaches the caller of Invoke.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;
  // Names one added listener, for RemoveListener; never 0.
  using ListenerId = std::size_t;

  UIEvent() = default;
  UIEvent(const UIEvent&) = delete;
  UIEvent& operator=(const UIEvent&) = delete;

  ListenerId AddListener(Listener listener) {
    auto slot = std::make_shared<Slot>(Slot{++m_lastId, std::move(listener), true});
    m_slots.push_back(slot);
    return slot->id;
  }

  // Removes one listener; an unknown id is ignored.
  void RemoveListener(ListenerId id) {
    for (auto it = m_slots.begin(); it != m_slots.end(); ++it) {
      if ((*it)->id == id) {
        (*it)->live = false;
        m_slots.erase(it);
        return;
      }
    }
  }

  void RemoveAllListeners() {
    for (auto& slot : m_slots) slot->live = false;
    m_slots.clear();
  }

  std::size_t ListenerCount() const noexcept { return m_slots.size(); }

  // The ids of the listeners in call order.
  std::vector<ListenerId> ListenerIds() const {
    std::vector<ListenerId> ids;
    ids.reserve(m_slots.size());
    for (const auto& slot : m_slots) ids.push_back(slot->id);
    return ids;
  }

  void Invoke(Args... args) const {
    const auto slots = m_slots;  // the listeners present now
    for (const auto& slot : slots) {
      if (slot->live && slot->call) slot->call(args...);
    }
  }

 private:
  struct Slot {
    ListenerId id;
    Listener call;
    bool live;
  };
  std::vector<std::shared_ptr<Slot>> m_slots;
  ListenerId m_lastId = 0;
};

}  // namespace engine
