/*
 * Implements the name-value list behind ValueRecord and the texts that describe a Value. Changes
 * to a record go through Set, which uses Find to keep each name unique. Both Find overloads scan
 * the entries from the front, so a lookup takes time proportional to the record's size. ToString
 * names a kind, while Describe also shows the content.
 */
#include "engine/scene/value.h"

namespace engine {

// Adding through Set handles repeated names: {a: 1, b: 2, a: 3} becomes a: 3, b: 2, with the last
// value in the first position.
ValueRecord::ValueRecord(std::initializer_list<Entry> entries) {
  for (const Entry& e : entries) Set(e.first, e.second);
}

void ValueRecord::Set(std::string name, Value value) {
  // An existing name is overwritten in place, so the record keeps the order in which names first
  // appeared.
  if (Value* existing = Find(name)) {
    *existing = std::move(value);
    return;
  }
  m_entries.emplace_back(std::move(name), std::move(value));
}

const Value* ValueRecord::Find(std::string_view name) const {
  for (const Entry& e : m_entries)
    if (e.first == name) return &e.second;
  return nullptr;
}

Value* ValueRecord::Find(std::string_view name) {
  for (Entry& e : m_entries)
    if (e.first == name) return &e.second;
  return nullptr;
}

// Entries are compared in sequence, so two records with the same fields in a different order are
// not equal.
bool operator==(const ValueRecord& a, const ValueRecord& b) { return a.m_entries == b.m_entries; }

const char* ToString(Value::Kind kind) {
  switch (kind) {
    case Value::Kind::Null:
      return "null";
    case Value::Kind::Bool:
      return "bool";
    case Value::Kind::Int:
      return "int";
    case Value::Kind::Double:
      return "double";
    case Value::Kind::String:
      return "string";
    case Value::Kind::Object:
      return "reference";
    case Value::Kind::List:
      return "list";
    case Value::Kind::Record:
      return "record";
    case Value::Kind::Vector2:
      return "Vector2";
    case Value::Kind::Vector3:
      return "Vector3";
    case Value::Kind::Vector4:
      return "Vector4";
    case Value::Kind::Quaternion:
      return "Quaternion";
    case Value::Kind::Color:
      return "Color";
    case Value::Kind::Rect:
      return "Rect";
  }
  // Reached only for a kind without a case above. Having no default label lets compilers warn when
  // a new enumerator is not handled.
  return "value";
}

std::string Value::Describe() const {
  // Each case dereferences its accessor's result without a check, relying on GetKind to have
  // chosen the matching one.
  switch (GetKind()) {
    case Kind::Null:
      return "null";
    case Kind::Bool:
      return *AsBool() ? "bool true" : "bool false";
    case Kind::Int:
      return "int " + std::to_string(*AsInt());
    case Kind::Double:
      // std::to_string writes six decimals, so 0.5 gives "double 0.500000".
      return "double " + std::to_string(*AsDouble());
    case Kind::String:
      return "string \"" + *AsString() + "\"";
    case Kind::Object: {
      const Ref<Object>& ref = *AsObject();
      // Raw is null only for an empty reference. A destroyed object still has a raw pointer, so
      // its name can be printed with the "(destroyed)" mark.
      if (!ref.Raw()) return "null reference";
      return "reference to " + ref.Raw()->DebugName() + (ref.IsAlive() ? "" : " (destroyed)");
    }
    case Kind::List:
      // Lists and records show only their size, so nested values are never walked.
      return "list of " + std::to_string(AsList()->size());
    case Kind::Record:
      return "record of " + std::to_string(AsRecord()->Size()) + " fields";
    case Kind::Vector2:
      return "Vector2 " + As<Vector2>()->ToString();
    case Kind::Vector3:
      return "Vector3 " + As<Vector3>()->ToString();
    case Kind::Vector4:
      return "Vector4 " + As<Vector4>()->ToString();
    case Kind::Quaternion:
      return "Quaternion " + As<Quaternion>()->ToString();
    case Kind::Color:
      return "Color " + As<Color>()->ToString();
    case Kind::Rect:
      return "Rect " + As<Rect>()->ToString();
  }
  return "value";
}

// Defined here, where Value is complete (an inline body in the header is
// refused by some compilers while the class is still being declared).
std::size_t ValueRecord::Size() const noexcept { return m_entries.size(); }

}  // namespace engine
