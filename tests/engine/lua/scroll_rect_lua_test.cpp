// Engine.ScrollRect as scripts reach it: settings, normalized positions and
// the value-changed event.
#include <gtest/gtest.h>

#include "engine/bindings/engine_lua.h"
#include "engine/scene/engine.h"
#include "lua_fixture.h"

namespace {

using engine::lua::LuaValue;

class ScrollRectLuaTest : public LuaFixture {
 protected:
  // The engine member is already built when its classes are bound here, and it is destroyed before
  // the Lua state.
  ScrollRectLuaTest() { engine::BindEngine(lua); }
  engine::Engine m_engine{engine::EngineConfig{60.0}};
};

TEST_F(ScrollRectLuaTest, SettingsPositionsAndValueChanged) {
  // Anchors and pivot sit at the top left corner of the view, so anchoredPosition.y is the
  // distance scrolled down from the top.
  Run(R"(
    local view = Engine.GameObject.New("View")
    local viewRect = view:AddComponent(Engine.RectTransform)
    viewRect.sizeDelta = Engine.Vector2.New(200, 200)
    local content = Engine.GameObject.New("Content")
    content.transform:SetParent(view.transform)
    contentRect = content:AddComponent(Engine.RectTransform)
    contentRect.anchorMin = Engine.Vector2.New(0, 1)
    contentRect.anchorMax = Engine.Vector2.New(0, 1)
    contentRect.pivot = Engine.Vector2.New(0, 1)
    contentRect.sizeDelta = Engine.Vector2.New(200, 1000)
    contentRect.anchoredPosition = Engine.Vector2.New(0, 0)
    scroll = view:AddComponent(Engine.ScrollRect)
    scroll.content = contentRect
    scroll.horizontal = false
    scroll.movementType = Engine.ScrollRect.MovementType.Clamped
    seen = {}
    scroll.onValueChanged:AddListener(function(v) seen[#seen + 1] = v.y end)
  )");
  // The float literals matter: 0.1f widened to double differs from 0.1, so a plain 0.1 would not
  // equal a setting stored as float.
  const std::pair<const char*, LuaValue> cases[] = {
      {"scroll.content == contentRect", LuaValue(true)},
      {"scroll.viewport == nil", LuaValue(true)},
      {"scroll.movementType == Engine.ScrollRect.MovementType.Clamped", LuaValue(true)},
      {"Engine.ScrollRect.MovementType.Elastic", LuaValue(1)},
      {"scroll.elasticity", LuaValue(0.1f)},
      {"scroll.inertia", LuaValue(true)},
      {"scroll.decelerationRate", LuaValue(0.135f)},
      {"scroll.verticalNormalizedPosition", LuaValue(1.0)},
  };
  for (const auto& [expression, expected] : cases) {
    SCOPED_TRACE(expression);
    EXPECT_EQ(Eval(expression), expected);
  }
  m_engine.RunFrame();
  Run("scroll.verticalNormalizedPosition = 0.5");
  // Content of 1000 in a view of 200 leaves 800 to scroll. Position 1 is the top, so 0.5 gives (1
  // - 0.5) * 800 = 400.
  EXPECT_EQ(Eval("contentRect.anchoredPosition.y"), LuaValue(400.0));
  m_engine.RunFrame();
  // A single entry after two frames means that the first frame, with nothing scrolled, raised no
  // event.
  EXPECT_EQ(Eval("#seen"), LuaValue(1));
  EXPECT_EQ(Eval("seen[1]"), LuaValue(0.5));

  // No frame runs between the two statements, so it is StopMovement that clears the velocity.
  Run("scroll.velocity = Engine.Vector2.New(0, 300); scroll:StopMovement()");
  EXPECT_EQ(Eval("scroll.velocity.y"), LuaValue(0.0));
}

}  // namespace
