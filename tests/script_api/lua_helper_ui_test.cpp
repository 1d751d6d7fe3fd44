// LuaHelper's window, pool, shader and event-trigger members, called from a
// script as the game calls them.
#include <gtest/gtest.h>

#include "engine/graphics/shader.h"
#include "engine/pointer/event_trigger.h"
#include "engine/pointer/pointer_event_data.h"
#include "ui/ui_manager_fixture.h"

namespace {

using ui_test::LuaValue;
using ui_test::Window;

// Adds nothing to WindowTest except a suite name of its own.
class LuaHelperUITest : public ui_test::WindowTest {};

TEST_F(LuaHelperUITest, WindowsAreShownStackedAndClearedFromScripts) {
  AddWindows({Window("A"), Window("B"), Window("C")});
  // 'kept' is stored while A is the current window, so it belongs to A and comes back to A when B
  // is hidden. An unknown window name gives nil from GetUIBase.
  EXPECT_EQ(Run(R"(
    LuaHelper.ShowUIImmediate('A', 1, 'two')
    local shown, state = LuaHelper.IsShowUI('A'), LuaHelper.GetUIBase('A').uiState
    Framework.UI.UIManager.instance:SetCurrentWindowInfo('kept')
    LuaHelper.ShowUIImmediate('B')
    LuaHelper.HideUI('B')
    return shown, state, LuaHelper.GetUIBase('Nope'), LuaHelper.IsShowUI('B')
  )"),
            (std::vector<LuaValue>{LuaValue(true), LuaValue(0), LuaValue(), LuaValue(false)}));
  // B is loaded before A is hidden. Hiding B then shows A again, with the kept entry info instead
  // of the arguments 1 and 'two', and only after that is B hidden.
  EXPECT_EQ(Calls(), "A:load A:show:1,two B:load A:hide B:show A:show:entry(kept) B:hide");

  // Showing B and then C puts A and B on the stack; removing A's data leaves B. C, the window on
  // show, is not on it.
  Run("LuaHelper.ShowUIImmediate('B'); LuaHelper.ShowUIImmediate('C'); LuaHelper.RemoveWindowStackData('A')");
  EXPECT_EQ(StackNames(), std::vector<std::string>{"B"});
  // Reading the calls also empties the record, so the next check sees only what ClearUI causes.
  Calls();
  Run("LuaHelper.ClearUI()");
  // A and B are already hidden and are just unloaded, while C is hidden first. A is still unloaded
  // here although its stack data was removed.
  EXPECT_EQ(Calls(), "A:unload B:unload C:hide C:unload");  // record by record
  EXPECT_TRUE(StackNames().empty());
  EXPECT_EQ(Run("return LuaHelper.GetUIBase('A')").at(0), LuaValue());

  // The asynchronous request opens a later frame.
  Run("LuaHelper.ShowUI('C', 5)");
  // Nothing is loaded within the request itself; loading and showing happen in the frames run
  // next.
  EXPECT_EQ(Calls(), "");
  FramesUntilShown("C");
  EXPECT_EQ(Calls(), "C:load C:show:5");
}

TEST_F(LuaHelperUITest, AMissingWindowNameIsLoggedNotRaised) {
  Run("LuaHelper.ShowUI(nil, 1); LuaHelper.ShowUIImmediate(nil); LuaHelper.HideUI(nil); LuaHelper.ShowUI('')");
  // The name sits between the two spaces of the message, and both nil and '' leave it blank, so
  // the four calls log the same text.
  EXPECT_EQ(log.Count(engine::LogSeverity::Error, "UI:  is null or empty!"), 4u);
  EXPECT_TRUE(manager->records().empty());
}

TEST_F(LuaHelperUITest, TheUICameraRootAndCanvasSizeAreTheManagers) {
  const std::vector<LuaValue> got =
      Run("local s = LuaHelper.GetCanvasSize(); return LuaHelper.uiCamera, LuaHelper.uiRoot, s.x, s.y");
  EXPECT_EQ(got.at(0).AsObject<engine::Camera>(), scene.uiCamera);
  EXPECT_EQ(got.at(1).AsObject<engine::RectTransform>(), manager->uiRoot());
  const engine::Vector2 size = manager->uiRoot()->Size();
  EXPECT_GT(size.x, 0);
  EXPECT_EQ(got.at(2), LuaValue(static_cast<double>(size.x)));
  EXPECT_EQ(got.at(3), LuaValue(static_cast<double>(size.y)));

  Run("done = false; LuaHelper.RefreshAllText(function() done = true end)");
  for (int i = 0; i < 40 && Run("return done").at(0) != LuaValue(true); ++i) Frames(1);
  EXPECT_EQ(Run("return done").at(0), LuaValue(true));
}

TEST_F(LuaHelperUITest, PoolsAndShadersAreReachedThroughTheFacade) {
  AddWindow(Window("Item"));
  // The locals are read straight after the calls, so with false as the last argument the callbacks
  // must have run before each call returned. first == again holds only if the object given back to
  // the pool is handed out a second time.
  const std::vector<LuaValue> got = Run(R"(
    local path = 'res/ui/prefab/item.prefab'
    local first, again, object, ok
    LuaHelper.LoadFromPool(path, function(go) first = go end, false)
    LuaHelper.UnloadToPool(first)
    LuaHelper.LoadFromPool(path, function(go) again = go end, false)
    LuaHelper.LoadObjectFromPool(path, function(obj) object = obj end, false)
    local handle = LuaHelper.LoadAssetFromPool(path, function(success) ok = success end, false)
    LuaHelper.InitShader({Engine.Shader.Find('UI/Default')})
    return first.name, first == again, object.name, ok, handle.isDone, LuaHelper.GetShader('UI/Default') ~= nil
  )");
  // The pooled instance carries its full path as its name, while the object from
  // LoadObjectFromPool is called just "item".
  EXPECT_EQ(got, (std::vector<LuaValue>{LuaValue("res/ui/prefab/item.prefab"), LuaValue(true), LuaValue("item"),
                                        LuaValue(true), LuaValue(true), LuaValue(true)}));
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Info, "Shader: UI/Default"));
}

