// The window manager: loading windows from their templates, record states,
// the window stack with saved state, sorting orders and hiding.
#include <gtest/gtest.h>

#include "engine/lua/lua_error.h"
#include "engine/math/layer_mask.h"
#include "ui/ui_manager_fixture.h"

namespace {

using Framework::UI::UIArgs;
using Framework::UI::UILoadState;
using Framework::UI::UIState;
using ui_test::LuaValue;
using ui_test::Ref;
using ui_test::UIBase;
using ui_test::UIManager;
using ui_test::Window;

// Drives the window manager through showing, hiding, stacking and destroying windows, and compares
// the steps noted by the Lua window scripts with the manager's records, stack and sorting orders.
// A test first registers its templates with AddWindow or AddWindows. It then shows windows either
// with ShowUI, which needs frames to finish loading, or with ShowUIImmediate, which is done on
// return. Calls() empties the list it reads, so an expected string covers only the steps since the
// previous Calls(), and a bare Calls() discards the setup steps.
class UIManagerTest : public ui_test::WindowTest {};

TEST_F(UIManagerTest, ShowLoadsTheTemplateAndOpensTheWindowUnderItsLayerRoot) {
  AddWindow(Window("Bag").Layer("Popup"));
  manager->ShowUI("Bag", UIArgs{7, "x"});
  Ref<Framework::UI::UIData> record = manager->GetUI("Bag");
  ASSERT_TRUE(record);
  // The record exists as soon as the request is made, but the window component does not until the
  // load finishes, so callers must expect a record without a UIBase.
  EXPECT_EQ(record->uIState(), UILoadState::Loading);
  EXPECT_FALSE(manager->GetUIBase("Bag"));
  FramesUntilShown("Bag");

  EXPECT_EQ(Calls(), "Bag:load Bag:show:7,x");
  EXPECT_EQ(record->uIState(), UILoadState::Complete);
  EXPECT_TRUE(record->asyncAsset());
  Ref<UIBase> bag = Shown("Bag");
  ASSERT_TRUE(bag);
  engine::SceneObject& obj = *bag->Owner();
  EXPECT_EQ(obj.Name(), "Bag");  // "(Clone)" removed
  EXPECT_EQ(obj.Parent(), Ref<engine::SceneObject>(scene.popup->Owner()));
  auto* rect = dynamic_cast<engine::RectTransform*>(&obj.GetTransform());
  ASSERT_NE(rect, nullptr);
  // With the template's anchors at (0,0) and (1,1), these offsets make the window reach one unit
  // past its layer root on every side.
  EXPECT_EQ(rect->OffsetMin(), engine::Vector2(-1, -1));
  EXPECT_EQ(rect->OffsetMax(), engine::Vector2(1, 1));
  EXPECT_TRUE(bag->canvas()->OverrideSorting());
  // 4000 is the first place in the Popup layer; further windows there go up in steps of 200.
  EXPECT_EQ(bag->sortingOrder(), 4000);
  EXPECT_EQ(bag->uiState(), UIState::Show);
  EXPECT_TRUE(bag->graphicRaycaster());
  // The script table holds its reference table and the window.
  EXPECT_EQ(Run("local w = windows['ui.Bag']; return w.ui.gameObject.name, w.uiBase == "
                "w.ui.gameObject:GetComponent('UIBase')"),
            (std::vector<LuaValue>{LuaValue("Bag"), LuaValue(true)}));

  // A synchronous request shows before it returns.
  AddWindow(Window("Shop"));
  manager->ShowUIImmediate("Shop", {});
  EXPECT_TRUE(manager->IsShow("Shop"));
  // The new window is loaded before the old one is hidden. Bag gives way although it sits in
  // another layer: replacement follows the window type, not the layer.
  EXPECT_EQ(Calls(), "Shop:load Bag:hide Shop:show");
}

TEST_F(UIManagerTest, TwoRequestsInOneFrameLoadOnceWithTheLatestArgumentsAndTheFirstCallback) {
  AddWindow(Window("Bag"));
  int first = 0;
  int second = 0;
  // The second request arrives while the first is still loading. It replaces the pending arguments
  // but not the pending callback, so the script sees 2 and only `first` is counted.
  manager->ShowUI(
      "Bag", false, [&] { ++first; }, UIArgs{1});
  manager->ShowUI(
      "Bag", false, [&] { ++second; }, UIArgs{2});
  FramesUntilShown("Bag");
  EXPECT_EQ(Calls(), "Bag:load Bag:show:2");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  // A single child under the layer root shows that the two requests did not create two instances.
  EXPECT_EQ(scene.defaultLayer->Owner()->ChildCount(), 1u);

  // Once loaded, a request's callback runs at once.
  manager->ShowUI(
      "Bag", false, [&] { ++second; }, UIArgs{3});
  // The count is 1, not 2, because the callback passed during loading was dropped for good and is
  // not run later.
  EXPECT_EQ(second, 1);
  EXPECT_EQ(Calls(), "Bag:update:3");
}

TEST_F(UIManagerTest, ShowingAShownWindowUpdatesItAndBringsItToTheFront) {
  // Dialogs are used because two plain windows would not stay shown together: showing B would hide
  // A.
  AddWindows({Window("A").Dialog(), Window("B").Dialog()});
  manager->ShowUIImmediate("A", {});
  manager->ShowUIImmediate("B", {});
  EXPECT_EQ(Order("A"), 2000);
  EXPECT_EQ(Order("B"), 2200);
  Calls();
  manager->ShowUIImmediate("A", UIArgs{9});
  EXPECT_EQ(Calls(), "A:update:9");
  EXPECT_EQ(Shown("A")->Owner()->SiblingIndex(), 1);
  // A moves to the last sibling place and the layer is numbered again: B takes place 0 with 2000,
  // A place 1 with 2000 + 200.
  EXPECT_EQ(Order("A"), 2200);
  EXPECT_EQ(Order("B"), 2000);
}

TEST_F(UIManagerTest, ClosingTheCurrentWindowReturnsToTheOneBehindWithItsSavedState) {
  AddWindows({Window("A"), Window("B"), Window("D").Dialog()});
  manager->ShowUIImmediate("A", {});
  // The arguments are saved on the current window's entry. When B replaces A, that entry goes onto
  // the stack with them, and A's OnShow receives it on the way back.
  manager->SetCurrentWindowInfo(UIArgs{"page", 3});
  manager->ShowUIImmediate("B", {});
  EXPECT_EQ(Calls(), "A:load A:show B:load A:hide B:show");
  EXPECT_EQ(StackNames(), std::vector<std::string>{"A"});
  EXPECT_EQ(manager->currentWindow()->name(), "B");

  // A dialog neither pushes nor pops.
  manager->ShowUIImmediate("D", {});
  manager->HideUI("D");
  EXPECT_EQ(Calls(), "D:load D:show D:hide");
  EXPECT_EQ(StackNames(), std::vector<std::string>{"A"});
  EXPECT_TRUE(manager->IsShow("B"));

  // A is shown first, with its stack entry; then B is hidden.
  manager->HideUI("B");
  EXPECT_EQ(Calls(), "A:show:entry(page/3) B:hide");
  EXPECT_TRUE(StackNames().empty());
  EXPECT_TRUE(manager->IsShow("A"));
  EXPECT_FALSE(manager->IsShow("B"));
  EXPECT_EQ(manager->currentWindow()->name(), "A");
  // The saved state is handed over once: after the return, A's current entry starts out empty
  // again.
  EXPECT_TRUE(manager->currentWindow()->args().empty());

  // Showing the current window again forgets the state saved for it.
  manager->SetCurrentWindowInfo(UIArgs{"again"});
  manager->ShowUIImmediate("A", {});
  EXPECT_TRUE(manager->currentWindow()->args().empty());

  // Closing the last window hides it; nothing is behind it.
  manager->HideUI("A");
  // The stack is empty at this point, so closing A leaves no current window at all.
  EXPECT_FALSE(manager->currentWindow());
  EXPECT_EQ(Calls(), "A:update A:hide");
}

TEST_F(UIManagerTest, TheWindowBeingReplacedMayShowOrCloseWindowsInItsOnHide) {
  AddWindows({Window("A"), Window("B"), Window("C"), Window("S")});
  // A opens C from its first OnHide; S closes itself from its OnHide.
  Run(R"(local a, s = windows['ui.A'], windows['ui.S']
         local hideA, hideS = a.OnHide, s.OnHide
         function a:OnHide() hideA(self); if not opened then opened = true; LuaHelper.ShowUIImmediate('C') end end
         function s:OnHide() hideS(self); LuaHelper.HideUI('S') end)");
  manager->ShowUIImmediate("A", {});
  // B is loaded first, then A is hidden, and A's OnHide opens C before B is shown. The manager
  // therefore has to look at the current window again after the hide, or C would stay visible
  // beside B and be missing from the stack.
  manager->ShowUIImmediate("B", {});
  // C became the current window inside A's OnHide; B replaces it in turn.
  EXPECT_EQ(Calls(), "A:load A:show B:load A:hide C:load C:show C:hide B:show");
  // A was pushed once, when it was replaced by C, and C once, when it was replaced by B.
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(manager->currentWindow()->name(), "B");
  EXPECT_FALSE(manager->IsShow("C"));
  // C comes back first, then A. The global `opened` keeps A's OnHide from opening C a second time.
  manager->HideUI("B");
  manager->HideUI("C");
  EXPECT_EQ(Calls(), "C:show:entry() B:hide A:show:entry() C:hide");

  // S closed itself: nothing to return to it.
  manager->HideAllUI(false);
  manager->ShowUIImmediate("S", {});
  manager->ShowUIImmediate("B", {});
  // S:hide appears once, so the HideUI call nested in OnHide does not run OnHide again. B has no
  // load step because HideAllUI(false) kept it loaded.
  EXPECT_EQ(Calls(), "A:hide S:load S:show S:hide B:show");
  EXPECT_TRUE(StackNames().empty());
  EXPECT_EQ(manager->currentWindow()->name(), "B");
  EXPECT_TRUE(manager->IsShow("B"));
}

TEST_F(UIManagerTest, TheClosingWindowStaysVisibleUntilTheReloadedWindowBehindItIsShown) {
  AddWindows({Window("A").DestroyOnHide(), Window("B")});
  manager->ShowUIImmediate("A", {});
  manager->ShowUIImmediate("B", {});
  EXPECT_EQ(Calls(), "A:load A:show B:load A:hide A:unload B:show");
  // The record is gone, but A's stack entry remains, and that is what lets closing B bring A back.
  EXPECT_FALSE(manager->GetUI("A"));

  // A has to be loaded again, which takes frames. B's hide is put off until then so that the
  // screen is not left empty in between.
  manager->HideUI("B");
  EXPECT_TRUE(manager->IsShow("B"));
  EXPECT_EQ(Calls(), "");
  FramesUntilShown("A");
  EXPECT_EQ(Calls(), "A:load A:show:entry() B:hide");
  EXPECT_FALSE(manager->IsShow("B"));
  // B has the SceneChange destroy mode, so after hiding its record and component are still there.
  EXPECT_EQ(Shown("B")->uiState(), UIState::Hide);
}

TEST_F(UIManagerTest, OrdersFollowTheVisibleWindowsOfEachLayer) {
  AddWindows({Window("P1").Layer("Popup").Dialog(), Window("P2").Layer("Popup").Dialog(),
              Window("P3").Layer("Popup").Dialog(), Window("P4").Layer("Popup").Dialog(),
              Window("Back").Layer("Background").Dialog(), Window("Fixed").Layer("Top").Dialog().SortOrder(5000),
              Window("T").Layer("Top").Dialog()});
  // This gives P1 4000, P2 4200 and P3 4400. With P2 hidden and P4 added, the visible windows are
  // numbered afresh: P1 4000, P3 4200, P4 4400.
  for (const char* name : {"P1", "P2", "P3"}) manager->ShowUIImmediate(name, {});
  EXPECT_EQ(Order("P2"), 4200);
  manager->HideUI("P2");
  manager->ShowUIImmediate("P4", {});
  EXPECT_EQ(Order("P1"), 4000);
  EXPECT_EQ(Order("P2"), 4200);  // hidden: unchanged, and it uses up no place
  EXPECT_EQ(Order("P3"), 4200);
  EXPECT_EQ(Order("P4"), 4400);

  manager->ShowUIImmediate("Back", {});
  manager->ShowUIImmediate("Fixed", {});
  manager->ShowUIImmediate("T", {});
  EXPECT_EQ(Order("Back"), 0);
  EXPECT_EQ(Order("Fixed"), 5000);  // its own order, but it takes place 0
  // Fixed keeps its own 5000 but still counts as the first window of Top, so T gets 6000 + 1 *
  // 200.
  EXPECT_EQ(Order("T"), 6200);
}

TEST_F(UIManagerTest, HiddenWindowsAreMovedToTheHiddenLayerOrDeactivated) {
  // The UI camera draws layer 5 and not layer 31.
  EXPECT_TRUE(scene.uiCamera->CullingMask() & engine::LayerMask::MaskOf(engine::LayerMask::g_uiLayer));
  EXPECT_FALSE(scene.uiCamera->CullingMask() & engine::LayerMask::MaskOf(engine::LayerMask::g_hiddenLayer));

  AddWindows({Window("L").Dialog(), Window("Act").Dialog().ActiveMode()});
  manager->ShowUIImmediate("L", {});
  manager->ShowUIImmediate("Act", {});
  engine::SceneObject& layered = *Shown("L")->Owner();
  engine::SceneObject& active = *Shown("Act")->Owner();
  manager->HideUI("L");
  manager->HideUI("Act");
  // In Layer mode the object stays active and only leaves the layers the UI camera draws; in
  // Active mode the layer is kept and the object is deactivated together with its children.
  EXPECT_EQ(layered.Layer(), engine::LayerMask::g_hiddenLayer);
  EXPECT_TRUE(layered.ActiveInHierarchy());
  EXPECT_EQ(layered.FindChild("Body")->Layer(), 0);  // only the window's own object moves
  EXPECT_FALSE(active.ActiveSelf());
  EXPECT_FALSE(active.FindChild("Body")->ActiveInHierarchy());
  EXPECT_EQ(active.Layer(), engine::LayerMask::g_uiLayer);

  manager->ShowUIImmediate("L", {});
  manager->ShowUIImmediate("Act", {});
  EXPECT_EQ(layered.Layer(), engine::LayerMask::g_uiLayer);
  EXPECT_TRUE(active.FindChild("Body")->ActiveInHierarchy());
}

TEST_F(UIManagerTest, AWindowDestroyedOnHideIsUnloadedAndLoadedAgainOnTheNextShow) {
  AddWindow(Window("X").Dialog().DestroyOnHide());
  manager->ShowUIImmediate("X", {});
  // Taken before the hide, because the manager drops its record then; the reference does not keep
  // the object alive.
  Ref<engine::SceneObject> first(Shown("X")->Owner());
  manager->HideUI("X");
  EXPECT_EQ(Calls(), "X:load X:show X:hide X:unload");
  EXPECT_FALSE(manager->GetUI("X"));
  Frames(1);
  EXPECT_FALSE(first.IsAlive());
  // The record went back to the registry's pool, cleared.
  auto records = Framework::Pool::PoolManager::instance()->Get<Framework::Pool::Pool<Framework::UI::UIData>>();
  // Exactly one idle record: the one X just gave back. The next show must take it and fill it
  // again, which is why it has to be cleared first.
  ASSERT_EQ(records->Count(), 1);
  Ref<Framework::UI::UIData> idle = records->ToArray().front();
  EXPECT_TRUE(idle->name().empty());
  EXPECT_FALSE(idle->asyncAsset());

  manager->ShowUIImmediate("X", {});
  EXPECT_EQ(Calls(), "X:load X:show");
  EXPECT_EQ(manager->GetUI("X"), idle);  // reused
  EXPECT_NE(Ref<engine::SceneObject>(Shown("X")->Owner()), first);
}

TEST_F(UIManagerTest, RecordsThatDidNotLoadNeverBlockALaterShow) {
  AddWindows({Window("A"), Window("NoBase").WithoutBase()});

  // Hidden while loading: the finished load shows nothing and keeps nothing.
  manager->ShowUI("A", {});
  manager->HideUI("A");
  // Enough frames for the abandoned load to complete, so that a late instance or script call would
  // show up in the checks below.
  Frames(5);
  EXPECT_EQ(Calls(), "");
  EXPECT_FALSE(manager->GetUI("A"));
  EXPECT_EQ(scene.defaultLayer->Owner()->ChildCount(), 0u);
  manager->ShowUI("A", {});
  FramesUntilShown("A");
  EXPECT_EQ(Calls(), "A:load A:show");

  // A window destroyed from outside is loaded again by the next request.
  engine::Object::DestroyImmediate(Shown("A")->Owner());
  EXPECT_FALSE(manager->GetUIBase("A"));
  manager->ShowUIImmediate("A", {});
  // No hide or unload step is noted for the window destroyed from outside; only the fresh load and
  // show appear.
  EXPECT_EQ(Calls(), "A:load A:show");

  // The current window's record, released when its object was destroyed,
  // is no longer the current window once the pool hands it out again.
  AddWindows({Window("X").Dialog().DestroyOnHide(), Window("D").Dialog()});
  manager->ShowUIImmediate("X", {});
  manager->HideUI("X");  // an idle record waits in the pool
  engine::Object::DestroyImmediate(Shown("A")->Owner());
  manager->ShowUI("A", {});           // A's old record goes back to the pool
  manager->ShowUIImmediate("D", {});  // and is D's record now
  Calls();
  FramesUntilShown("A");
  // If the manager still took A's old record for the current window, showing A would hide D, which
  // now owns that record. The missing D:hide shows that it does not.
  EXPECT_EQ(Calls(), "A:load A:show");
  EXPECT_TRUE(manager->IsShow("D"));

  // Cleared while loading: released at once, the completion does nothing.
  AddWindow(Window("C"));
  manager->ShowUI("C", {});
  manager->HideAllUI(true);
  EXPECT_FALSE(manager->GetUI("C"));
  Frames(5);
  // C leaves no trace, as its script was never loaded. X was already unloaded, so only A and D are
  // hidden and unloaded.
  EXPECT_EQ(Calls(), "A:hide A:unload D:hide D:unload");

  // A template that is missing, or has no window component.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Trying twice shows that a failed load leaves no record behind: the second attempt fails in
    // the same way and logs its own error instead of waiting on the first.
    manager->ShowUIImmediate("Nope", {});
    manager->ShowUIImmediate("NoBase", {});
    EXPECT_FALSE(manager->GetUI("Nope"));
    EXPECT_FALSE(manager->GetUI("NoBase"));
  }
  EXPECT_EQ(log.Count(engine::LogSeverity::Error, "UI: res/ui/prefab/nope.prefab load fail!"), 2u);
  EXPECT_EQ(log.Count(engine::LogSeverity::Error, "UI: NoBase 'UIBase' is not find!"), 2u);
  Frames(1);
  EXPECT_FALSE(engine::SceneObject::Find("NoBase"));  // the stray instance went

