/*
 * Converts between Lua stack slots and a host-side tagged variant. FromStack copies booleans,
 * numbers and strings, and keeps tables, functions and foreign values as registry references; Push
 * does the reverse by kind. The kind and the variant alternative must agree, since Push and the
 * accessors pick the alternative from the kind. Three kinds share the LuaRef alternative, so the
 * kind alone tells them apart.
 */
#include "engine/lua/lua_value.h"

#include <cmath>

#include "engine/lua/host_object.h"
#include "engine/lua/lua_function.h"
#include "engine/lua/lua_table.h"

namespace engine::lua {

LuaValue::LuaValue(const LuaTable& table) {
  // An empty handle leaves the default nil value, so a Table kind is not created from a handle
  // that refers to nothing.
  if (table.IsValid()) *this = LuaValue(Kind::Table, table.Reference());
}

LuaValue::LuaValue(const LuaFunction& function) {
  if (function.IsValid()) *this = LuaValue(Kind::Function, function.Reference());
}

LuaValue::LuaValue(Ref<RefCounted> object) {
  // Tests the pointer, not whether the object is alive, so a destroyed object keeps its Object
  // kind.
  if (object.Raw()) {
    m_kind = Kind::Object;
    m_data = std::move(object);
  }
}

LuaValue LuaValue::FromStack(lua_State* L, int index) {
  switch (lua_type(L, index)) {
    case LUA_TBOOLEAN:
      return LuaValue(lua_toboolean(L, index) != 0);
    case LUA_TNUMBER:
      // The integer subtype is tested first, so 3 becomes Integer and 3.0 becomes Number.
      if (lua_isinteger(L, index)) return LuaValue(static_cast<std::int64_t>(lua_tointeger(L, index)));
      return LuaValue(static_cast<double>(lua_tonumber(L, index)));
    case LUA_TSTRING: {
      std::size_t length = 0;
      // Reached only for real strings, so lua_tolstring does not convert a number in place on the
      // caller's stack. The explicit length keeps embedded zero bytes.
      const char* text = lua_tolstring(L, index, &length);
      return LuaValue(std::string(text, length));
    }
    case LUA_TTABLE:
      return LuaValue(Kind::Table, LuaRef(L, index));
    case LUA_TFUNCTION:
      return LuaValue(Kind::Function, LuaRef(L, index));
    case LUA_TUSERDATA:
      // A userdata without a host box is kept by reference as Other; a box that holds no object
      // reads as nil.
      if (const detail::ObjectBox* box = detail::ToBox(L, index, nullptr)) {
        if (box->object.Raw()) return LuaValue(box->object);
        return LuaValue();
      }
      return LuaValue(Kind::Other, LuaRef(L, index));
    case LUA_TLIGHTUSERDATA:
    case LUA_TTHREAD:
      return LuaValue(Kind::Other, LuaRef(L, index));
    default:
      return LuaValue();
  }
}

void LuaValue::Push(lua_State* L) const {
  switch (m_kind) {
    case Kind::Nil:
      lua_pushnil(L);
      break;
    case Kind::Boolean:
      lua_pushboolean(L, std::get<bool>(m_data));
      break;
    case Kind::Integer:
      lua_pushinteger(L, static_cast<lua_Integer>(std::get<std::int64_t>(m_data)));
      break;
    case Kind::Number:
      lua_pushnumber(L, static_cast<lua_Number>(std::get<double>(m_data)));
      break;
    case Kind::String: {
      const std::string& s = std::get<std::string>(m_data);
      lua_pushlstring(L, s.data(), s.size());
      break;
    }
    case Kind::Table:
    case Kind::Function:
    case Kind::Other:
      // The reference must come from the state L belongs to. It pushes nil if that state has been
      // closed.
      std::get<LuaRef>(m_data).Push(L);
      break;
    case Kind::Object:
      PushObject(L, std::get<Ref<RefCounted>>(m_data).Raw());
      break;
  }
}

const char* LuaValue::KindName() const noexcept {
  switch (m_kind) {
    case Kind::Nil:
      return "nil";
    case Kind::Boolean:
      return "boolean";
    case Kind::Integer:
      return "integer";
    case Kind::Number:
      return "number";
    case Kind::String:
      return "string";
    case Kind::Table:
      return "table";
    case Kind::Function:
      return "function";
    case Kind::Object:
      return "object";
    case Kind::Other:
      return "other";
  }
  return "other";
}

std::optional<bool> LuaValue::AsBoolean() const {
  if (m_kind != Kind::Boolean) return std::nullopt;
  return std::get<bool>(m_data);
}

std::optional<std::int64_t> LuaValue::AsInteger() const {
  if (m_kind == Kind::Integer) return std::get<std::int64_t>(m_data);
  if (m_kind == Kind::Number) {
    // 3.0 gives 3 and 3.5 gives nothing. The upper bound is strict because 2^63 is representable
    // as a double but not as int64, whereas -2^63 fits both. NaN fails the floor comparison, and
    // infinities pass it but fail the range.
    const double d = std::get<double>(m_data);
    // The same test as Lua's float-to-integer conversion.
    if (std::floor(d) == d && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
      return static_cast<std::int64_t>(d);
  }
  return std::nullopt;
}

std::optional<double> LuaValue::AsNumber() const {
  // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
  if (m_kind == Kind::Integer) return static_cast<double>(std::get<std::int64_t>(m_data));
  if (m_kind == Kind::Number) return std::get<double>(m_data);
  return std::nullopt;
}

std::optional<std::string_view> LuaValue::AsString() const {
  if (m_kind != Kind::String) return std::nullopt;
  // The view points into this value's own string, so it must not be used after the value is
  // changed or destroyed. Numbers are not converted to text.
  return std::string_view(std::get<std::string>(m_data));
}

LuaTable LuaValue::AsTable() const {
  if (m_kind != Kind::Table) return {};
  // The handle gets its own copy of the reference and stays usable after this value is gone.
  return LuaTable(std::get<LuaRef>(m_data));
}

LuaFunction LuaValue::AsFunction() const {
  if (m_kind != Kind::Function) return {};
  return LuaFunction(std::get<LuaRef>(m_data));
}

Ref<RefCounted> LuaValue::AsObject() const {
  if (m_kind != Kind::Object) return {};
  return std::get<Ref<RefCounted>>(m_data);
}

const LuaRef& LuaValue::Reference() const noexcept {
  // A static empty reference gives the no-reference case something lasting to return; otherwise
  // the result lives only as long as this value holds it.
  static const LuaRef g_none;
  if (const LuaRef* ref = std::get_if<LuaRef>(&m_data)) return *ref;
  return g_none;
}

bool operator==(const LuaValue& a, const LuaValue& b) {
  // Unlike Lua's ==, Integer 1 and Number 1.0 differ here, because the kinds are compared first. A
  // NaN is unequal even to itself.
  if (a.m_kind != b.m_kind) return false;
  return a.m_data == b.m_data;
}

bool IsNull(const LuaValue& value) noexcept {
  switch (value.GetKind()) {
    case LuaValue::Kind::Nil:
      return true;
    case LuaValue::Kind::Boolean:
      return !*value.AsBoolean();
    case LuaValue::Kind::Object:
      return !value.AsObject().IsAlive();
    // Zero, the empty string and handles of a closed state are not null; only the kinds above can
    // be.
    default:
      return false;
  }
}

}  // namespace engine::lua
