// Framework::Event::EventCallback: a listener of the event bus, a callable
// with 0 to 4 arguments kept without its type, together with the identity by
// which the bus compares listeners (the same function bound to the same
// object is the same listener).
//
//   void OnHit(int damage);
//   EventCallback::Function(&OnHit);               // a free function
//   EventCallback::Method(&player, &Player::OnHit);  // a member function of an object
//
// Other callables (the script bindings' Lua functions) are Targets of their
// own. An empty callback is equal to every other empty one.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Framework::Event {

class EventCallback {
 public:
  // What the bus keeps of a listener.
  class Target {
   public:
    virtual ~Target() = default;
    // The signature it is called with, void(A...) of the decayed argument
    // types; the bus calls it only through the TypedTarget of that signature.
    virtual const std::type_info& Signature() const noexcept = 0;
    // The same listener (the other target has the same signature).
    virtual bool Equals(const Target& other) const noexcept = 0;
    // What it takes, for messages: "1 argument", "a script function's arguments".
    virtual std::string Describe() const = 0;
  };

  template <class... A>
  class TypedTarget : public Target {
   public:
    virtual void Invoke(const A&... args) const = 0;
    const std::type_info& Signature() const noexcept final { return typeid(void(A...)); }
    std::string Describe() const override { return DescribeArity(sizeof...(A)); }
  };

  EventCallback() noexcept = default;
  explicit EventCallback(std::shared_ptr<const Target> target) noexcept : m_target(std::move(target)) {}

  // A free function; a null pointer gives an empty callback.
  template <class... A>
  static EventCallback Function(void (*fn)(A...)) {
    if (!fn) return {};
    return EventCallback(std::make_shared<FunctionTarget<A...>>(fn));
  }
  // A member function bound to an object, which must outlive the listener's
  // stay on the bus; a null object gives an empty callback.
  template <class T, class... A>
  static EventCallback Method(T* object, void (T::*method)(A...)) {
    if (!object || !method) return {};
    return EventCallback(std::make_shared<MethodTarget<T, void (T::*)(A...), A...>>(object, method));
  }
  template <class T, class... A>
  static EventCallback Method(const T* object, void (T::*method)(A...) const) {
    if (!object || !method) return {};
    return EventCallback(std::make_shared<MethodTarget<const T, void (T::*)(A...) const, A...>>(object, method));
  }

  bool IsEmpty() const noexcept { return !m_target; }
  const Target* GetTarget() const noexcept { return m_target.get(); }
  const std::shared_ptr<const Target>& SharedTarget() const noexcept { return m_target; }

  friend bool operator==(const EventCallback& a, const EventCallback& b) noexcept {
    if (!a.m_target || !b.m_target) return !a.m_target && !b.m_target;
    return a.m_target == b.m_target ||
           (a.m_target->Signature() == b.m_target->Signature() && a.m_target->Equals(*b.m_target));
  }

  // "no argument", "1 argument", "3 arguments"
  static std::string DescribeArity(std::size_t count);

 private:
  template <class... A>
  class FunctionTarget final : public TypedTarget<std::remove_cvref_t<A>...> {
   public:
    explicit FunctionTarget(void (*fn)(A...)) noexcept : m_fn(fn) {}
    void Invoke(const std::remove_cvref_t<A>&... args) const override { m_fn(args...); }
    bool Equals(const Target& other) const noexcept override {
      const auto* same = dynamic_cast<const FunctionTarget*>(&other);
      return same && same->m_fn == m_fn;
    }

   private:
    void (*m_fn)(A...);
  };

  template <class T, class M, class... A>
  class MethodTarget final : public TypedTarget<std::remove_cvref_t<A>...> {
   public:
    MethodTarget(T* object, M method) noexcept : m_object(object), m_method(method) {}
    void Invoke(const std::remove_cvref_t<A>&... args) const override { (m_object->*m_method)(args...); }
    bool Equals(const Target& other) const noexcept override {
      const auto* same = dynamic_cast<const MethodTarget*>(&other);
      return same && same->m_object == m_object && same->m_method == m_method;
    }

   private:
    T* m_object;
    M m_method;
  };

  std::shared_ptr<const Target> m_target;
};

}  // namespace Framework::Event
