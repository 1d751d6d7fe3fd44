// The value of a serialized field: what a component stores, what a template
// file holds and what instantiation copies.
//
// A Value is null, a bool, a 64-bit integer, a double, a UTF-8 string, a
// reference to an engine object (scene object, component or asset), a list
// of values, a record (an ordered map from field name to value, used for
// nested serializable records), or one of the math values Vector2, Vector3,
// Vector4, Quaternion, Color, Rect. Enumerations travel as integers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/object.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

class Value;
using ValueList = std::vector<Value>;

// Ordered name -> value map. Setting an existing name replaces its value in
// place; new names go to the end.
class ValueRecord {
 public:
  using Entry = std::pair<std::string, Value>;

  ValueRecord() = default;
  ValueRecord(std::initializer_list<Entry> entries);

  void Set(std::string name, Value value);
  // nullptr when the name is not there.
  const Value* Find(std::string_view name) const;
  Value* Find(std::string_view name);
  const std::vector<Entry>& Entries() const noexcept { return m_entries; }
  std::vector<Entry>& Entries() noexcept { return m_entries; }
  std::size_t Size() const noexcept;

  friend bool operator==(const ValueRecord& a, const ValueRecord& b);

 private:
  std::vector<Entry> m_entries;
};

class Value {
 public:
  // In the order of the alternatives of m_data.
  enum class Kind {
    Null,
    Bool,
    Int,
    Double,
    String,
    Object,
    List,
    Record,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Rect
  };

  Value() noexcept = default;
  Value(std::nullptr_t) noexcept {}
  Value(bool b) : m_data(b) {}
  Value(int i) : m_data(std::int64_t{i}) {}
  Value(std::int64_t i) : m_data(i) {}
  Value(double d) : m_data(d) {}
  Value(const char* s) : m_data(std::string(s)) {}
  Value(std::string s) : m_data(std::move(s)) {}
  Value(std::string_view s) : m_data(std::string(s)) {}
  Value(Ref<Object> obj) : m_data(std::move(obj)) {}
  template <class T, class = std::enable_if_t<std::is_convertible_v<T*, Object*>>>
  Value(const Ref<T>& obj) : m_data(Ref<Object>(obj)) {}
  Value(ValueList list) : m_data(std::move(list)) {}
  Value(ValueRecord record) : m_data(std::move(record)) {}
  Value(const engine::Vector2& v) : m_data(v) {}
  Value(const engine::Vector3& v) : m_data(v) {}
  Value(const engine::Vector4& v) : m_data(v) {}
  Value(const engine::Quaternion& q) : m_data(q) {}
  Value(const engine::Color& c) : m_data(c) {}
  Value(const engine::Rect& r) : m_data(r) {}

  Kind GetKind() const noexcept { return static_cast<Kind>(m_data.index()); }
  bool IsNull() const noexcept { return GetKind() == Kind::Null; }

  // Typed access; nullptr when the value is of another kind.
  const bool* AsBool() const noexcept { return std::get_if<bool>(&m_data); }
  const std::int64_t* AsInt() const noexcept { return std::get_if<std::int64_t>(&m_data); }
  const double* AsDouble() const noexcept { return std::get_if<double>(&m_data); }
  const std::string* AsString() const noexcept { return std::get_if<std::string>(&m_data); }
  const Ref<Object>* AsObject() const noexcept { return std::get_if<Ref<Object>>(&m_data); }
  const ValueList* AsList() const noexcept { return std::get_if<ValueList>(&m_data); }
  ValueList* AsList() noexcept { return std::get_if<ValueList>(&m_data); }
  const ValueRecord* AsRecord() const noexcept { return std::get_if<ValueRecord>(&m_data); }
  ValueRecord* AsRecord() noexcept { return std::get_if<ValueRecord>(&m_data); }
  // The math values: As<Vector3>() and so on.
  template <class T>
  const T* As() const noexcept {
    return std::get_if<T>(&m_data);
  }

  // Short description for error messages: `null`, `bool true`, `int 5`,
  // `string "abc"`, `reference to GameObject 'Login'`, `list of 3`, `record`.
  std::string Describe() const;

  // Same kind and same contents; object references compare by identity,
  // math values with their own (tolerant) equality.
  friend bool operator==(const Value& a, const Value& b) { return a.m_data == b.m_data; }

 private:
  std::variant<std::monostate, bool, std::int64_t, double, std::string, Ref<Object>, ValueList, ValueRecord,
               engine::Vector2, engine::Vector3, engine::Vector4, engine::Quaternion, engine::Color, engine::Rect>
      m_data;
};

const char* ToString(Value::Kind kind);

}  // namespace engine
