// Runs a Lua chunk in a test; an error (a failed Lua assert among them) fails
// the test with its message and traceback.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "engine/lua/lua_error.h"
#include "engine/lua/lua_state.h"

namespace test_support {

inline void RunChunk(engine::lua::LuaState& lua, std::string_view source) {
  try {
    lua.DoChunk(source, "=test");
  } catch (const engine::lua::LuaError& e) {
    ADD_FAILURE() << e.what();
  }
}

}  // namespace test_support
