// A Lua error raised inside a frame call reaches the engine log with its
// traceback, and the frame loop goes on.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/lua/lua_function.h"
#include "engine/lua/lua_state.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace {

// Calls a Lua function from an engine frame callback, with nothing around the call to catch its
// error.
class ScriptDriver : public engine::Behaviour {
  OMBRIX_COMPONENT(ScriptDriver, engine::Behaviour)
  engine::lua::LuaFunction update;
  int frames = 0;

 protected:
  void Update() override {
    // Counted before the call, so a frame whose script fails still counts.
    ++frames;
    update.Call({});
  }
};
OMBRIX_DEFINE_TYPE(ScriptDriver, "Tests.ScriptDriver") {}

TEST(ScriptErrorLog, LuaErrorInAFrameCallIsLoggedWithItsTraceback) {
  engine::LogCapture log;
  engine::Engine eng{engine::EngineConfig{60.0}};
  engine::lua::LuaState lua;
  lua.DoChunk(R"(
    local function inner() error("boom in inner") end
    function Update() inner() end
  )",
              "@res/lua/main.bytes");
  auto driver = engine::SceneObject::Create("Lua")->AddComponent<ScriptDriver>();
  driver->update = lua.Global().GetFunction("Update");
  eng.RunFrame();
  eng.RunFrame();
  EXPECT_EQ(driver->frames, 2);
  ASSERT_EQ(log.Count(engine::LogSeverity::Error, "boom in inner"), 1u);  // the second frame's is a repeat
  const std::string& line = log.Lines().back().text;
  EXPECT_NE(line.find("res/lua/main.bytes:2: boom in inner"), std::string::npos) << line;
  EXPECT_NE(line.find("stack traceback:"), std::string::npos) << line;
  EXPECT_NE(line.find("in function 'Update'"), std::string::npos) << line;
}

}  // namespace
