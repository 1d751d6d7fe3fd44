// The tweening library as scripts reach it.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/bindings/engine_lua.h"
#include "engine/scene/engine.h"
#include "lua_fixture.h"

namespace {

using engine::lua::LuaValue;

// Binds the whole engine, not just the value types, and steps it by hand, so tween time depends on
// the number of frames run and not on the clock.
class VarloLuaTest : public LuaFixture {
 protected:
  VarloLuaTest() { engine::BindEngine(lua); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) m_engine.RunFrame();
  }
  // 1/64 s per frame, so the times add up exactly.
  engine::Engine m_engine{engine::EngineConfig{64.0}};
};

TEST_F(VarloLuaTest, ScriptTweensCallBackAndChain) {
  Run(R"(
    trace = ""
    value = 0
    local t = Engine.Varlo.To(function() return value end, function(v) value = v end, 8, 0.25)
    t:SetEase(Engine.Ease.Linear):SetId("count"):SetDelay(0.125)
     :OnStart(function() trace = trace .. "start " end)
     :OnComplete(function() trace = trace .. "complete " end)
     :OnKill(function() trace = trace .. "kill " end)
    local box = Engine.GameObject.New("Box", Engine.RectTransform)
    rect = box.transform
    slide = Engine.Varlo.DOAnchorPos(rect, Engine.Vector2.New(100, -50), 0.25):SetEase("Linear")
    seq = Engine.Varlo.Sequence()
    seq:Append(Engine.Varlo.DOScale(rect, 2, 0.125)):AppendCallback(function() trace = trace .. "cue " end)
  )");
  // The expected values fit 0.25 s of tween time from 17 frames, one of them adding none. The
  // delay takes 0.125 s of it, leaving half of the 0.25 s tween: 8 * 0.5 = 4. The slide has just
  // ended at x = 100, and the sequence has finished its 0.125 s scale and run its callback.
  Frames(1 + 8 + 8);  // 0.25 s
  EXPECT_EQ(Eval("value"), LuaValue(4.0));
  EXPECT_EQ(Eval("rect.anchoredPosition.x"), LuaValue(100.0));
  EXPECT_EQ(Eval("rect.localScale.y"), LuaValue(2.0));
  EXPECT_EQ(Eval("trace"), LuaValue("start cue "));
  // Passing true completes the tween before killing it, so value jumps from 4 to 8 and "complete"
  // comes before "kill" in the trace. The result is the number of tweens killed.
  EXPECT_EQ(Eval("Engine.Varlo.Kill('count', true)"), LuaValue(1));
  EXPECT_EQ(Eval("value"), LuaValue(8.0));
  EXPECT_EQ(Eval("trace"), LuaValue("start cue complete kill "));
  EXPECT_EQ(Eval("slide:IsActive()"), LuaValue(false));
  EXPECT_EQ(Eval("Engine.Varlo.activeCount"), LuaValue(0));
}

TEST_F(VarloLuaTest, CallbackErrorsAreLoggedWithTracebackAndTheTweenGoesOn) {
  engine::LogCapture log;
  Run(R"(
    done = false
    value = 0
    Engine.Varlo.To(function() return value end, function(v) value = v end, 1, 0.125)
      :OnStart(function() error("start failed") end)
      :OnComplete(function() done = true end)
  )");
  // The tween lasts 8 frames at 1/64 s, so 12 leave some to spare.
  Frames(12);
  EXPECT_EQ(Eval("done"), LuaValue(true));
  EXPECT_EQ(Eval("value"), LuaValue(1.0));
  // A count of exactly one also shows that a failed OnStart is not called again on later frames.
  ASSERT_EQ(log.Count(engine::LogSeverity::Error, "start failed"), 1u);
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "stack traceback"));
}

TEST_F(VarloLuaTest, WrongArgumentsAreNamedErrors) {
  const std::pair<const char*, const char*> cases[] = {
      {"Engine.Varlo.To(nil, function() end, 1, 1)", "getter must be a function"},
      {"Engine.Varlo.DOMove(nil, Engine.Vector3.New(0, 0, 0), 1)", "Engine.Transform"},
      {"Engine.Varlo.To(function() return 0 end, function() end, 'x', 1)", "number"},
  };
  // Each needle is just the part of the message that names the problem, so the rest of the wording
  // may change.
  for (const auto& [source, needle] : cases) {
    SCOPED_TRACE(source);
    const engine::lua::LuaError e = LuaErrorOf([&] { Run(source); });
    EXPECT_NE(std::string(e.what()).find(needle), std::string::npos) << e.what();
  }
}

}  // namespace
