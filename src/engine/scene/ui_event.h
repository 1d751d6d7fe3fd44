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
    auto changed = m_slots ? std::make_shared<Slots>(*m_slots) : std::make_shared<Slots>();
    changed->push_back(slot);
    m_slots = std::move(changed);
    return slot->id;
  }

  // Removes one listener; an unknown id is ignored.
  void RemoveListener(ListenerId id) {
    if (!m_slots) return;
    for (std::size_t i = 0; i < m_slots->size(); ++i) {
      if ((*m_slots)[i]->id == id) {
        (*m_slots)[i]->live = false;
        auto changed = std::make_shared<Slots>(*m_slots);
        changed->erase(changed->begin() + static_cast<std::ptrdiff_t>(i));
        m_slots = std::move(changed);
        return;
      }
    }
  }

  void RemoveAllListeners() {
    if (!m_slots) return;
    for (const auto& slot : *m_slots) slot->live = false;
    m_slots.reset();
  }

  std::size_t ListenerCount() const noexcept { return m_slots ? m_slots->size() : 0; }

  // The ids of the listeners in call order.
  std::vector<ListenerId> ListenerIds() const {
    std::vector<ListenerId> ids;
    ids.reserve(ListenerCount());
    if (m_slots)
      for (const auto& slot : *m_slots) ids.push_back(slot->id);
    return ids;
  }

  void Invoke(Args... args) const {
    const std::shared_ptr<const Slots> slots = m_slots;  // the listeners present now
    if (!slots) return;
    for (const auto& slot : *slots) {
      if (slot->live && slot->call) slot->call(args...);
    }
  }

 private:
  struct Slot {
    ListenerId id;
    Listener call;
    bool live;
  };
  using Slots = std::vector<std::shared_ptr<Slot>>;
  // Copied on change, never in place, so that a call holds the listeners
  // it started with without copying them (null while there are none).
  std::shared_ptr<const Slots> m_slots;
  ListenerId m_lastId = 0;
};

}  // namespace engine
