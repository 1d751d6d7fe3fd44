// Engine.UIEvent: the script side of a host object's UIEvent.
#include "engine/scene/ui_event_lua.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/bindings/engine_lua.h"
#include "engine/lua/class_binding.h"
#include "lua_fixture.h"

using engine::LogCapture;
using engine::LogSeverity;
using engine::MakeRef;
using engine::Ref;
using engine::lua::LuaValue;
using ::testing::HasSubstr;

namespace {

// An owner of two events, destroyed on request.
class Owner : public engine::RefCounted {
 public:
  engine::UIEvent<int, const std::string&> changed;
  engine::UIEvent<> clicked;
  // Marks the object as destroyed but does not free it; the memory stays as long as a Ref or a Lua
  // value holds it.
  void Destroy() {
    changed.RemoveAllListeners();
    MarkDestroyed();
  }
  // This text identifies the owner in the log lines and the errors checked below.
  std::string DebugName() const override { return "Owner 'box'"; }
};

class UIEventLuaTest : public LuaFixture {
 protected:
  // `owner` is initialized before this body, so `box` gets a real object. Each read of an event
  // property builds a handle from the owner, the event and the name used in messages.
  UIEventLuaTest() {
    engine::BindUIEvent(lua);
    engine::lua::ClassBinding<Owner>(lua, "Owner")
        .Property("changed", [](Owner& o) { return engine::lua::EventHandle(o, o.changed, "changed"); })
        .Property("clicked", [](Owner& o) { return engine::lua::EventHandle(o, o.clicked, "clicked"); })
        .Register();
    lua.Global().RawSet("box", LuaValue(owner));
  }

  Ref<Owner> owner = MakeRef<Owner>();
};

TEST_F(UIEventLuaTest, LuaAndHostListenersRunInOrderAndAreRemovedByIdentity) {
  std::vector<std::string> calls;
  Run(R"(
    calls = {}
    function first(n, s) calls[#calls + 1] = 'first ' .. n .. s end
    function second(n, s) calls[#calls + 1] = 'second ' .. n .. s end
    box.changed:AddListener(first)
  )");
  // The host listener writes to the C++ vector and the Lua ones to the global `calls`, so the
  // order is compared within each side.
  owner->changed.AddListener([&](int n, const std::string& s) { calls.push_back("host " + std::to_string(n) + s); });
  Run("box.changed:AddListener(second); box.changed:AddListener(first)");
  EXPECT_EQ(Eval("box.changed.listenerCount"), LuaValue(4));

  owner->changed.Invoke(1, "a");
  Run("box.changed:Invoke(2, 'b')");
  EXPECT_EQ(Eval("table.concat(calls, ',')"), LuaValue("first 1a,second 1a,first 1a,first 2b,second 2b,first 2b"));
  EXPECT_EQ(calls, (std::vector<std::string>{"host 1a", "host 2b"}));

  // The earliest `first` goes; a function never added is not found.
  EXPECT_EQ(Eval("box.changed:RemoveListener(first)"), LuaValue(true));
  // The function expression creates a new closure, which is not the same object as any listener
  // added before.
  EXPECT_EQ(Eval("box.changed:RemoveListener(function() end)"), LuaValue(false));
  Run("calls = {}");
  owner->changed.Invoke(3, "c");
  // With the earliest `first` gone, `second` now leads; removing the later one would have left
  // "first 3c,second 3c".
  EXPECT_EQ(Eval("table.concat(calls, ',')"), LuaValue("second 3c,first 3c"));

  Run("box.changed:RemoveAllListeners()");
  EXPECT_EQ(owner->changed.ListenerCount(), 0u);
  lua.Collect();
  // The count is compared with zero and not with an earlier value, so the bindings of the fixture
  // may hold no counted reference either.
  EXPECT_EQ(lua.LiveReferences(), 0) << "removed listeners keep no Lua function";
}

TEST_F(UIEventLuaTest, AnErrorInAListenerIsLoggedWithItsTracebackAndTheNextOneRuns) {
  Run(R"(
    ran = false
    box.clicked:AddListener(function() error('boom') end)
    box.clicked:AddListener(function() ran = true end)
  )");
  LogCapture log;
  owner->clicked.Invoke();
  EXPECT_EQ(Eval("ran"), LuaValue(true));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].severity, LogSeverity::Error);
  EXPECT_THAT(log.Lines()[0].text, HasSubstr("clicked of Owner 'box'"));
  EXPECT_THAT(log.Lines()[0].text, HasSubstr("test:3: boom"));
  EXPECT_THAT(log.Lines()[0].text, HasSubstr("stack traceback"));
}

TEST_F(UIEventLuaTest, BadArgumentsAndDestroyedOwnersAreErrors) {
  const std::pair<const char*, const char*> cases[] = {
      {"box.changed:Invoke('x', 'y')", "bad argument #1 to 'Invoke'"},
      {"box.changed:Invoke(1)", "bad argument #2 to 'Invoke'"},
      {"box.changed:AddListener(3)", "bad argument #1 to 'AddListener'"},
  };
  for (const auto& [source, message] : cases) EXPECT_THAT(ErrorOf(source), HasSubstr(message));

  // A handle taken before the owner went keeps it in memory, and says so.
  Run("ev = box.changed; ev:AddListener(function(n) seen = n end)");
  // After these two steps only Lua's own references, `box` and `ev`, keep the owner in memory, so
  // the handle can still check its state and name it.
  owner->Destroy();
  owner = nullptr;
  EXPECT_THAT(ErrorOf("ev:Invoke(1, 'a')"), HasSubstr("Use of destroyed Owner 'box'"));
  EXPECT_THAT(ErrorOf("ev:AddListener(print)"), HasSubstr("Use of destroyed Owner 'box'"));
  // The listener added through `ev` never ran, so `seen` is still nil.
  EXPECT_EQ(Eval("seen"), LuaValue());
}

TEST_F(UIEventLuaTest, AListenerOutlivingItsStateIsSkipped) {
  // Declared outside the inner block so that it outlives the Lua state whose function it holds.
  // This handle has no owner, so nothing but the scope keeps the event alive for it.
  engine::UIEvent<> event;
  int calls = 0;
  {
    engine::lua::LuaState other;
    engine::BindUIEvent(other);
    other.Global().RawSet("ev", LuaValue(engine::lua::EventHandle(event, "tick")));
    other.DoString("ev:AddListener(function() end)");
  }
  // Added behind the listener of the closed state, so a count of 1 shows that the dispatch went
  // past the dead one.
  event.AddListener([&] { ++calls; });
  event.Invoke();
  EXPECT_EQ(calls, 1);
}

}  // namespace
