// Storage that a per-frame or per-tap path keeps from one call to the next
// for its capacity, so that a call allocates nothing once the storage has
// grown to its work.
//
// A call takes the storage with a Lease, which hands it over empty and
// empties it again when the call ends (so it holds no reference past the
// call). One lease at a time: a call made while the storage is leased (from
// inside the first, through a callback) gets storage of its own. A copy of
// a Scratch starts empty. T needs clear().
#pragma once

namespace engine {

template <class T>
class Scratch {
 public:
  Scratch() = default;
  Scratch(const Scratch&) noexcept {}
  Scratch& operator=(const Scratch&) noexcept { return *this; }

  class Lease {
   public:
    explicit Lease(Scratch& scratch) noexcept : m_shared(scratch.m_leased ? nullptr : &scratch) {
      if (m_shared) m_shared->m_leased = true;
    }
    ~Lease() {
      if (!m_shared) return;
      m_shared->m_value.clear();
      m_shared->m_leased = false;
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    T& operator*() noexcept { return m_shared ? m_shared->m_value : m_own; }
    T* operator->() noexcept { return &**this; }

   private:
    Scratch* m_shared;
    T m_own;
  };

 private:
  T m_value;
  bool m_leased = false;
};

}  // namespace engine