TEST_F(LuaHelperUITest, EventTriggerEntriesAreAddedPerCallAndRemovedByType) {
  Run(R"(
    target = Engine.GameObject.New('Target')
    clicks, downs = 0, 0
    local click = Engine.EventTriggerType.PointerClick
    LuaHelper.AddEventTrigger(target, click, function(data) clicks = clicks + 1 end)
    LuaHelper.AddEventTrigger(target, click, function(data) clicks = clicks + 10 end)
    LuaHelper.AddEventTrigger(target, Engine.EventTriggerType.PointerDown, function(data) downs = downs + 1 end)
    LuaHelper.AddEventTrigger(nil, click, function() end)
  )");
  // The script keeps target in a global so that later chunks and this C++ code can reach the same
  // object.
  auto target = Run("return target").at(0).AsObject<engine::SceneObject>();
  engine::Ref<engine::EventTrigger> trigger = target->GetComponent<engine::EventTrigger>();
  ASSERT_TRUE(trigger);
  // Two click entries and one for pointer down: a second listener for the same type gets its own
  // entry. The call with a nil target adds nothing and raises nothing.
  EXPECT_EQ(trigger->Triggers().size(), 3u);
  // Counted: the scripts' listeners keep what they are given.
  engine::Ref<engine::PointerEventData> data = engine::MakeRef<engine::PointerEventData>();
  trigger->OnPointerClick(*data);
  trigger->OnPointerDown(*data);
  // One click runs both listeners, 1 + 10 = 11, so a lost or repeated listener would show in the
  // sum.
  EXPECT_EQ(Run("return clicks, downs"), (std::vector<LuaValue>{LuaValue(11), LuaValue(1)}));

  Run("LuaHelper.RemoveEventTrigger(target, Engine.EventTriggerType.PointerClick)");
  // Removing by type takes both click entries at once, 3 - 2 = 1. This is an ASSERT because
  // front() below needs an entry.
  ASSERT_EQ(trigger->Triggers().size(), 1u);
  EXPECT_EQ(trigger->Triggers().front()->eventID, engine::EventTriggerType::PointerDown);
  Run("LuaHelper.RemoveAllEventTrigger(target)");
  EXPECT_TRUE(trigger->Triggers().empty());
  EXPECT_TRUE(target->GetComponent<engine::EventTrigger>());  // the component stays

  // An event type outside 0..16 or a missing function is refused, and no
  // entry is left behind.
  Run(R"(
    local ok1, e1 = pcall(LuaHelper.AddEventTrigger, target, 99, function() end)
    assert(not ok1 and tostring(e1):find("99 is none of the event types"), tostring(e1))
    local ok2, e2 = pcall(LuaHelper.AddEventTrigger, target, Engine.EventTriggerType.Drag, nil)
    assert(not ok2 and tostring(e2):find("e must be a function"), tostring(e2))
  )");
  EXPECT_TRUE(trigger->Triggers().empty());
}

}  // namespace
