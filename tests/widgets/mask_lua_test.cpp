// The click catcher, the hollow mask and the scratch card as scripts reach
// them.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/log.h"
#include "engine/canvas/raw_image.h"
#include "engine/controls/button.h"
#include "engine/lua/lua_state.h"
#include "engine/lua/lua_table.h"
#include "engine/pointer/input.h"
#include "engine/support/event_fixture.h"
#include "script_api/host_bindings.h"
#include "support/lua_chunk.h"
#include "widgets/ui_erase_mask.h"
#include "widgets/ui_hollow_component.h"
#include "widgets/ui_penetrate_event.h"
#include "widgets/widgets_fixture.h"

namespace {

using engine::Input;
using engine::Ref;
using engine::SceneObject;

class MaskLuaTest : public event_test::EventTest, protected widgets_test::AppFixture {
 protected:
  // The host types have to be bound before a chunk runs, since the scripts use Engine.* and call
  // methods on the components handed to them.
  MaskLuaTest() { script_api::BindHost(lua); }
  void Set(const char* name, const engine::lua::LuaValue& value) { lua.Global().RawSet(name, value); }
  // Converts inside Lua, so a number compares as text: a `calls` of 2 gives "2", and a global that
  // was never set gives "nil".
  std::string Global(const char* name) {
    const engine::lua::LuaValue value = lua.DoString(std::string("return tostring(") + name + ")").at(0);
    return std::string(value.AsString().value_or("?"));
  }
  // A 100x100 card at (300, 200) of the screen, centred there.
  Ref<UIEraseMask> Card() {
    Ref<SceneObject> obj = Box("Card", m_root.Get(), {300, 200}, {100, 100}, false);
    // The position is that of the pivot, so the card covers 250 to 350 across and 150 to 250 up.
    // The strokes below stay within this range.
    static_cast<engine::RectTransform&>(obj->GetTransform()).SetPivot({0.5f, 0.5f});
    // The card stays inactive until its image and texture are set, so its start-up code finds them
    // in place whatever the order in which the components were added.
    obj->SetActive(false);
    Ref<UIEraseMask> card = obj->AddComponent<UIEraseMask>();
    Ref<engine::RawImage> image = obj->AddComponent<engine::RawImage>();
    image->SetTexture(engine::MakeRef<engine::Texture2D>(100, 100));
    card->SetUiTex(image);
    obj->SetActive(true);
    return card;
  }

