// Serialized fields: one name, one expected type, one way to read and one way
// to write. A class lists its fields once (see type_info.h); the same list
// serves instantiation's copy and the template loader.
//
// Conversions between C++ field types and Value live in ValueTraits<T>:
//   bool; integers (from an int, or a double with an integral value, range
//   checked); float and double (from a double or an int); std::string (null
//   reads as ""); enumerations (stored as int; a string member name is
//   accepted when the enum has names, see EnumInfo); the math values
//   (Vector2 ... Rect, each only from itself); Ref<T> (null or a
//   reference to an object that is a T, or one that T::FromAsset turns into
//   a T); std::vector<T> (a list); Value
//   itself; records (see type_info.h).
// A conversion that does not fit throws ValueError; a field's setter turns it
// into a FieldError naming the field, its class and the expected type.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/value.h"

namespace engine {

// A value did not fit the C++ type it was converted to.
class ValueError : public std::invalid_argument {
 public:
  ValueError(std::string expected, const Value& got);
  ValueError(std::string expected, std::string detail);
  const std::string& Expected() const noexcept { return m_expected; }

 private:
  std::string m_expected;
};

// Writing or reading a serialized field failed: unknown field, or a value of
// the wrong type. The message names the class, the field and what it expects.
class FieldError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Names of an enumeration's members, e.g. {"Framework.UI.UILayer",
// {{"Background", 0}, {"Default", 1}, ...}}. An enum gets names by a function
// found by argument-dependent lookup in the enum's namespace:
//   const engine::EnumInfo& EnumInfoOf(UILayer);
struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, std::int64_t>> members;

  // The value of a member name, false when there is none.
  bool Lookup(std::string_view member, std::int64_t& out) const;
};

template <class T>
struct ValueTraits;  // specialised below and in type_info.h

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { EnumInfoOf(e) } -> std::convertible_to<const EnumInfo&>;
};

template <>
struct ValueTraits<Value> {
  static std::string TypeName() { return "value"; }
  static Value ToValue(const Value& v) { return v; }
  static Value FromValue(const Value& v) { return v; }
};

template <>
struct ValueTraits<bool> {
  static std::string TypeName() { return "bool"; }
  static Value ToValue(bool b) { return Value(b); }
  static bool FromValue(const Value& v) {
    if (const bool* b = v.AsBool()) return *b;
    throw ValueError(TypeName(), v);
  }
};

// Reads an integer from an int or from a double with an integral value.
std::int64_t IntFromValue(const Value& v, const std::string& expected);
double DoubleFromValue(const Value& v, const std::string& expected);

template <class T>
requires(std::integral<T> && !std::same_as<T, bool>) struct ValueTraits<T> {
  static std::string TypeName() { return std::is_same_v<T, std::int64_t> ? "int64" : "int"; }
  static Value ToValue(T i) { return Value(static_cast<std::int64_t>(i)); }
  static T FromValue(const Value& v) {
    std::int64_t i = IntFromValue(v, TypeName());
    if constexpr (!std::is_same_v<T, std::int64_t>) {
      if (!std::in_range<T>(i)) throw ValueError(TypeName(), "got int " + std::to_string(i) + ", out of range");
    }
    return static_cast<T>(i);
  }
};

template <std::floating_point T>
struct ValueTraits<T> {
  static std::string TypeName() { return std::is_same_v<T, float> ? "float" : "double"; }
  static Value ToValue(T d) { return Value(static_cast<double>(d)); }
  static T FromValue(const Value& v) {
    double d = DoubleFromValue(v, TypeName());
    if constexpr (std::is_same_v<T, float>) {
      // Converting a finite double beyond a float's range is undefined.
      if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
        throw ValueError(TypeName(), "got " + std::to_string(d) + ", out of the range of a float");
    }
    return static_cast<T>(d);
  }
};

template <>
struct ValueTraits<std::string> {
  static std::string TypeName() { return "string"; }
  static Value ToValue(const std::string& s) { return Value(s); }
  static std::string FromValue(const Value& v) {
    if (const std::string* s = v.AsString()) return *s;
    if (v.IsNull()) return {};
    throw ValueError(TypeName(), v);
  }
};

// Reads an enum value: any int, or a member name when names are given.
std::int64_t EnumFromValue(const Value& v, const EnumInfo* info, const std::string& expected);

