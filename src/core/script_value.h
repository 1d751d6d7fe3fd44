// Framework::ScriptValue: a value that host code only keeps and hands back to
// the scripts (a window's show arguments, a load handle's user data). It is
// none, a boolean, an integer, a number, a text, a host object (which the
// script receives as its user data), or a value of the script's own kind (a
// table, a function, ...) held as it is. Host code makes, copies, compares
// and keeps one without a Lua state; core/script_value_lua.h turns it into a
// Lua value and back.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/ref_counted.h"

namespace Framework {

class ScriptValue {
 public:
  // A value of the script's own kind; only the script side looks into it.
  class Opaque;
  using Object = engine::Ref<engine::RefCounted>;
  using Variant =
      std::variant<std::monostate, bool, std::int64_t, double, std::string, Object, std::shared_ptr<const Opaque>>;

  ScriptValue() noexcept = default;
  ScriptValue(std::nullptr_t) noexcept {}
  ScriptValue(bool b) : m_value(b) {}
  template <std::integral I>
  requires(!std::same_as<I, bool>) ScriptValue(I i) : m_value(static_cast<std::int64_t>(i)) {}
  template <std::floating_point F>
  ScriptValue(F f) : m_value(static_cast<double>(f)) {}
  ScriptValue(std::string s) : m_value(std::move(s)) {}
  ScriptValue(std::string_view s) : m_value(std::string(s)) {}
  // A null pointer gives none.
  ScriptValue(const char* s) {
    if (s) m_value = std::string(s);
  }
  // A host object (a null Ref reaches the script as nil).
  template <class T>
  requires std::derived_from<T, engine::RefCounted> ScriptValue(const engine::Ref<T>& object)
      : m_value(Object(object)) {}
  explicit ScriptValue(std::shared_ptr<const Opaque> value) : m_value(std::move(value)) {}

  const Variant& value() const noexcept { return m_value; }
  bool IsNone() const noexcept { return std::holds_alternative<std::monostate>(m_value); }

  // Same kind and value; host objects and the script's own values by
  // identity.
  friend bool operator==(const ScriptValue& a, const ScriptValue& b);

 private:
  Variant m_value;
};

}  // namespace Framework
