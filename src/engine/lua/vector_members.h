// The members every vector type (Vector2, Vector3, Vector4) has in Lua, those
// of the direction vectors (Vector2, Vector3), and the scalar product shared
// with Color.
#pragma once

#include "engine/lua/value_binding.h"

namespace engine::lua {

// __mul(a, b) of a value T and a number, in either order.
template <class T>
int MultiplyByScalar(CallContext& context) {
  if (lua_type(context.L(), context.First()) == LUA_TNUMBER)
    return context.Return(T(context.Arg<T>(2) * context.Arg<float>(1)));
  return context.Return(T(context.Arg<T>(1) * context.Arg<float>(2)));
}

template <class T>
void BindVectorMembers(ValueBinding<T>& binding) {
  binding.Property("magnitude", &T::Magnitude)
      .Property("sqrMagnitude", &T::SqrMagnitude)
      .Property("normalized", &T::Normalized)
      .Method("Normalize",
              [](T& v) {
                v.Normalize();
                return v;
              })
      .StaticMethod("Dot", &T::Dot)
      .StaticMethod("Distance", &T::Distance)
      .StaticMethod("Scale", &T::Scale)
      .StaticMethod("Lerp", &T::Lerp)
      .StaticMethod("LerpUnclamped", &T::LerpUnclamped)
      .StaticProperty("zero", [] { return T::Zero(); })
      .StaticProperty("one", [] { return T::One(); })
      .Metamethod("__add", [](const T& a, const T& b) { return T(a + b); })
      .Metamethod("__sub", [](const T& a, const T& b) { return T(a - b); })
      .Metamethod("__mul", &MultiplyByScalar<T>)
      .Metamethod("__div", [](const T& a, float s) { return T(a / s); })
      .Metamethod("__unm", [](const T& a) { return T(-a); });
}

// Angle, Min, Max, MoveTowards and the unit directions up, down, left, right.
template <class T>
void BindDirectionMembers(ValueBinding<T>& binding) {
  binding.StaticMethod("Angle", &T::Angle)
      .StaticMethod("Min", &T::Min)
      .StaticMethod("Max", &T::Max)
      .StaticMethod("MoveTowards", &T::MoveTowards)
      .StaticProperty("up", [] { return T::Up(); })
      .StaticProperty("down", [] { return T::Down(); })
      .StaticProperty("left", [] { return T::Left(); })
      .StaticProperty("right", [] { return T::Right(); });
}

}  // namespace engine::lua
