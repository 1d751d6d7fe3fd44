// Gestures and touch effects as scripts see them.
#include <gtest/gtest.h>

#include "engine/lua/lua_state.h"
#include "engine/scene/engine.h"
#include "input/gesture_processor_mono.h"
#include "input/mouse_click.h"
#include "input_fixture.h"
#include "script_api/host_bindings.h"
#include "support/lua_chunk.h"

namespace {

// Runs the gesture processor and the touch effects from Lua chunks, with the host bindings put
// into one Lua state by the constructor. Chunks of a test share that state's globals: listeners
// registered by the first chunk fill a table while Replay runs the frames, and a later chunk
// compares it with the expected events. A chunk therefore has to register before the replay
// starts, and anything meant for a later chunk must not be local.
class InputLuaTest : public input_test::InputTest {
 protected:
  InputLuaTest() { script_api::BindHost(lua); }
  void Run(std::string_view source) { test_support::RunChunk(lua, source); }
  engine::lua::LuaState lua;
};

TEST_F(InputLuaTest, ScriptListenersReceiveAPinchAndGoWithTheirComponent) {
  // Taken before any listener exists, as the baseline for the leak check at the end of the test.
  const int refsBefore = lua.LiveReferences();
  // The second single-touch-begin listener replaces the first, so "old" must not turn up in the
  // results. A nil listener is accepted.
  Run(R"(
    got = {}
    gestureGo = Engine.GameObject.New("World")
    local g = gestureGo:AddComponent(GestureProcessorMono)
    assert(g.UIObstacle == true and g.allowTag == "" and g.currentSelectedGameObject == nil)
    g:AddSingleTouchBeginListener(function(pos) got[#got + 1] = "old" end)
    g:AddSingleTouchBeginListener(function(pos) got[#got + 1] = string.format("SB %g %g", pos.x, pos.y) end)
    g:AddDoubleTouchBeginListener(function(c, d) got[#got + 1] = string.format("DB %g %g %.2f", c.x, c.y, d) end)
    g:AddDoubleMovingListener(function(c, d) got[#got + 1] = string.format("DM %g %g %.2f", c.x, c.y, d) end)
    g:AddDoubleTouchEndListener(function(p, d) got[#got + 1] = string.format("DE %g %g %.2f", p.x, p.y, d) end)
    g:AddSingleTouchEndListener(function(pos) error("listener failed") end)
    g:AddLateUpdateListener(nil)
  )");
  // The expected pinch values follow from these positions: fingers at x 400 and 600 give centre
  // 500 and distance 0.20 for 200 pixels; moving the second to 700 gives (400 + 700) / 2 = 550 and
  // 0.30.
  Replay(R"({"frame": 1, "touches": [{"id": 0, "phase": "Began", "x": 400, "y": 1000}]}
{"frame": 2, "touches": [{"id": 1, "phase": "Began", "x": 600, "y": 1000}]}
{"frame": 3, "touches": [{"id": 1, "phase": "Moved", "x": 700, "y": 1000}]}
{"frame": 4, "touches": [{"id": 0, "phase": "Ended"}, {"id": 1, "phase": "Ended"}]}
{"frame": 5, "touches": [{"id": 2, "phase": "Began", "x": 10, "y": 10}]}
{"frame": 6, "touches": [{"id": 2, "phase": "Ended"}]})",
         6);
  Run(R"(
    local want = {"SB 400 1000", "DB 500 1000 0.20", "DM 550 1000 0.30", "DE 700 1000 0.00", "SB 10 10"}
    assert(#got == #want, table.concat(got, ", "))
    for i = 1, #want do assert(got[i] == want[i], got[i]) end
  )");
  EXPECT_TRUE(m_log.Contains(engine::LogSeverity::Error, "listener failed"));
  EXPECT_TRUE(m_log.Contains(engine::LogSeverity::Error, "stack traceback"));

  // The globals are cleared before the collection, so that Lua itself keeps nothing alive. The
  // count returns to its baseline only if the destroyed component has also let go of its
  // listeners.
  Run("Engine.Object.DestroyImmediate(gestureGo); gestureGo = nil; got = nil");
  Run("collectgarbage()");
  EXPECT_EQ(lua.LiveReferences(), refsBefore);
}

TEST_F(InputLuaTest, MouseClickSettingsFromScripts) {
  engine::Ref<engine::SceneObject> go = engine::SceneObject::Create("MouseClick");
  go->AddComponent<MouseClick>();
  // The component was added from C++; the script reaches it through the class's `instance`.
  // Without a canvas root there is no rectangle to convert into, so TryGetLocalPoint reports false
  // as its first result.
  Run(R"(
    local m = MouseClick.instance
    assert(MouseClick.hasInstance and m.openDrag and m.dragStartDistance == 12 and m.dragDeltaDistance == 6)
    m.clickName = "res/fx/click.prefab"
    m.openDrag = false
    assert(m.clickName == "res/fx/click.prefab" and not m.openDrag and not m.dragging)
    local inside, local_ = m:TryGetLocalPoint(Engine.Vector2(1, 2))
    assert(inside == false and m.canvasRoot == nil)
  )");
}

}  // namespace
