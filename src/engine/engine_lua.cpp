/*
 * Registers the engine's math value types with a Lua state, one binder per type.
 */
#include "engine/engine_lua.h"

namespace engine {

void BindValueTypes(lua::LuaState& state) {
  BindVector2(state);
  BindVector3(state);
  BindVector4(state);
  BindColor(state);
  BindRect(state);
  BindQuaternion(state);
}

void BindEngine(lua::LuaState& state) {
  BindValueTypes(state);
}

}  // namespace engine
