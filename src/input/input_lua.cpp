/*
 * Gathers the input classes' Lua registrations behind one call.
 */
#include "input/input_lua.h"

namespace input {

void BindInput(engine::lua::LuaState& state) {
  BindGestureProcessorMono(state);
  BindMouseClick(state);
}

}  // namespace input
