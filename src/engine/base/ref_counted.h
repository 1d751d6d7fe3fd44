// Intrusive reference counting for everything the engine hands out.
//
// The rule of the engine: an object lives in memory as long as any Ref holds
// it, but whether it *exists* for the game is decided by its destroyed flag.
// Destroying an object sets the flag and lets the owner drop its reference;
// every Ref that is still around sees the object as absent (Ref::Get returns
// nullptr, operator bool is false) and never dangles.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

class RefCounted {
 public:
  RefCounted() = default;
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;
  virtual ~RefCounted() = default;

  void Retain() const noexcept { ++m_refs; }
  void Release() const noexcept {
    if (--m_refs == 0) delete this;
  }
  int RefCount() const noexcept { return m_refs; }

  // False once the object was destroyed. Plain reference-counted values
  // (records, configs) are never destroyed and always report true.
  bool IsAlive() const noexcept { return !m_destroyed; }

  // Name used in error messages about this value ("Use of destroyed X").
  virtual std::string DebugName() const { return {}; }

 protected:
  void MarkDestroyed() noexcept { m_destroyed = true; }

 private:
  mutable int m_refs = 0;
  bool m_destroyed = false;
};

// Raised when code goes through a Ref whose object was destroyed.
class DestroyedObjectError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

template <class T>
class Ref {
 public:
  Ref() noexcept = default;
  Ref(std::nullptr_t) noexcept {}
  explicit Ref(T* p) noexcept : m_p(p) {
    if (m_p) m_p->Retain();
  }
  Ref(const Ref& o) noexcept : Ref(o.m_p) {}
  Ref(Ref&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) noexcept : Ref(static_cast<T*>(o.Raw())) {}
  ~Ref() {
    if (m_p) m_p->Release();
  }
  Ref& operator=(Ref o) noexcept {
    std::swap(m_p, o.m_p);
    return *this;
  }

  // The object, or nullptr when there is none or it was destroyed.
  T* Get() const noexcept { return IsAlive() ? m_p : nullptr; }
  // The object even when destroyed (for names in messages, identity checks).
  T* Raw() const noexcept { return m_p; }
  bool IsAlive() const noexcept { return m_p && m_p->IsAlive(); }
  explicit operator bool() const noexcept { return IsAlive(); }

  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }

  void Reset() noexcept { *this = Ref(); }

  template <class U>
  Ref<U> Cast() const noexcept {
    return Ref<U>(dynamic_cast<U*>(m_p));
  }

  friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.m_p == b.m_p; }
  friend bool operator==(const Ref& a, const T* b) noexcept { return a.m_p == b; }

 private:
  T& Checked() const {
    if (!m_p) throw DestroyedObjectError("Use of a null reference");
    if (!m_p->IsAlive()) throw DestroyedObjectError("Use of destroyed " + m_p->DebugName());
    return *m_p;
  }
  T* m_p = nullptr;
};

template <class T, class... Args>
Ref<T> MakeRef(Args&&... args) {
  return Ref<T>(new T(std::forward<Args>(args)...));
}

// Null-or-destroyed test that reads the same for raw pointers and Refs.
template <class T>
bool IsAlive(const Ref<T>& r) noexcept {
  return r.IsAlive();
}
inline bool IsAlive(const RefCounted* p) noexcept { return p && p->IsAlive(); }

}  // namespace engine
