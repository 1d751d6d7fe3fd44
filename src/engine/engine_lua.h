// Registration of the engine's own types with a Lua state, under `Engine`:
// the math value types, objects, scene objects, components and the UI and
// rendering classes. Each class's bindings are in the *_lua.cpp beside it.
#pragma once

namespace engine::lua {
class LuaState;
}

namespace engine {

// Value types (see engine/lua/value_types.h for how they cross).
void BindVector2(lua::LuaState& state);
void BindVector3(lua::LuaState& state);
void BindVector4(lua::LuaState& state);
void BindColor(lua::LuaState& state);
void BindRect(lua::LuaState& state);
void BindQuaternion(lua::LuaState& state);
// Every value type.
void BindValueTypes(lua::LuaState& state);

// Every engine type, in dependency order (bases before the classes that
// derive from them).
void BindEngine(lua::LuaState& state);

}  // namespace engine
