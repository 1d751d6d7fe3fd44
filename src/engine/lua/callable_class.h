// Calling a class table: `Engine.Vector2(1, 2)` and `Engine.GameObject("x")`
// run the class's static "New" with the same arguments.
#pragma once

#include <string_view>

namespace engine::lua {

class LuaState;

// Sets __call on the metatable of the bound class table at `className`,
// whose "New" must be bound already (std::logic_error otherwise). Argument
// errors read as New's ("bad argument #1 to 'New' (...)"), counted without
// the class table, with the position of the script's call.
void MakeClassCallable(LuaState& state, std::string_view className);

}  // namespace engine::lua
