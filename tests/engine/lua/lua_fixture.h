// A Lua state with the example classes bound, and helpers to run chunks.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/lua_error.h"
#include "engine/lua/lua_state.h"
#include "example.h"

namespace engine::lua {
// Readable values in assertion messages.
inline void PrintTo(const LuaValue& value, std::ostream* os) {
  *os << value.KindName();
  if (auto s = value.AsString())
    *os << " \"" << *s << "\"";
  else if (auto i = value.AsInteger(); i && value.GetKind() == LuaValue::Kind::Integer)
    *os << " " << *i;
  else if (auto n = value.AsNumber())
    *os << " " << *n;
  else if (auto b = value.AsBoolean())
    *os << (*b ? " true" : " false");
}
}  // namespace engine::lua

// The LuaError that f throws; a test failure when it throws none.
template <class F>
engine::lua::LuaError LuaErrorOf(F&& f) {
  try {
    f();
  } catch (const engine::lua::LuaError& e) {
    return e;
  }
  ADD_FAILURE() << "no LuaError";
  return engine::lua::LuaError("", "");
}

class LuaFixture : public ::testing::Test {
 protected:
  LuaFixture() { example::BindExample(lua); }

  // Runs a chunk named "test", so positions in messages read "test:<line>:".
  std::vector<engine::lua::LuaValue> Run(std::string_view source) { return lua.DoChunk(source, "=test"); }
  engine::lua::LuaValue Eval(std::string_view expression) {
    const auto results = Run("return " + std::string(expression));
    return results.empty() ? engine::lua::LuaValue() : results.front();
  }
  // The message of the LuaError the chunk raises.
  std::string ErrorOf(std::string_view source) {
    SCOPED_TRACE(source);
    return LuaErrorOf([&] { Run(source); }).Message();
  }

  engine::lua::LuaState lua;
};
