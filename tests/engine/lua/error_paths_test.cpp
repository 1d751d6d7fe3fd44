// Errors in both directions between Lua and the host, and what they leave
// behind. Run under the sanitizer build as well: a Lua error jump that
// crossed a C++ frame with live objects would show up there as a leak, and
// as a wrong count of Tracked objects here.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/log.h"
#include "engine/lua/call_context.h"
#include "lua_fixture.h"

using engine::lua::CallContext;
using engine::lua::LuaError;
using engine::lua::LuaFunction;
using engine::lua::LuaValue;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Counts live instances; holds heap memory so that a skipped destructor leaks.
struct Tracked {
  static inline int g_live = 0;
  std::string payload = std::string(64, 'x');
  Tracked() { ++g_live; }
  Tracked(const Tracked&) : Tracked() {}
  ~Tracked() { --g_live; }
};

class ErrorPathsTest : public LuaFixture {
 protected:
  ErrorPathsTest() {
    // Fail(text): raises a C++ exception while C++ objects are alive.
    lua.Global().RawSet("Fail", lua.NewFunction("Fail", [](const std::string& text) {
      Tracked held;
      std::vector<Tracked> more(3);
      throw std::runtime_error("host says " + text + held.payload.substr(0, 0));
    }));
    // Relay(f, ...): the host calls the Lua function f with the other arguments.
    lua.Global().RawSet("Relay", lua.NewRawFunction("Relay", [](CallContext& c) {
      Tracked held;
      const LuaFunction f = c.Arg<LuaFunction>(1);
      const auto results = f.Call(c.Values(2));
      for (const LuaValue& r : results) c.Return(r);
      return static_cast<int>(results.size());
    }));
  }
};

TEST_F(ErrorPathsTest, ALuaErrorInAFunctionTheHostCallsIsALuaErrorWithTraceback) {
  Run(R"(
    function Inner() error('boom') end
    function Outer() Inner() end
  )");
  const LuaError e = LuaErrorOf([&] { lua.Global().GetFunction("Outer").Call(); });
  EXPECT_EQ(e.Message(), "test:2: boom");
  EXPECT_THAT(e.Traceback(), StartsWith("stack traceback:"));
  EXPECT_THAT(e.Traceback(), HasSubstr("in function 'Inner'"));
  EXPECT_THAT(e.Traceback(), HasSubstr("in function 'Outer'"));
  EXPECT_EQ(std::string(e.what()), e.Message() + "\n" + e.Traceback());
  const struct {
    const char* source;
    const char* message;
  } values[] = {
      {"error({})", "(error object is a table value)"},
      {"error(setmetatable({}, {__tostring = function() return 'described' end}))", "described"},
      {"error('no position', 0)", "no position"},
  };
  for (const auto& v : values) EXPECT_EQ(ErrorOf(v.source), v.message) << v.source;
}

TEST_F(ErrorPathsTest, AHostExceptionIsALuaErrorThatScriptsCanCatch) {
  EXPECT_EQ(Eval("select(2, pcall(function() Fail('no') end))"), LuaValue("test:1: host says no"));
  // As with Lua's own functions, the position is that of the caller: pcall.
  EXPECT_EQ(Eval("select(2, pcall(Fail, 'no'))"), LuaValue("host says no"));
  EXPECT_EQ(Eval("(function() local ok = pcall(Fail, 'x'); return ok, 'still running' end)()"), LuaValue(false));
  EXPECT_EQ(Tracked::g_live, 0);
  // Uncaught, it comes out of the host's call into Lua as a LuaError.
  EXPECT_EQ(ErrorOf("\nFail('loud')"), "test:2: host says loud");
}

