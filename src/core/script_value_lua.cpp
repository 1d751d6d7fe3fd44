/*
 * Converts values between the form the host keeps and the form Lua works with, and compares kept
 * values. Plain kinds and host objects map to their own variant alternative; the remaining Lua
 * kinds travel wrapped in an Opaque and are unwrapped on the way back. Equality sits here because
 * it has to look inside Opaque.
 */
#include "core/script_value_lua.h"

#include <type_traits>

namespace Framework {

using engine::lua::LuaValue;

bool operator==(const ScriptValue& a, const ScriptValue& b) {
  using OpaqueRef = std::shared_ptr<const ScriptValue::Opaque>;
  const auto* left = std::get_if<OpaqueRef>(&a.value());
  const auto* right = std::get_if<OpaqueRef>(&b.value());
  // ScriptValueOf makes a new Opaque on each call, so one Lua table kept twice has two different
  // pointers; comparing the held LuaValues still finds them equal. Two null pointers are equal, a
  // null and a non-null one are not.
  if (left && right) return *left == *right || (*left && *right && (*left)->value() == (*right)->value());
  // The variant compares the alternative first, so integer 1 and number 1.0 differ.
  return a.value() == b.value();
}

LuaValue LuaValueOf(const ScriptValue& value) {
  return std::visit(
      [](const auto& v) -> LuaValue {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>)
          return LuaValue();
        else if constexpr (std::is_same_v<V, std::shared_ptr<const ScriptValue::Opaque>>)
          return v ? v->value() : LuaValue();
        else
          return LuaValue(v);
      },
      value.value());
}

ScriptValue ScriptValueOf(const LuaValue& value) {
  using Kind = LuaValue::Kind;
  // The kind is checked first, so the dereferenced As results below hold a value.
  switch (value.GetKind()) {
    case Kind::Nil:
      return {};
    case Kind::Boolean:
      return *value.AsBoolean();
    case Kind::Integer:
      return *value.AsInteger();
    case Kind::Number:
      return *value.AsNumber();
    case Kind::String:
      return *value.AsString();
    case Kind::Object:
      return value.AsObject();
    default:
      return ScriptValue(std::make_shared<const ScriptValue::Opaque>(value));
  }
}

std::vector<LuaValue> LuaValueOf(const std::vector<ScriptValue>& values) {
  std::vector<LuaValue> out;
  out.reserve(values.size());
  // A none becomes a nil in its place, so {1, none, 3} still gives three values and later
  // arguments keep their positions.
  for (const ScriptValue& v : values) out.push_back(LuaValueOf(v));
  return out;
}

std::vector<ScriptValue> ScriptValueOf(const std::vector<LuaValue>& values) {
  std::vector<ScriptValue> out;
  out.reserve(values.size());
  for (const LuaValue& v : values) out.push_back(ScriptValueOf(v));
  return out;
}

}  // namespace Framework
