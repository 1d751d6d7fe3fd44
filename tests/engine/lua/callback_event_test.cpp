/*
 * Drives the two holders through which the host keeps Lua functions, a single typed callback and
 * an event with a list of listeners. Scripts install the functions on host objects shared as
 * globals, host calls such as SetWidth, Click and Invoke fire them, and the checks read back the
 * Lua globals they wrote. The later cases are about lifetime: references given back after a
 * collection, callbacks made in a coroutine, and handles that outlast their state.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/lua/lua_callback.h"
#include "engine/lua/lua_event.h"
#include "lua_fixture.h"

using engine::MakeRef;
using engine::Ref;
using engine::lua::LuaCallback;
using engine::lua::LuaError;
using engine::lua::LuaEvent;
using engine::lua::LuaFunction;
using engine::lua::LuaValue;
using example::Button;
using example::Widget;
using ::testing::HasSubstr;

namespace {

class CallbackEventTest : public LuaFixture {
 protected:
  LuaFunction Function(std::string_view source) { return Eval(source).AsFunction(); }
};

TEST_F(CallbackEventTest, CallbacksAreTypedAndKeepTheirFunction) {
  LuaCallback<std::string(int, const std::string&)> join(Function("function(n, s) return s:rep(n) end"));
  lua.Collect();  // only the callback holds the function now
  EXPECT_EQ(join(3, "ab"), "ababab");

  // Construction does not look at the result type. The mismatch between int and 'x' shows only
  // when the call returns, so this line can stand outside the try.
  LuaCallback<int()> wrong(Function("function() return 'x' end"));
  try {
    wrong();
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "bad result of a Lua function (integer expected, got string)");
  }
  EXPECT_THROW(LuaCallback<void()>()(), std::logic_error);
}

TEST_F(CallbackEventTest, ACallbackPropertyIsSetAndClearedFromLua) {
  auto widget = MakeRef<Widget>("w");
  lua.Global().RawSet("w", LuaValue(widget));
  Run("resized = 0; w.onResize = function(n) resized = n end");
  widget->SetWidth(9);
  EXPECT_EQ(Eval("resized"), LuaValue(9));
  Run("w.onResize = nil");
  EXPECT_FALSE(widget->OnResize());
  // Had the old function still been attached, resized would now be 10 instead of 9.
  widget->SetWidth(10);
  EXPECT_EQ(Eval("resized"), LuaValue(9));
}

TEST_F(CallbackEventTest, EventsAddRemoveAndInvokeListeners) {
  auto button = MakeRef<Button>("b");
  button->SetLabel("OK");
  lua.Global().RawSet("b", LuaValue(button));
  Run(R"(
    log = {}
    function first(label) log[#log + 1] = 'first ' .. label end
    function second(label) log[#log + 1] = 'second ' .. label end
    b.onClick:AddListener(first)
    b.onClick:AddListener(second)
    b.onClick:AddListener(first)
  )");
  // Click passes the label as the listener argument. A function added twice sits in the list
  // twice, so first runs before and after second.
  button->Click();
  EXPECT_EQ(Eval("table.concat(log, ',')"), LuaValue("first OK,second OK,first OK"));
  // Remove takes the first listener that is the same function.
  EXPECT_EQ(Eval("b.onClick:RemoveListener(first)"), LuaValue(true));
  // Listeners match by identity, so a newly made function finds nothing and the list stays as it
  // was.
  EXPECT_EQ(Eval("b.onClick:RemoveListener(function() end)"), LuaValue(false));
  Run("log = {}; b.onClick:Invoke('lua')");
  EXPECT_EQ(Eval("table.concat(log, ',')"), LuaValue("second lua,first lua"));
  EXPECT_EQ(button->OnClick()->Count(), 2u);
  Run("b.onClick:RemoveAllListeners()");
  EXPECT_EQ(button->OnClick()->Count(), 0u);
}

TEST_F(CallbackEventTest, ListenersChangedDuringInvokeTakeEffectAfterIt) {
  auto event = MakeRef<LuaEvent<int>>();
  lua.Global().RawSet("ev", LuaValue(event));
  Run(R"(
    calls = {}
    function late(n) calls[#calls + 1] = 'late ' .. n end
    function b(n) calls[#calls + 1] = 'b ' .. n end
    function a(n)
      calls[#calls + 1] = 'a ' .. n
      ev:RemoveListener(b)
      ev:AddListener(late)
    end
    ev:AddListener(a)
    ev:AddListener(b)
  )");
  // The list starts as a, b. While a runs it removes b, which has not been reached and is
  // therefore skipped, and adds late, which has to wait for the next Invoke. Only 'a 1' is logged.
  event->Invoke(1);
  EXPECT_EQ(Eval("table.concat(calls, ',')"), LuaValue("a 1"));
  Run("calls = {}; ev:RemoveListener(a)");
  event->Invoke(2);
  EXPECT_EQ(Eval("table.concat(calls, ',')"), LuaValue("late 2"));
}

TEST_F(CallbackEventTest, AnErrorInAListenerStopsTheInvoke) {
  auto event = MakeRef<LuaEvent<>>();
  lua.Global().RawSet("ev", LuaValue(event));
  Run(R"(
    count = 0
    ev:AddListener(function() error('listener failed') end)
    ev:AddListener(function() count = count + 1 end)
  )");
  EXPECT_EQ(LuaErrorOf([&] { event->Invoke(); }).Message(), "test:3: listener failed");
  EXPECT_EQ(Eval("count"), LuaValue(0));
  EXPECT_EQ(event->Count(), 2u);
}

TEST_F(CallbackEventTest, OwnersThatFinishLeaveNoReferencesBehind) {
  const int before = lua.LiveReferences();
  {
    auto button = MakeRef<Button>("b");
    lua.Global().RawSet("b", LuaValue(button));
    Run(R"(
      b.onResize = function() end
      b.onClick:AddListener(function() end)
      b:Remember({ {}, function() end, 'x' })
    )");
    LuaCallback<void()> copy(Function("function() end"));
    LuaCallback<void()> second = copy;
    EXPECT_GT(lua.LiveReferences(), before);
    // While the global still names the button, its userdata stays reachable and the collection
    // below could not release it.
    Run("b = nil");
  }
  lua.Collect();  // the userdata lets go of the button, whose handles give theirs back
  EXPECT_EQ(lua.LiveReferences(), before);
}

TEST_F(CallbackEventTest, CallbacksMadeInACoroutineOutliveIt) {
  auto widget = MakeRef<Widget>("w");
  lua.Global().RawSet("w", LuaValue(widget));
  // The first resume installs both functions and stops at the yield; the second lets the coroutine
  // finish. A callback that kept the coroutine's own lua_State would hold a dead pointer after the
  // collection.
  Run(R"(
    local co = coroutine.create(function()
      w.onResize = function(n) resized = n end
      w.onClick:AddListener(function(text) clicked = text end)
      coroutine.yield()
    end)
    coroutine.resume(co)
    coroutine.resume(co)
  )");
  lua.Collect();  // the finished coroutine is gone
  widget->SetWidth(5);
  widget->OnClick()->Invoke("yes");
  EXPECT_EQ(Eval("resized"), LuaValue(5));
  EXPECT_EQ(Eval("clicked"), LuaValue("yes"));
}

// Uses no fixture, because the state has to be destroyed in mid-test while the handles, declared
// outside its block, live on.
TEST(LuaCallbackLifetime, HandlesOutliveTheirState) {
  LuaCallback<void()> callback;
  engine::lua::LuaTable table;
  {
    engine::lua::LuaState lua;
    callback = LuaCallback<void()>(lua.DoString("return function() end").front().AsFunction());
    table = lua.NewTable();
    EXPECT_TRUE(callback);
  }
  EXPECT_FALSE(callback);
  EXPECT_FALSE(table.IsValid());
  EXPECT_THROW(callback(), std::logic_error);
  EXPECT_THROW(table.RawGet("x"), std::logic_error);
}

}  // namespace
