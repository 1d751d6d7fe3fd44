// The engine's math value types in Lua: Vector2, Vector3, Vector4, Color,
// Rect and Quaternion.
//
// A value crosses as a full userdata holding a copy of the C++ struct, with
// the metatable its binding (value_binding.h) published for the type. So a
// value read from the host is a copy: `local p = t.localPosition; p.x = 1`
// changes p only, and `t.localPosition = p` writes it back. Within Lua a
// value is shared like a table (`local b = a; b.x = 1` changes a too).
//
// A parameter of one of these types takes
// - a value of the type itself;
// - a value of a related type: the vectors convert among themselves
//   (missing components are 0, extra ones are dropped), Vector4 and Color
//   convert into each other (x y z w = r g b a);
// - a table with the type's component names ({x = 1, y = 2}) or its
//   components in order ({1, 2}). Every component must be given and be a
//   number, except a colour's alpha and a quaternion's w, which are 1 when
//   left out. A table that misses one is "Engine.Vector2 expected, got table
//   (component 'y' is missing)".
// Anything else is "Engine.Vector2 expected, got string".
//
// A type that has no binding in the state is pushed as a plain table of its
// components, so host functions returning one still give scripts the values.
#pragma once

#include <array>
#include <cstddef>
#include <lua.hpp>
#include <type_traits>

#include "engine/lua/convert.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine::lua {

enum class ValueKind { Vector2, Vector3, Vector4, Color, Rect, Quaternion };

// What the bridge knows of each value type: its Lua name, component names
// (in order) and the values of the last components that a table may leave
// out (`defaults`; a table must give all the others).
template <class T>
struct ValueTraits;

template <>
struct ValueTraits<Vector2> {
  static constexpr ValueKind kind = ValueKind::Vector2;
  static constexpr const char* name = "Engine.Vector2";
  static constexpr const char* components[] = {"x", "y"};
  static constexpr std::array<float, 0> defaults{};
};
template <>
struct ValueTraits<Vector3> {
  static constexpr ValueKind kind = ValueKind::Vector3;
  static constexpr const char* name = "Engine.Vector3";
  static constexpr const char* components[] = {"x", "y", "z"};
  static constexpr std::array<float, 0> defaults{};
};
template <>
struct ValueTraits<Vector4> {
  static constexpr ValueKind kind = ValueKind::Vector4;
  static constexpr const char* name = "Engine.Vector4";
  static constexpr const char* components[] = {"x", "y", "z", "w"};
  static constexpr std::array<float, 0> defaults{};
};
template <>
struct ValueTraits<Color> {
  static constexpr ValueKind kind = ValueKind::Color;
  static constexpr const char* name = "Engine.Color";
  static constexpr const char* components[] = {"r", "g", "b", "a"};
  static constexpr std::array<float, 1> defaults{1};  // a
};
template <>
struct ValueTraits<Rect> {
  static constexpr ValueKind kind = ValueKind::Rect;
  static constexpr const char* name = "Engine.Rect";
  static constexpr const char* components[] = {"x", "y", "width", "height"};
  static constexpr std::array<float, 0> defaults{};
};
template <>
struct ValueTraits<Quaternion> {
  static constexpr ValueKind kind = ValueKind::Quaternion;
  static constexpr const char* name = "Engine.Quaternion";
  static constexpr const char* components[] = {"x", "y", "z", "w"};
  static constexpr std::array<float, 1> defaults{1};  // w
};

template <class T>
concept LuaValueType = requires {
  ValueTraits<T>::kind;
};

namespace detail {

// Every value type is a plain struct of its float components, in order.
template <class T>
constexpr std::size_t ComponentCount() {
  return std::size(ValueTraits<T>::components);
}

// Registry key (lua_rawgetp) of the type's instance metatable.
const void* ValueMetatableKey(ValueKind kind) noexcept;
// Why a table that gives components is no value of a kind: its first
// component that is no number, or else the first one it misses.
struct BadComponent {
  const char* name = nullptr;  // null: nothing to tell beyond the kind
  bool missing = false;
};

// The components of the value at `index` converted to `kind` (count
// floats), per the rules above. False when the value is of no acceptable
// kind; for a table that gives a component but still is no value, *bad
// says which component is at fault.
bool ReadValue(lua_State* L, int index, ValueKind kind, float* out, BadComponent* bad = nullptr) noexcept;
// The userdata at `index` when it is a value of exactly `kind`.
void* ToValueData(lua_State* L, int index, ValueKind kind) noexcept;
// Pushes a value of `kind` from its components.
void PushValue(lua_State* L, ValueKind kind, const float* components);
[[noreturn]] void ThrowValueTypeError(lua_State* L, int index, ValueKind kind, const BadComponent& bad = {});

template <class T>
const float* Components(const T& value) {
  static_assert(std::is_standard_layout_v<T> && sizeof(T) == ComponentCount<T>() * sizeof(float));
  return reinterpret_cast<const float*>(&value);
}
template <class T>
float* Components(T& value) {
  return const_cast<float*>(Components(static_cast<const T&>(value)));
}

}  // namespace detail

template <LuaValueType T>
struct Convert<T, void> {
  static ParamType Param() { return detail::Named(ValueTraits<T>::name); }
  static bool Fits(lua_State* L, int i, const ParamType&) {
    float scratch[detail::ComponentCount<T>()];
    return detail::ReadValue(L, i, ValueTraits<T>::kind, scratch);
  }
  static T Get(lua_State* L, int i, const ParamType&) {
    T value;
    detail::BadComponent bad;
    if (!detail::ReadValue(L, i, ValueTraits<T>::kind, detail::Components(value), &bad)) [[unlikely]]
      detail::ThrowValueTypeError(L, i, ValueTraits<T>::kind, bad);
    return value;
  }
  static void Push(lua_State* L, const T& v) { detail::PushValue(L, ValueTraits<T>::kind, detail::Components(v)); }
};

// The value a method was called on, in place: a method taking its self as
// ValueSelf<T> changes the script's value (`v:Normalize()`). Only a value of
// exactly T fits.
template <LuaValueType T>
struct ValueSelf {
  T* value;
};

template <LuaValueType T>
struct Convert<ValueSelf<T>> {
  static ParamType Param() { return detail::Named(ValueTraits<T>::name); }
  static bool Fits(lua_State* L, int i, const ParamType&) {
    return detail::ToValueData(L, i, ValueTraits<T>::kind) != nullptr;
  }
  static ValueSelf<T> Get(lua_State* L, int i, const ParamType&) {
    void* data = detail::ToValueData(L, i, ValueTraits<T>::kind);
    if (!data) [[unlikely]]
      detail::ThrowValueTypeError(L, i, ValueTraits<T>::kind);
    return {static_cast<T*>(data)};
  }
};

}  // namespace engine::lua