TEST_F(ErrorPathsTest, ErrorsCrossNestedCallsWithTheirMessageIntact) {
  Run(R"(
    function Deep() error('deep failure') end
    function Middle() return Relay(Deep) end
    function Top() local ok, e = pcall(Relay, Middle); return e end
  )");
  // Lua -> host -> Lua -> host -> Lua error, caught by the outer script.
  EXPECT_EQ(Eval("Top()"), LuaValue("test:2: deep failure"));
  EXPECT_EQ(Eval("select(2, Relay(function(a, b) return a + b end, 2, 3))"), LuaValue());
  EXPECT_EQ(Eval("Relay(function(a, b) return a + b end, 2, 3)"), LuaValue(5));
  // Uncaught: the host gets one LuaError whose traceback shows both halves.
  const LuaError e = LuaErrorOf([&] { lua.Global().GetFunction("Middle").Call(); });
  EXPECT_EQ(e.Message(), "test:2: deep failure");
  EXPECT_THAT(e.Traceback(), HasSubstr("in function 'Deep'"));
  EXPECT_THAT(e.Traceback(), HasSubstr("in function 'Middle'"));
  EXPECT_EQ(Tracked::g_live, 0);
}

TEST_F(ErrorPathsTest, ErrorPathsLeaveTheStackAndHeapAsTheyWere) {
  lua_State* L = lua.Raw();
  const int top = lua_gettop(L);
  const int refs = lua.LiveReferences();
  Run("function Bad() error('x') end; t = setmetatable({}, {__index = function() error('no index') end})");
  for (int i = 0; i < 200; ++i) {
    EXPECT_THROW(Run("Fail('again')"), LuaError);
    EXPECT_THROW(lua.Global().GetFunction("Bad").Call({LuaValue(i), LuaValue("arg")}), LuaError);
    EXPECT_THROW(lua.Global().GetFunction("Bad").Invoke<std::string>(i), LuaError);
    EXPECT_THROW(lua.Global().RawGet("t").AsTable().Get("missing"), LuaError);
    EXPECT_THROW(Run("Relay(Relay, Bad)"), LuaError);
    EXPECT_THROW(Run("syntax error here"), LuaError);
    EXPECT_EQ(Eval("pcall(Relay, Fail, 'quiet')"), LuaValue(false));
  }
  EXPECT_EQ(lua_gettop(L), top);
  EXPECT_EQ(Tracked::g_live, 0);
  lua.Collect();
  EXPECT_EQ(lua.LiveReferences(), refs);
}

TEST_F(ErrorPathsTest, AFailingFinalizerIsLoggedWhereverTheCollectorRunsIt) {
  engine::LogCapture log;
  // The collector runs finalizers at allocations, also those the host makes
  // outside any call into Lua and inside host functions.
  Run(R"(
    local mt = {__gc = function() error('finalizer failed') end}
    for i = 1, 50 do setmetatable({}, mt) end
    t = setmetatable({}, {__metatable = 'locked'})
  )");
  for (int i = 0; i < 20000; ++i) lua.Global().RawSet("k", LuaValue(std::string(100, 'x') + std::to_string(i)));
  Run("for i = 1, 50 do debug.setmetatable({}, {__gc = function() error('again') end}) end");
  lua.Global().RawSet("Make", lua.NewFunction("Make", [](int n) {
    Tracked held;
    return std::vector<std::string>(static_cast<std::size_t>(n), std::string(50, 'y'));
  }));
  Run("for i = 1, 2000 do Make(20) end");
  lua.Collect();
  EXPECT_EQ(Tracked::g_live, 0);
  EXPECT_EQ(log.Count(engine::LogSeverity::Error, "error in __gc metamethod (test:2: finalizer failed)"), 50u);
  EXPECT_EQ(log.Count(engine::LogSeverity::Error, "error in __gc metamethod (test:1: again)"), 50u);
  // setmetatable itself behaves as before.
  EXPECT_EQ(Eval("(function() local t = {}; return rawequal(setmetatable(t, nil), t) end)()"), LuaValue(true));
  EXPECT_EQ(ErrorOf("setmetatable(t, {})"), "test:1: cannot change a protected metatable");
  EXPECT_EQ(ErrorOf("setmetatable(1, {})"), "test:1: bad argument #1 to 'setmetatable' (table expected, got number)");
  EXPECT_EQ(ErrorOf("debug.setmetatable(1, 2)"), "test:1: bad argument #2 to 'setmetatable' (nil or table expected)");
}

}  // namespace
