// The widgets and the skeleton runtime as scripts reach them.
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform_utility.h"
#include "engine/layout/rect_transform.h"
#include "engine/lua/lua_error.h"
#include "engine/lua/lua_state.h"
#include "engine/lua/lua_table.h"
#include "engine/pointer/pointer_event_data.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_fixture.h"
#include "script_api/host_bindings.h"
#include "support/lua_chunk.h"
#include "widgets/button_ex.h"
#include "widgets/scroll_rect_ex.h"
#include "widgets/text_ex.h"
#include "widgets/text_mark.h"
#include "widgets/widgets_fixture.h"

namespace {

using engine::Ref;
using engine::SceneObject;

// Runs Lua chunks against live widgets and a skeleton, then reads back what the scripts saw. A
// test builds its objects in C++, publishes them as Lua globals, and lets a chunk subscribe, call
// and assert. Frames of the simulated clock run where callbacks or overlays need time to pass.
// Results come back through script globals or through the C++ objects themselves.
class WidgetsLuaTest : public widgets_test::WidgetTest {
 protected:
  WidgetsLuaTest() { script_api::BindHost(lua); }
  void Set(const char* name, const engine::lua::LuaValue& value) { lua.Global().RawSet(name, value); }
  std::string Global(const char* name) {
    // The name is pasted into a chunk, so any Lua expression would work too. The result is text
    // whatever the type: a number 11 comes back as "11".
    const engine::lua::LuaValue value = lua.DoString(std::string("return tostring(") + name + ")").at(0);
    return std::string(value.AsString().value_or("?"));
  }

