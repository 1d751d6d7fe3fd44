// ScriptValue and Lua: the value as the script receives it, and a script's
// value as the host keeps it (plain values and host objects by value, every
// other kind as it is), and the conversion the bindings use for parameters
// and results of type ScriptValue (named "value" in messages).
#pragma once

#include <vector>

#include "core/script_value.h"
#include "engine/lua/convert.h"
#include "engine/lua/lua_value.h"

namespace Framework {

class ScriptValue::Opaque {
 public:
  explicit Opaque(engine::lua::LuaValue value) : m_value(std::move(value)) {}
  const engine::lua::LuaValue& value() const noexcept { return m_value; }

 private:
  engine::lua::LuaValue m_value;
};

engine::lua::LuaValue LuaValueOf(const ScriptValue& value);
ScriptValue ScriptValueOf(const engine::lua::LuaValue& value);
std::vector<engine::lua::LuaValue> LuaValueOf(const std::vector<ScriptValue>& values);
std::vector<ScriptValue> ScriptValueOf(const std::vector<engine::lua::LuaValue>& values);

}  // namespace Framework

namespace engine::lua {

template <>
struct Convert<Framework::ScriptValue> {
  static ParamType Param() { return Convert<LuaValue>::Param(); }
  static bool Fits(lua_State* L, int i, const ParamType& param) { return Convert<LuaValue>::Fits(L, i, param); }
  static Framework::ScriptValue Get(lua_State* L, int i, const ParamType& param) {
    return Framework::ScriptValueOf(Convert<LuaValue>::Get(L, i, param));
  }
  static void Push(lua_State* L, const Framework::ScriptValue& v) { Framework::LuaValueOf(v).Push(L); }
};

}  // namespace engine::lua
