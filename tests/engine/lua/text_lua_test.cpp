// Engine.Text and the text enumerations as scripts reach them.
#include <gtest/gtest.h>

#include "engine/bindings/engine_lua.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/engine.h"
#include "engine/text/text.h"
#include "lua_fixture.h"

namespace {

using engine::lua::LuaValue;

class TextLuaTest : public LuaFixture {
 protected:
  // The engine member is already built when its classes are bound here, and it is destroyed before
  // the Lua state.
  TextLuaTest() { engine::BindEngine(lua); }
  engine::Engine m_engine{engine::EngineConfig{60.0}};
};

TEST_F(TextLuaTest, PropertiesReachTheTextGraphic) {
  // `label` is global so that later chunks can reach it. It sits under a canvas, which the forced
  // update below needs in order to draw it.
  Run(R"(
    local canvas = Engine.GameObject.New("C")
    canvas:AddComponent(Engine.Canvas)
    local go = Engine.GameObject.New("Label")
    go.transform:SetParent(canvas.transform)
    label = go:AddComponent(Engine.Text)
    label.text = "<b>Hi</b> there"
    label.fontSize = 20
    label.fontStyle = Engine.FontStyle.Italic
    label.alignment = Engine.TextAnchor.LowerRight
    label.horizontalOverflow = Engine.HorizontalWrapMode.Overflow
    label.verticalOverflow = Engine.VerticalWrapMode.Overflow
    label.lineSpacing = 1.5
    label.supportRichText = false
  )");
  // No font has been assigned yet, so the preferred sizes also show that a label can be measured
  // without one.
  const std::pair<const char*, LuaValue> cases[] = {
      {"label.text", LuaValue("<b>Hi</b> there")},
      {"label.fontSize", LuaValue(20)},
      {"label.fontStyle == Engine.FontStyle.Italic", LuaValue(true)},
      {"label.alignment == Engine.TextAnchor.LowerRight", LuaValue(true)},
      {"Engine.TextAnchor.MiddleCenter", LuaValue(4)},
      {"label.horizontalOverflow == Engine.HorizontalWrapMode.Overflow", LuaValue(true)},
      {"label.verticalOverflow == Engine.VerticalWrapMode.Overflow", LuaValue(true)},
      {"label.lineSpacing", LuaValue(1.5)},
      {"label.supportRichText", LuaValue(false)},
      {"label.font == nil", LuaValue(true)},
      {"label.preferredWidth > label.fontSize", LuaValue(true)},
      {"label.preferredHeight > 0", LuaValue(true)},
      {"label.pixelsPerUnit", LuaValue(1.0)},
  };
  for (const auto& [expression, expected] : cases) {
    SCOPED_TRACE(expression);
    EXPECT_EQ(Eval(expression), expected);
  }
  // Brings the canvases up to date without running a frame, before the counts are read. The string
  // has 15 characters, and the space is not counted as visible: 3 + 2 + 4 + 5 = 14.
  engine::Canvas::ForceUpdateCanvases();
  // Rich text is off: the tags are drawn too.
  EXPECT_EQ(Eval("label.characterCountVisible"), LuaValue(14));
  // The text has no line break and its horizontal overflow is allowed, so it stays on one line.
  EXPECT_EQ(Eval("label.lineCount"), LuaValue(1));
  Run("label.font = Engine.Font.Default()");
  // Default() is called a second time here, so both calls must give fonts that compare equal.
  EXPECT_EQ(Eval("label.font == Engine.Font.Default()"), LuaValue(true));
}

}  // namespace
