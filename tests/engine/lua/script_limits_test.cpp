#include "engine/lua/script_limits.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "lua_fixture.h"

using engine::lua::ApplyScriptLimits;
using engine::lua::LuaMemoryInUse;
using engine::lua::LuaValue;
using engine::lua::ScriptLimits;
using ::testing::HasSubstr;

namespace {

class ScriptLimitsTest : public LuaFixture {};

// A script allocating without end under a small limit gets Lua's own error,
// whether it keeps what it took or not, and the state goes on working.
TEST_F(ScriptLimitsTest, AHeapPastTheLimitRefusesTheScriptAndTheStateGoesOn) {
  ApplyScriptLimits(lua, ScriptLimits{32u << 20, 0, nullptr});
  for (const char* grow : {"local t = {} while true do t[#t + 1] = string.rep('x', 1000) .. #t end",
                           "kept = {} while true do kept[#kept + 1] = {#kept} end"}) {
    SCOPED_TRACE(grow);
    EXPECT_EQ(ErrorOf(grow), "not enough memory");
    EXPECT_LE(LuaMemoryInUse(lua), std::size_t(33) << 20);
    Run("kept = nil");
    lua.Collect();
    EXPECT_LT(LuaMemoryInUse(lua), std::size_t(4) << 20);
    EXPECT_EQ(Eval("#string.rep('y', 1000)"), LuaValue(1000));
  }
}

// An endless loop, even one wrapped in the script's own pcall, is
// interrupted once the call has run past the time limit; the next call runs
// as usual.
TEST_F(ScriptLimitsTest, ACallPastTheTimeLimitIsInterruptedWithWhereItRan) {
  ApplyScriptLimits(lua, ScriptLimits{0, 0.05, nullptr});
  Run("function spin() while true do end end\nfunction guarded() while true do pcall(spin) end end");
  for (const char* call : {"spin()", "guarded()"}) {
    SCOPED_TRACE(call);
    const std::string error = ErrorOf(call);
    EXPECT_THAT(error, HasSubstr("interrupted: the call ran longer than the script time limit of 0.05 s"));
    EXPECT_THAT(error, HasSubstr("running function"));
    EXPECT_EQ(Eval("1 + 1"), LuaValue(2));
  }
}

// A stop request (here from another thread, as a signal handler would)
// interrupts the call that was running when it came, and only that one.
TEST_F(ScriptLimitsTest, AStopRequestInterruptsTheRunningCallOnly) {
  std::atomic<unsigned> stops{0};
  ApplyScriptLimits(lua, ScriptLimits{0, 0, &stops});
  std::thread requester([&stops] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    stops.fetch_add(1);
  });
  const std::string error = ErrorOf("while true do end");
  requester.join();
  EXPECT_THAT(error, HasSubstr("interrupted: the run was asked to stop"));
  EXPECT_EQ(Eval("'after the stop'"), LuaValue("after the stop"));
}

}  // namespace