  manager->ShowUI("", {});
  manager->HideUI("");
  EXPECT_EQ(log.Count(engine::LogSeverity::Error, "UI:  is null or empty!"), 2u);
}

TEST_F(UIManagerTest, AWindowWhoseOnLoadFailsIsNotKeptAndTheErrorReachesTheCaller) {
  AddWindows({Window("E"), Window("G")});
  Run(R"(broken = true
         local e = windows['ui.E']; local load = e.OnLoad
         function e:OnLoad() if broken then error('no bag data') end; load(self) end)");
  manager->ShowUIImmediate("G", {});
  try {
    // Called from Lua rather than C++, so that the error passes through the binding and its
    // traceback names ShowUIImmediate.
    Run("LuaHelper.ShowUIImmediate('E')");
    ADD_FAILURE() << "no error";
  } catch (const engine::lua::LuaError& e) {
    EXPECT_NE(e.Message().find("no bag data"), std::string::npos) << e.what();
    EXPECT_NE(e.Traceback().find("ShowUIImmediate"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(manager->GetUI("E"));
  // The load comes before the current window is hidden, so a failing OnLoad leaves G untouched.
  EXPECT_TRUE(manager->IsShow("G"));
  // Asynchronous: the error is logged with its traceback.
  manager->ShowUI("E", {});
  Frames(5);
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "no bag data\nstack traceback:"));
  EXPECT_FALSE(manager->GetUI("E"));
  EXPECT_FALSE(engine::SceneObject::Find("E"));

  // The next request loads it again; the other windows were never disturbed.
  Run("broken = false");
  manager->ShowUIImmediate("E", {});
  EXPECT_EQ(Calls(), "G:load G:show E:load G:hide E:show");
  manager->HideAllUI(true);
  // G was hidden when E was shown, so it is only unloaded here.
  EXPECT_EQ(Calls(), "G:unload E:hide E:unload");
}

TEST_F(UIManagerTest, TheWindowStackLosesItsOldestEntryOfAName) {
  AddWindows({Window("X"), Window("Y"), Window("Z")});
  EXPECT_FALSE(manager->CanReturnLastWindow());
  // Each show pushes the window it replaces: X, Y and X end up on the stack and Z is current. A
  // name may therefore occur more than once.
  for (const char* name : {"X", "Y", "X", "Z"}) manager->ShowUIImmediate(name, {});
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"X", "Y", "X"}));  // bottom first

  // With two entries named X, the arguments go to the one nearest the top; removal by name works
  // from the bottom instead.
  manager->SetWindowInfo("X", UIArgs{"top"});
  EXPECT_EQ(manager->windowStack().back()->args(), UIArgs{"top"});
  EXPECT_TRUE(manager->windowStack().front()->args().empty());

  struct Step {
    const char* remove;
    std::vector<std::string> left;
    bool canReturn;
  };
  // From X, Y, X, removing X takes the bottom entry and leaves Y, X. An unknown name such as Q
  // changes nothing. In these steps returning is possible with two entries left, but not with one
  // or none.
  for (const Step& step :
       {Step{"X", {"Y", "X"}, true}, Step{"Y", {"X"}, false}, Step{"Q", {"X"}, false}, Step{"X", {}, false}}) {
    manager->RemoveWindowStackData(step.remove);
    EXPECT_EQ(StackNames(), step.left) << step.remove;
    EXPECT_EQ(manager->CanReturnLastWindow(), step.canReturn) << step.remove;
  }
}