  // As a member of the derived class, the state is destroyed before the engine and canvas held by
  // the base, so script references are let go while those still exist.
  engine::lua::LuaState lua;
};

TEST_F(WidgetsLuaTest, ScriptsHearTheSkeletonsCallbacks) {
  Ref<SceneObject> obj = SceneObject::Create("Hero");
  // Inactive until the skeleton data is set, so that the animation state exists when the script
  // asks for it.
  obj->SetActive(false);
  Ref<engine::SkeletonAnimation> hero = obj->AddComponent<engine::SkeletonAnimation>();
  hero->SetSkeletonDataAsset(skeleton_test::Figure());
  obj->SetActive(true);
  Set("hero", hero);
  // The Start listener is added after SetAnimation has returned, which is too late to hear that
  // start, so " never" must not turn up in the trace.
  test_support::RunChunk(lua, R"(
    trace = ""
    local state = hero.AnimationState
    state.Complete:AddListener(function(e) trace = trace .. " complete:" .. e.AnimationName end)
    state.Event:AddListener(function(e, name) trace = trace .. " " .. name end)
    state.End:AddListener(function(e) trace = trace .. " end:" .. e.AnimationName end)
    local jump = state:SetAnimation(0, "jump", false)
    jump.Start:AddListener(function() trace = trace .. " never" end)
    jump.Complete:AddListener(function(e) trace = trace .. " entry-complete" end)
    hero.timeScale = 2
  )");
  // Half a second of animation in all, enough for "jump" to raise its event and complete. Not
  // looping, it does not end by itself; the next chunk ends it by setting "idle".
  for (int i = 0; i < 5; ++i) eng.RunFrame();  // 0.25 s x 2
  test_support::RunChunk(lua, R"(
    hero.AnimationState:SetAnimation(0, "idle", true)
    local ok, err = pcall(function() hero.AnimationState:SetAnimation(0, "fly", true) end)
    assert(not ok and tostring(err):find("Animation not found: fly"), tostring(err))
  )");
  // The order is part of the test: the entry's own Complete listener runs before the state's.
  // "end:jump" is there although no frame ran after "idle" was set, so End is raised during that
  // call, and the failed "fly" adds nothing.
  EXPECT_EQ(Global("trace"), " land entry-complete complete:jump end:jump");
}

TEST_F(WidgetsLuaTest, ButtonsImagesAndLayersFromScripts) {
  Ref<Framework::ButtonEx> button = Add<Framework::ButtonEx>("OK");
  // A child of the button, so the calls made on the button's object below have to reach down to
  // it.
  Ref<engine::Image> icon = Add<engine::Image>("Icon", button->Owner());
  Set("btn", button);
  Set("icon", icon);
  for (int i = 0; i < 10; ++i) eng.RunFrame();
  test_support::RunChunk(lua, R"(
    clicks = 0
    btn.onClick:AddListener(function() clicks = clicks + 1 end)
    btn.onClick:Invoke()
    btn.onClick = function() clicks = clicks + 10 end
    btn.onClick:Invoke()
    btn.interactable = false
    assert(btn.interactable == false)
    LuaHelper.SetGray(icon, false, 1)
    assert(icon.material.name ~= "UI/UIEffect", "un-greying a plain graphic makes no material")
    LuaHelper.SetGrayInChildren(btn.gameObject, true, 1)
    assert(icon.material.name == "UI/UIEffect")
    LuaHelper.ChangeLayer(btn.gameObject, "UI")
    assert(icon.gameObject.layer == 5)
    local ok, err = pcall(LuaHelper.ChangeLayer, btn.gameObject, "Nowhere")
    assert(not ok and tostring(err):find("no layer named 'Nowhere'"), tostring(err))
    assert(icon.gameObject.layer == 5)
  )");
  // 1 from the added listener plus 10 from the assigned function. Assigning replaces the
  // listeners; if it merely added one, the second Invoke would give 12.
  EXPECT_EQ(Global("clicks"), "11");
}

// The list from a script: the item callback, the three forms of UpdateTo,
// its counts and its enumeration; an error in the callback is the script's
// error, and the list goes on.
TEST_F(WidgetsLuaTest, ScriptsDriveTheScrollList) {
  Ref<SceneObject> obj = SceneObject::Create("List", canvas.Get());
  // Content, template item and spacing are put in place while the object is inactive, so the list
  // is enabled with its setup complete.
  obj->SetActive(false);
  obj->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 500});
  Ref<Framework::ScrollRectEx> list = obj->AddComponent<Framework::ScrollRectEx>();
  Ref<engine::RectTransform> content = SceneObject::Create("Content", obj.Get())->AddComponent<engine::RectTransform>();
  // The item the list copies. Its height of 100 and the spacing of 10 give a step of 110 per
  // index, from which the script's locations follow: 50 x 110 = 5500 and 10 x 110 = 1100.
  SceneObject::Create("Item", content->Owner())->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
  list->SetContent(content);
  list->SetSpacing({10, 10});
  obj->SetActive(true);
  Set("list", list);
  // UpdateTo with a count alone keeps the location, and an index past the end is held to the last
  // item, 89 of 90. Init(20) fails at item 5, yet the count is already 20, which is why Delete(3)
  // leaves 19.
  test_support::RunChunk(lua, R"(
    assert(Framework.ScrollRectEx.Direction.Vertical == 1)
    seen = {}
    local function fill(item, index)
      assert(item.name == tostring(index))
      seen[#seen + 1] = index
    end
    list.onItemUpdate = fill
    assert(list.onItemUpdate == fill)
    list:Init(100)
    assert(list.GroupCnt == 9 and list.Count == 100 and #seen == 9)
    list:UpdateTo(100, Engine.Vector2(0, 0), 50)
    assert(list:GetNowLocation().y == 5500 and seen[#seen] == 56)
    list:UpdateTo(100, 10)
    assert(list:GetNowLocation().y == 1100)
    list:UpdateTo(90)
    assert(list.Count == 90 and list:GetNowLocation().y == 1100)
    assert(list:GetLocation(1000).y == list:GetPosition(89).y)
    list.onItemUpdate = function(item, index) if index == 5 then error("no data for 5") end end
    local ok, err = pcall(list.Init, list, 20)
    assert(not ok and tostring(err):find("no data for 5"), tostring(err))
    list.onItemUpdate = nil
    assert(list.onItemUpdate == nil)
    list:Delete(3)
    assert(list.Count == 19)
  )");
  // Half a second of clock, in which the deletion begun by the script comes to its end.
  for (int i = 0; i < 10; ++i) eng.RunFrame();
  EXPECT_FALSE(list->deleting());
  EXPECT_TRUE(list->Vertical());
}

TEST_F(WidgetsLuaTest, ATextsLinkClickReachesTheScriptWithItsHref) {
  Ref<Framework::TextEx> text = Add<Framework::TextEx>("Label");
  text->GetRectTransform()->SetSizeDelta({400, 100});
  text->SetUseEx(true);
  // The script gets the object and not the component, so it also has to find the text through
  // GetComponent and the Framework table.
  Set("label", Ref<SceneObject>(text->Owner()));
  test_support::RunChunk(lua, R"(
    local t = label:GetComponent(Framework.TextEx)
    hrefs = ""
    t.onHrefClick:AddListener(function(href) hrefs = hrefs .. "[" .. href .. "]" end)
    t.text = 'see <url href="bag">the bag</url>'
    assert(t.imgSize == 16)
    t.imgSize = 0
    t:SetGray(false, 1)
    assert(t.material.name ~= "UI/UIEffect")
  )");
  eng.RunFrame();  // the overlay follows the text in the same frame
  EXPECT_EQ(text->imgSize(), 0);
  Ref<SceneObject> child = text->Owner()->FindChild("TextMark");
  ASSERT_TRUE(child);
  Ref<Framework::TextMark> overlay = child->GetComponent<Framework::TextMark>();
  ASSERT_TRUE(overlay);
  EXPECT_EQ(overlay->CanvasRendererRef().Vertices().size(), 4u) << "the link's underline is drawn";
  engine::PointerEventData click;
  // The link's bounds are in the overlay's own space, so their centre goes through the child's
  // transform to the world and from there to a screen point, the form in which a pointer event
  // carries its position.
  click.position = engine::RectTransformUtility::WorldToScreenPoint(
      nullptr, child->GetTransform().TransformPoint(text->markList().at(0)->bounds.at(0).center));
  overlay->OnPointerClick(click);
  // The listener receives the href attribute, "bag", not the visible words "the bag", and a single
  // click calls it once.
  EXPECT_EQ(Global("hrefs"), "[bag]");
}

}  // namespace
