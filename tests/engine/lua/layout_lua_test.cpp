// The layout components as scripts reach them.
#include <gtest/gtest.h>

#include "engine/bindings/engine_lua.h"
#include "engine/scene/engine.h"
#include "lua_fixture.h"

namespace {

using engine::lua::LuaValue;

class LayoutLuaTest : public LuaFixture {
 protected:
  // Members are initialized before this body runs, so the engine already exists when its classes
  // are bound. On the way out the engine goes first and the Lua state, a member of the base, after
  // it.
  LayoutLuaTest() { engine::BindEngine(lua); }
  engine::Engine m_engine{engine::EngineConfig{60.0}};
};

TEST_F(LayoutLuaTest, GroupsElementsFitterAndRebuilder) {
  // Names without `local` become globals, which is how the later Eval chunks reach them. The list
  // starts 10 high, so the 52 expected below shows that the rebuild resized it.
  Run(R"(
    local list = Engine.GameObject.New("List")
    listRect = list:AddComponent(Engine.RectTransform)
    listRect.sizeDelta = Engine.Vector2.New(100, 10)
    group = list:AddComponent(Engine.VerticalLayoutGroup)
    group.spacing = 5
    group:SetPadding(1, 2, 3, 4)
    group.childControlHeight = true
    group.childForceExpandHeight = false
    group.childAlignment = Engine.TextAnchor.UpperCenter
    for i = 1, 2 do
      local item = Engine.GameObject.New("Item" .. i)
      item.transform:SetParent(list.transform)
      item:AddComponent(Engine.RectTransform)
      item:AddComponent(Engine.LayoutElement).preferredHeight = 20
    end
    local fitter = list:AddComponent(Engine.ContentSizeFitter)
    fitter.verticalFit = Engine.ContentSizeFitter.FitMode.PreferredSize
    Engine.LayoutRebuilder.ForceRebuildLayoutImmediate(listRect)
    left, right, top, bottom = group:GetPadding()
  )");
  // The weights give each padding side its own digit, 1 + 2 * 10 + 3 * 100 + 4 * 1000 = 4321, so
  // two swapped sides would change the sum.
  const std::pair<const char*, LuaValue> cases[] = {
      {"listRect.sizeDelta.y", LuaValue(52.0)},  // 3 + 20 + 5 + 20 + 4
      {"group.preferredHeight", LuaValue(52.0)},
      {"Engine.LayoutUtility.GetPreferredHeight(listRect)", LuaValue(52.0)},
      {"left + right * 10 + top * 100 + bottom * 1000", LuaValue(4321)},
      {"group.childAlignment == Engine.TextAnchor.UpperCenter", LuaValue(true)},
      {"group.reverseArrangement", LuaValue(false)},
      {"Engine.GridLayoutGroup.Constraint.FixedRowCount", LuaValue(2)},
  };
  for (const auto& [expression, expected] : cases) {
    SCOPED_TRACE(expression);
    EXPECT_EQ(Eval(expression), expected);
  }
  Run(R"(
    local grid = Engine.GameObject.New("Grid"):AddComponent(Engine.GridLayoutGroup)
    grid.constraintCount = 0
    gridCount = grid.constraintCount
    grid.startCorner = Engine.GridLayoutGroup.Corner.LowerRight
  )");
  // The 0 assigned to constraintCount is raised to 1, neither stored as it is nor refused with an
  // error.
  EXPECT_EQ(Eval("gridCount"), LuaValue(1));
}

}  // namespace
