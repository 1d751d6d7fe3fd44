// Adapters from typed C++ callables to binding bodies (internal to
// src/engine/lua). Parameter and result types are read from the callable's
// signature; each parameter is read with Convert<T>::Get, the result pushed
// with Convert<R>::Push. Callables: function pointers, member function
// pointers, and lambdas or functors with one non-template operator().
#pragma once

#include <cassert>
#include <cstddef>
#include <functional>
#include <lua.hpp>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/lua/bound_function.h"
#include "engine/lua/call_context.h"
#include "engine/lua/convert.h"

namespace engine::lua::detail {

template <class F>
struct Signature : Signature<decltype(&F::operator())> {};
template <class R, class... A>
struct Signature<R (*)(A...)> {
  using Result = R;
  using Args = std::tuple<A...>;
};
template <class R, class... A>
struct Signature<R (*)(A...) noexcept> : Signature<R (*)(A...)> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...)> : Signature<R (*)(A...)> {
  using Class = C;
};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) const> : Signature<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) noexcept> : Signature<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) const noexcept> : Signature<R (C::*)(A...)> {};

template <class A>
using Key = std::remove_cvref_t<A>;

template <class Tuple>
struct Tail;
template <class First, class... Rest>
struct Tail<std::tuple<First, Rest...>> {
  using Type = std::tuple<Rest...>;
};

template <class... A>
bool FitsAll(lua_State* L, int first, const std::vector<ParamType>& params) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return (Convert<Key<A>>::Fits(L, first + static_cast<int>(I), params[I]) && ...);
  }
  (std::index_sequence_for<A...>{});
}

template <class... A>
constexpr bool RestIsLast() {
  constexpr bool rest[] = {std::is_same_v<Key<A>, VarArgs>..., false};
  for (std::size_t i = 0; i + 2 < sizeof(rest); ++i)
    if (rest[i]) return false;
  return true;
}

// Sets minArgs and maxArgs from the parameters.
void SetArity(Overload& overload);

// `call(context, args...)` runs the callable; its result R is pushed. Debug
// builds check that the body leaves exactly its results on the stack.
template <class R, class... A, class Call>
int CallWithArgs(CallContext& context, const std::vector<ParamType>& params, const Call& call) {
  lua_State* L = context.L();
  const int first = context.First();
#ifndef NDEBUG
  const int top = lua_gettop(L);
#endif
  const int results = [&]<std::size_t... I>(std::index_sequence<I...>)->int {
    if constexpr (std::is_void_v<R>) {
      call(context, Convert<Key<A>>::Get(L, first + static_cast<int>(I), params[I])...);
      return 0;
    } else {
      lua::Push(L, call(context, Convert<Key<A>>::Get(L, first + static_cast<int>(I), params[I])...));
      return 1;
    }
  }
  (std::index_sequence_for<A...>{});
  assert(lua_gettop(L) == top + results && "binding body left the Lua stack unbalanced");
  return results;
}

template <class R, class Args>
struct OverloadMaker;
template <class R, class... A>
struct OverloadMaker<R, std::tuple<A...>> {
  template <class Call>
  static Overload Make(Call call) {
    static_assert(RestIsLast<A...>(), "VarArgs must be the last parameter");
    Overload overload;
    overload.params = {Convert<Key<A>>::Param()...};
    SetArity(overload);
    overload.fits = &FitsAll<A...>;
    overload.invoke = [call = std::move(call)](CallContext& context) {
      return CallWithArgs<R, A...>(context, context.Params(), call);
    };
    return overload;
  }
};

template <class F>
Overload StaticOverload(F fn) {
  static_assert(!std::is_member_function_pointer_v<F>, "a static function cannot be a member function");
  using S = Signature<F>;
  return OverloadMaker<typename S::Result, typename S::Args>::Make(
      [fn](CallContext&, auto&&... args) -> decltype(auto) { return fn(std::forward<decltype(args)>(args)...); });
}

// A method of T: a member function pointer (of T or a base), or a callable
// whose first parameter is T& or const T& (or a base of T).
template <class T, class F>
Overload MethodOverload(F fn) {
  using S = Signature<F>;
  if constexpr (std::is_member_function_pointer_v<F>) {
    using C = typename S::Class;
    static_assert(std::is_base_of_v<C, T>, "member function of another class");
    return OverloadMaker<typename S::Result, typename S::Args>::Make(
        [fn](CallContext& context, auto&&... args) -> decltype(auto) {
          return (context.Self<C>().*fn)(std::forward<decltype(args)>(args)...);
        });
  } else {
    using SelfArg = std::tuple_element_t<0, typename S::Args>;
    using Self = std::remove_cvref_t<SelfArg>;
    static_assert(std::is_lvalue_reference_v<SelfArg> && std::is_base_of_v<Self, T>,
                  "the first parameter of a method takes the object (T&)");
    return OverloadMaker<typename S::Result, typename Tail<typename S::Args>::Type>::Make(
        [fn](CallContext& context, auto&&... args) -> decltype(auto) {
          return fn(context.Self<Self>(), std::forward<decltype(args)>(args)...);
        });
  }
}

// Property accessors. Instance: getter `R (T::*)() const` or `R(const T&)`,
// setter `void (T::*)(V)` or `void(T&, V)`. Static: getter `R()`, setter `void(V)`.
template <class G>
RawBody StaticGetter(G getter) {
  return [getter](CallContext& context) {
    lua::Push(context.L(), getter());
    return 1;
  };
}

template <class T, class G>
RawBody InstanceGetter(G getter) {
  return [getter](CallContext& context) {
    lua::Push(context.L(), std::invoke(getter, context.Self<T>()));
    return 1;
  };
}

template <class S>
using SetterValue =
    Key<std::tuple_element_t<std::tuple_size_v<typename Signature<S>::Args> - 1, typename Signature<S>::Args>>;

template <class S>
RawBody StaticSetter(S setter) {
  using V = SetterValue<S>;
  return [setter, param = Convert<V>::Param()](CallContext& context) {
    setter(Convert<V>::Get(context.L(), context.First(), param));
    return 0;
  };
}

template <class T, class S>
RawBody InstanceSetter(S setter) {
  using V = SetterValue<S>;
  return [setter, param = Convert<V>::Param()](CallContext& context) {
    std::invoke(setter, context.Self<T>(), Convert<V>::Get(context.L(), context.First(), param));
    return 0;
  };
}

}  // namespace engine::lua::detail