TEST_F(UIManagerTest, ClosingAWindowWhoseOwnEntryIsBehindItLeavesItShownWithThatEntry) {
  AddWindows({Window("X"), Window("Y")});
  // X is now current with X, Y on the stack. Removing Y leaves X's own older entry directly behind
  // it.
  for (const char* name : {"X", "Y", "X"}) manager->ShowUIImmediate(name, {});
  manager->SetWindowInfo("X", UIArgs{"older"});
  manager->RemoveWindowStackData("Y");
  Calls();
  manager->HideUI("X");
  // The window to return to is the one being closed, so it gets an update with the older entry,
  // and the hide that normally follows is left out.
  EXPECT_EQ(Calls(), "X:update:entry(older)");
  EXPECT_TRUE(manager->IsShow("X"));
  EXPECT_EQ(manager->currentWindow()->name(), "X");
  EXPECT_TRUE(StackNames().empty());
}

TEST_F(UIManagerTest, HideAllHidesEveryShownWindowAndEmptiesTheStack) {
  AddWindows({Window("A"), Window("B"), Window("D").Dialog()});
  for (const char* name : {"A", "B", "D"}) manager->ShowUIImmediate(name, {});
  Calls();
  manager->HideAllUI(false);
  EXPECT_EQ(Calls(), "B:hide D:hide");  // A was hidden already
  EXPECT_TRUE(StackNames().empty());
  EXPECT_FALSE(manager->currentWindow());
  EXPECT_TRUE(manager->GetUIBase("A"));  // still loaded
  manager->ShowUIImmediate("B", {});
  // Neither a load, since B was kept, nor a hide of another window, since no window was current.
  EXPECT_EQ(Calls(), "B:show");
}

}  // namespace

