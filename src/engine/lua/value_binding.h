// Binding a math value type (value_types.h) to Lua.
//
//   ValueBinding<Vector2>(state)
//       .Constructor([](std::optional<float> x, std::optional<float> y) { ... })
//       .Property("magnitude", &Vector2::Magnitude)
//       .Property("xMin", &Rect::XMin, &Rect::SetXMin)
//       .Method("Normalize", &Vector2::Normalize)
//       .StaticMethod("Dot", &Vector2::Dot)
//       .StaticProperty("zero", [] { return Vector2::Zero(); })
//       .Metamethod("__add", [](const Vector2& a, const Vector2& b) { return a + b; })
//       .Register();
//
// What scripts get:
// - A class table at the type's name (Engine.Vector2) with the static
//   methods, the methods (so that Engine.Vector2.Normalize(v) works too) and
//   the static properties (each read gives a new value). Calling the class
//   table, Engine.Vector2(1, 2), is its "New", the constructor.
// - Values whose components (x, y, ...) and properties read and write in
//   place, whose methods are called as v:Normalize() and change v when they
//   take their self as T& (a const T& self leaves it alone), and whose
//   metatable has the metamethods bound. Reading an unknown member gives nil;
//   writing one, or a read-only property, is an error. Every value also
//   gets __tostring (the type's ToString), __eq (the type's operator==,
//   false for values of different types) and __name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/lua/class_binding.h"
#include "engine/lua/value_types.h"

namespace engine::lua {

class LuaState;

namespace detail {

// A member of a value type read or written on the components in place.
struct ValueProperty {
  std::function<void(lua_State* L, const void* value)> get;       // pushes the member
  std::function<void(lua_State* L, void* value, int index)> set;  // reads the stack value at index
};

struct ValueRecord;

// The type-independent part of ValueBinding: the instance metatable.
class ValueBuilder {
 public:
  ValueBuilder(LuaState& state, std::string name, ValueKind kind);
  ~ValueBuilder();
  ValueBuilder(const ValueBuilder&) = delete;
  ValueBuilder& operator=(const ValueBuilder&) = delete;

  // Throws std::logic_error for a name given twice.
  void AddProperty(std::string name, ValueProperty property);
  void AddMetamethod(std::string event, RawBody body);
  // Publishes the metatable (the class table must be registered already)
  // and makes the class table callable as its "New".
  void Register();

 private:
  LuaState& m_state;
  std::unique_ptr<ValueRecord> m_record;
};

// A method of a value type as a function taking its self first: a member
// function pointer of T, or a callable whose first parameter is T& or const T&.
template <class T, class F, class R, class... A>
auto ValueMethodWith(F fn, std::type_identity<R>, std::tuple<A...>*) {
  return [fn](ValueSelf<T> self, A... args) -> R { return std::invoke(fn, *self.value, std::forward<A>(args)...); };
}
template <class T, class F>
auto ValueMethod(F fn) {
  using S = Signature<F>;
  if constexpr (std::is_member_function_pointer_v<F>) {
    return ValueMethodWith<T>(fn, std::type_identity<typename S::Result>{}, static_cast<typename S::Args*>(nullptr));
  } else {
    using SelfArg = std::tuple_element_t<0, typename S::Args>;
    static_assert(std::is_lvalue_reference_v<SelfArg> && std::is_same_v<std::remove_cvref_t<SelfArg>, T>,
                  "the first parameter of a value method takes the value (T& or const T&)");
    return ValueMethodWith<T>(fn, std::type_identity<typename S::Result>{},
                              static_cast<typename Tail<typename S::Args>::Type*>(nullptr));
  }
}

}  // namespace detail

template <LuaValueType T>
class ValueBinding {
 public:
  explicit ValueBinding(LuaState& state)
      : m_class(state, ValueTraits<T>::name), m_builder(state, ValueTraits<T>::name, ValueTraits<T>::kind) {
    for (std::size_t i = 0; i < detail::ComponentCount<T>(); ++i) Component(ValueTraits<T>::components[i], i);
    Metamethod("__tostring", [](const T& v) { return v.ToString(); });
    Metamethod("__eq", [](CallContext& context) {
      const T* a = static_cast<const T*>(detail::ToValueData(context.L(), 1, ValueTraits<T>::kind));
      const T* b = static_cast<const T*>(detail::ToValueData(context.L(), 2, ValueTraits<T>::kind));
      return context.Return(a && b && *a == *b);
    });
  }

  // Bound several times, the constructors are overloads.
  template <class F>
  ValueBinding& Constructor(F fn) {
    m_class.StaticMethod("New", fn);
    return *this;
  }
  template <class F>
  ValueBinding& Method(std::string name, F fn) {
    m_class.StaticMethod(std::move(name), detail::ValueMethod<T>(fn));
    return *this;
  }
  template <class F>
  ValueBinding& StaticMethod(std::string name, F fn) {
    m_class.StaticMethod(std::move(name), fn);
    return *this;
  }
  template <class G>
  ValueBinding& StaticProperty(std::string name, G getter) {
    m_class.StaticProperty(std::move(name), getter);
    return *this;
  }

  // Getter: `R (T::*)() const` or `R(const T&)`; setter `void (T::*)(V)` or `void(T&, V)`.
  template <class G>
  ValueBinding& Property(std::string name, G getter) {
    m_builder.AddProperty(std::move(name), {Getter(getter), {}});
    return *this;
  }
  template <class G, class S>
  ValueBinding& Property(std::string name, G getter, S setter) {
    using V = detail::SetterValue<S>;
    m_builder.AddProperty(std::move(name),
                          {Getter(getter), [setter, param = Convert<V>::Param()](lua_State* L, void* value, int index) {
                             std::invoke(setter, *static_cast<T*>(value), Convert<V>::Get(L, index, param));
                           }});
    return *this;
  }

  // A metamethod ("__add", "__mul", ...): a raw body, or a typed callable
  // taking the operands.
  ValueBinding& Metamethod(std::string event, RawBody body) {
    m_builder.AddMetamethod(std::move(event), std::move(body));
    return *this;
  }
  template <class F>
  requires(!std::is_convertible_v<F, RawBody>) ValueBinding& Metamethod(std::string event, F fn) {
    detail::Overload overload = detail::StaticOverload(fn);
    m_builder.AddMetamethod(std::move(event), [overload = std::move(overload)](CallContext& context) {
      CallContext typed(context.L(), context.First(), nullptr, &overload.params);
      return overload.invoke(typed);
    });
    return *this;
  }

  void Register() {
    m_class.Register();
    m_builder.Register();
  }

 private:
  template <class G>
  static auto Getter(G getter) {
    return
        [getter](lua_State* L, const void* value) { lua::Push(L, std::invoke(getter, *static_cast<const T*>(value))); };
  }
  void Component(const char* name, std::size_t index) {
    m_builder.AddProperty(
        name,
        {[index](lua_State* L, const void* value) { lua_pushnumber(L, static_cast<const float*>(value)[index]); },
         [index](lua_State* L, void* value, int at) { static_cast<float*>(value)[index] = Check<float>(L, at); }});
  }

  ClassBinding<T> m_class;
  detail::ValueBuilder m_builder;
};

}  // namespace engine::lua