  // Declared before the Lua state and so destroyed after it: messages logged while the state
  // closes are still captured.
  engine::LogCapture log;
  engine::lua::LuaState lua;
};

TEST_F(MaskLuaTest, ScriptsDriveTheCardAndHearItsProgress) {
  Ref<UIEraseMask> card = Card();
  Set("card", card);
  // Counted after the card became a global, so the reference held for that is part of the baseline
  // and a difference at the end comes from the callback.
  const int refsBefore = lua.LiveReferences();
  // The script calls the pointer handlers itself, with screen positions from 270 to 330 through
  // the card's middle, so no frame or hit test is involved. Three points must give exactly one
  // report, of more than 0.2.
  test_support::RunChunk(lua, R"(
    reports = {}
    local function heard(p) reports[#reports + 1] = p end
    card.onProgressUpdate = heard
    assert(card.onProgressUpdate == heard, "the property gives the function back")
    card:StartErase()
    local e = Engine.PointerEventData.New()
    for _, x in ipairs({270, 285, 330}) do
      e.position = Engine.Vector2(x, 200)
      if x == 270 then card:OnPointerDown(e) else card:OnDrag(e) end
    end
    card:OnPointerUp(e)
    assert(#reports == 1 and reports[1] > 0.2, tostring(reports[1]))
    card:StopErase()
    card:UpdateProgressLimit(0.9)
  )");
  EXPECT_FALSE(card->stopped()) << "a higher limit resumes";
  EXPECT_FLOAT_EQ(card->progressLimit(), 0.9f);
  test_support::RunChunk(lua, "card.onProgressUpdate = nil assert(card.onProgressUpdate == nil)");
  // The line before released the first callback. A new one is set so that destroying the card has
  // a reference to give back.
  test_support::RunChunk(lua, "card.onProgressUpdate = function() end");
  engine::Object::DestroyImmediate(card->Owner());
  EXPECT_EQ(lua.LiveReferences(), refsBefore) << "a destroyed card lets go of its callback";
}

TEST_F(MaskLuaTest, AScriptErrorInTheProgressCallbackIsLoggedAndTheCardGoesOn) {
  Ref<UIEraseMask> card = Card();
  card->StartErase();
  Set("card", card);
  // The counter goes up before the error is raised, so the failed call is counted as well.
  test_support::RunChunk(lua, R"(
    calls = 0
    card.onProgressUpdate = function(p)
      calls = calls + 1
      if calls == 1 then error("the prize is not ready") end
    end
  )");
  // A replayed stroke: down, then drags past the drag threshold.
  Input::PressTouch(0, {260, 200});
  Frame();
  // One frame after each move lets the card see the stroke as separate drags, enough of them for a
  // second report after the one that fails.
  for (float x : {275.0f, 290.0f, 305.0f, 320.0f, 335.0f}) {
    Input::MoveTouch(0, {x, 200});
    Frame();
  }
  Input::ReleaseTouch(0);
  Frame();
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "the prize is not ready")) << log.Lines().size();
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "stack traceback"));
  // Exactly two calls: the error neither removed the callback nor ended the stroke.
  EXPECT_EQ(Global("calls"), "2") << "the next curve reported again";
}

TEST_F(MaskLuaTest, ScriptsSetTheHoleAndHearTheCatcher) {
  Ref<SceneObject> ok = Box("OK", {100, 100}, {200, 100});
  Ref<engine::Button> button = ok->AddComponent<engine::Button>();
  Ref<SceneObject> top = Box("Top", m_root.Get(), {0, 0}, {800, 600}, false);
  Ref<Framework::UI::UIPenetrateEvent> catcher = top->AddComponent<Framework::UI::UIPenetrateEvent>();
  // This veil keeps the pivot in its lower left corner at (0, 0), so its local coordinates equal
  // screen coordinates. The button at (100, 100), 200x100 large, therefore gives targetMin.x = 100
  // and targetMax.y = 100 + 100 = 200.
  Ref<SceneObject> veil = Box("Veil", m_root.Get(), {0, 0}, {800, 600}, false);
  Ref<Framework::UI::UIHollowComponent> mask = veil->AddComponent<Framework::UI::UIHollowComponent>();
  Set("button", button);
  Set("catcher", catcher);
  Set("mask", mask);
  test_support::RunChunk(lua, R"(
    trace = ""
    button.onClick:AddListener(function() trace = trace .. " button" end)
    catcher.onClick = function() trace = trace .. " catcher" end
    mask:SetTarget(button.transform)
    assert(mask.targetMin.x == 100 and mask.targetMax.y == 200, tostring(mask.targetMax))
    local e = Engine.PointerEventData.New()
    e.position = Engine.Vector2(150, 150)
    catcher:OnPointerClick(e)
    mask:SetTarget(Engine.Vector3(0, 0, 0), Engine.Vector3(0, 0, 0))
    mask:SetTarget(nil)
  )");
  // The order matters: the catcher first hands the click at (150, 150) to the button beneath, then
  // calls its own callback.
  EXPECT_EQ(Global("trace"), " button catcher");
  // The script passes a transform, then a pair of zero corners, then nil; the three calls together
  // give a single warning.
  EXPECT_EQ(log.Count(engine::LogSeverity::Warning, "UIHollowComponent 'Veil': no target"), 1u);
}

}  // namespace