namespace {

TEST_F(UIManagerTest, AttachingTakesTheSceneObjectsAndNamesWhatIsMissing) {
  EXPECT_EQ(manager->uiCamera(), scene.uiCamera);
  EXPECT_EQ(manager->uiRoot()->Owner(), scene.uiRoot.Get());
  EXPECT_EQ(manager->LayerRoot(Framework::UI::UILayer::Top), scene.top);
  EXPECT_EQ(UIManager::AttachTo(*scene.uiRoot), manager);  // the one already there

  // A root with three of the layer children; only Top is absent, so the error has to name exactly
  // that one.
  engine::Ref<engine::SceneObject> bare = engine::SceneObject::Create("Bare");
  bare->AddComponent<engine::RectTransform>();
  for (const char* layer : {"Background", "Default", "Popup"})
    engine::SceneObject::Create(layer, bare.Get())->AddComponent<engine::RectTransform>();
  try {
    UIManager::AttachTo(*bare);
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "UIManager: the UI root 'Bare' has no child 'Top' with a rect transform");
  }
  // A failed attach must not leave a half-built manager on the root, where a later AttachTo would
  // find it and return it.
  EXPECT_FALSE(bare->GetComponent<UIManager>());
}

TEST_F(UIManagerTest, TheEventSystemIsSwitchedOffAndBackOn) {
  engine::Ref<engine::EventSystem> events =
      engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  ASSERT_EQ(engine::EventSystem::Current(), events.Get());
  manager->SetEventSystemEnable(false);
  EXPECT_FALSE(events->Enabled());
  // A frame passes with the event system off, so the manager must still be able to reach it
  // afterwards to switch it back on.
  Frames(1);
  manager->SetEventSystemEnable(true);
  EXPECT_TRUE(events->Enabled());
}

}  // namespace
