// Registration of the input classes with a Lua state: the gesture component
// GestureProcessorMono and the touch effects MouseClick. Each class's
// bindings are in the *_lua.cpp beside it.
#pragma once

namespace engine::lua {
class LuaState;
}

namespace input {

void BindGestureProcessorMono(engine::lua::LuaState& state);
void BindMouseClick(engine::lua::LuaState& state);

// Every class of the input subsystem.
void BindInput(engine::lua::LuaState& state);

}  // namespace input