template <class E>
requires std::is_enum_v<E>
struct ValueTraits<E> {
  static const EnumInfo* Info() {
    if constexpr (NamedEnum<E>)
      return &EnumInfoOf(E{});
    else
      return nullptr;
  }
  static std::string TypeName() {
    const EnumInfo* info = Info();
    return info ? info->name + " (a number or a member name)" : "enumeration number";
  }
  static Value ToValue(E e) { return Value(static_cast<std::int64_t>(e)); }
  static E FromValue(const Value& v) { return static_cast<E>(EnumFromValue(v, Info(), TypeName())); }
};

// Name of a class for messages about references ("reference to Transform"):
// the short type name of a component class, the class-wide `g_kindName` of
// other engine classes (SceneObject: "GameObject").
template <class T>
std::string ReferenceTypeName() {
  if constexpr (requires { T::StaticType(); })
    return "reference to " + T::StaticType().ShortName();
  else if constexpr (requires { T::g_kindName; })
    return std::string("reference to ") + T::g_kindName;
  else
    return "object reference";
}

template <class T>
requires std::is_base_of_v<Object, T>
struct ValueTraits<Ref<T>> {
  static std::string TypeName() {
    if constexpr (std::is_same_v<T, Object>)
      return "object reference";
    else
      return ReferenceTypeName<T>();
  }
  static Value ToValue(const Ref<T>& r) { return r.Raw() ? Value(Ref<Object>(r)) : Value(); }
  static Ref<T> FromValue(const Value& v) {
    if (v.IsNull()) return {};
    if (const Ref<Object>* obj = v.AsObject()) {
      if (!obj->Raw()) return {};
      if (T* typed = dynamic_cast<T*>(obj->Raw())) return Ref<T>(typed);
      // A class may take other objects for itself: `static Ref<T>
      // FromAsset(const Ref<Object>&)` gives the T an object stands for, or
      // null (a sprite field takes a texture, see sprite.h).
      if constexpr (requires {
                      { T::FromAsset(*obj) } -> std::convertible_to<Ref<T>>;
                    }) {
        if (Ref<T> made = T::FromAsset(*obj)) return made;
      }
    }
    throw ValueError(TypeName(), v);
  }
};

// The math values convert only from themselves.
template <class T>
concept MathValue = std::same_as<T, Vector2> || std::same_as<T, Vector3> || std::same_as<T, Vector4> ||
    std::same_as<T, Quaternion> || std::same_as<T, Color> || std::same_as<T, Rect>;

template <MathValue T>
struct ValueTraits<T> {
  static std::string TypeName() { return ToString(Value(T{}).GetKind()); }
  static Value ToValue(const T& v) { return Value(v); }
  static T FromValue(const Value& v) {
    if (const T* typed = v.As<T>()) return *typed;
    throw ValueError(TypeName(), v);
  }
};

template <class T>
struct ValueTraits<std::vector<T>> {
  static std::string TypeName() { return "list of " + ValueTraits<T>::TypeName(); }
  static Value ToValue(const std::vector<T>& items) {
    ValueList list;
    list.reserve(items.size());
    for (const T& item : items) list.push_back(ValueTraits<T>::ToValue(item));
    return Value(std::move(list));
  }
  static std::vector<T> FromValue(const Value& v) {
    const ValueList* list = v.AsList();
    if (!list) throw ValueError(TypeName(), v);
    std::vector<T> items;
    items.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
      try {
        items.push_back(ValueTraits<T>::FromValue((*list)[i]));
      } catch (const ValueError& e) {
        throw ValueError(TypeName(), "item " + std::to_string(i) + ": " + e.what());
      }
    }
    return items;
  }
};

// One serialized field of a class. `get` and `set` take the object that holds
// the field (a component or a record) as void*; the class's TypeInfo knows
// the real type. `set` throws FieldError.
struct FieldInfo {
  std::string name;
  // What the field expects ("int", "list of string", "reference to
  // Transform"); a function, because a class may hold references to itself.
  std::string (*typeName)() = nullptr;
  // The members of an enumeration field that has names; nullptr otherwise.
  const EnumInfo* enumInfo = nullptr;
  std::function<Value(const void* obj)> get;
  std::function<void(void* obj, const Value& value)> set;
};

// Builds the message of a FieldError for a value that did not fit.
std::string FieldErrorText(std::string_view className, std::string_view field, const ValueError& e);

}  // namespace engine
