// A component type as scripts name it: the class table of a bound component
// class (Engine.Image, Framework.ButtonEx) or a type name, short or full
// ("Image", "Framework.ButtonEx").
//
// A class table is recognised when it is bound at the run-time full name of
// a registered component type (the convention for every component class);
// the answer is remembered in the table. A name that no registered type has
// gives a null type (queries then find nothing, as the engine's queries by
// name do; where it is an error, NotFoundMessage() names it); a table that is no component class, or any other value,
// is an argument error "component type expected, got ...".
#pragma once

#include <lua.hpp>
#include <string>
#include <string_view>

#include "engine/lua/convert.h"
#include "engine/scene/type_info.h"

namespace engine::lua {

struct ComponentType {
  const TypeInfo* type = nullptr;  // null for a name no component type has
  std::string_view name;           // the name given (empty for a class table); valid during the call

  // For the functions where an unknown name is an error:
  // "no component type named 'Nope'".
  std::string NotFoundMessage() const;
};

namespace detail {
// The component type of the class table at `index`, or nullptr.
const TypeInfo* ComponentTypeOfClassTable(lua_State* L, int index);
}  // namespace detail

template <>
struct Convert<ComponentType> {
  static ParamType Param() { return detail::Named("component type"); }
  static bool Fits(lua_State* L, int i, const ParamType&) {
    return lua_type(L, i) == LUA_TSTRING || lua_type(L, i) == LUA_TTABLE;
  }
  static ComponentType Get(lua_State* L, int i, const ParamType& param);
};

}  // namespace engine::lua
