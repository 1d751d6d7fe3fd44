// The window base and its script binding: module paths, the five steps and
// their missing functions, sorting orders passed to sorting components.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ui/ui_manager_fixture.h"
#include "ui/ui_sorting_order.h"

namespace {

using Framework::UI::UIState;
using Framework::UI::UIToLua;
using ui_test::LuaValue;
using ui_test::Ref;
using ui_test::UIBase;

// Notes every order it is given, with its own name.
std::vector<std::string> g_orders;
// The list it writes to is shared by the whole test program, so a test clears it before the calls
// it wants to check.
class RecordingOrder : public Framework::UI::UISortingOrder {
  OMBRIX_COMPONENT(RecordingOrder, Framework::UI::UISortingOrder)
  void SetSortingOrder(int order) override { g_orders.push_back(Owner()->Name() + "=" + std::to_string(order)); }
};
OMBRIX_DEFINE_TYPE(RecordingOrder, "Test.RecordingOrder") {}

class UIBaseTest : public ui_test::WindowTest {
 protected:
  template <class T>
  Ref<T> Make(const std::string& name, const std::string& path) {
    // The window is created under the default layer's object. Its path is set before it is
    // returned, because the script module is worked out from the path together with the object's
    // name.
    Ref<engine::SceneObject> obj = engine::SceneObject::Create(name, scene.defaultLayer->Owner());
    obj->AddComponent<engine::RectTransform>();
    Ref<T> component = obj->AddComponent<T>();
    component->SetPath(path);
    return component;
  }
};

TEST_F(UIBaseTest, TheModuleComesFromThePathAndTheObjectName) {
  struct Case {
    const char* object;
    const char* path;
    const char* module;  // as the scripts' GetScript receives it
  };
  // A path that ends in a separator gets the object's name without its leading "@": "ui/bag/" and
  // "@Bag" give "ui.bag.Bag". Any other path is used whole and the object's name is ignored, as
  // with "BagView". Slashes turn into dots, but backslashes stay, and a trailing one also counts
  // as a separator.
  for (const Case& c : {Case{"@Bag", "ui/bag/", "ui.bag.Bag"}, Case{"@Bag", "ui/bag/BagView", "ui.bag.BagView"},
                        Case{"Bag", "ui/bag/", "ui.bag.Bag"}, Case{"@Bag", "ui\\bag\\", "ui\\bag\\Bag"}}) {
    // Lua's long brackets take the module name literally, so its backslashes are not read as
    // escapes. The space after the first bracket is needed: three brackets in a row would be read
    // as the start of a long string.
    Run(std::string("windows[ [[") + c.module + "]] ] = {}");
    Ref<UIToLua> script = Make<UIToLua>(c.object, c.path);
    const engine::lua::LuaTable table = script->GetScriptTable();
    EXPECT_EQ(table, Run(std::string("return windows[ [[") + c.module + "]] ]").at(0).AsTable()) << c.module;
    EXPECT_EQ(table.Get("uiBase").AsObject<UIToLua>(), script) << c.module;
    EXPECT_TRUE(table.Get("ui").AsTable().IsValid()) << c.module;
    // The first and third cases use the same module name, so the entry is removed to give each
    // case a fresh table.
    Run(std::string("windows[ [[") + c.module + "]] ] = nil");
  }

  // No table was registered for this window, so the lookup must fail, and the message must name
  // the module with its slash rather than a dot.
  Ref<UIToLua> unbound = Make<UIToLua>("@Gone", "ui/");
  try {
    unbound->GetScriptTable();
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("'ui/Gone'"), std::string::npos) << e.what();
  }
}

TEST_F(UIBaseTest, AFunctionMissingWhenItsStepRunsIsAnErrorAfterTheHostsHalf) {
  Run("windows['ui.Half'] = {OnLoad = function(self) self.loaded = true end}");
  Ref<UIBase> half = Make<UIBase>("Half", "ui/");
  half->OnLoad();
  EXPECT_EQ(Run("return windows['ui.Half'].loaded").at(0), LuaValue(true));
  EXPECT_TRUE(half->canvas());
  try {
    // The table has OnLoad but no OnShow. Loading must therefore succeed, and the gap is reported
    // only when the missing step runs.
    half->OnShow({});
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("OnShow"), std::string::npos) << e.what();
  }
  EXPECT_EQ(half->uiState(), UIState::Show);  // done before the call
  EXPECT_EQ(half->Owner()->Layer(), engine::LayerMask::g_uiLayer);

  // Functions defined inside OnLoad count; after OnUnload none is held.
  Run(R"(windows['ui.Late'] = {OnLoad = function(self)
           self.OnShow = function(self, a, b) self.got = a .. b end
           self.OnUnload = function() end
         end})");
  Ref<UIBase> late = Make<UIBase>("Late", "ui/");
  late->OnLoad();
  // The two arguments arrive as separate parameters after self, so joining a and b gives "xy".
  late->OnShow(Framework::UI::UIArgs{"x", "y"});
  EXPECT_EQ(Run("return windows['ui.Late'].got").at(0), LuaValue("xy"));
  late->OnUnload();
  // OnShow is still in the Lua table at this point, so the error shows that the window dropped the
  // functions it held instead of looking them up again.
  EXPECT_THROW(late->OnShow({}), std::runtime_error);
}

TEST_F(UIBaseTest, SortingOrdersReachTheRegisteredComponentsOnceEachInOrder) {
  Run("MakeWindow('Win')");
  Ref<UIBase> win = Make<UIBase>("Win", "ui/");
  win->OnLoad();
  auto add = [&](const char* name) {
    Ref<engine::SceneObject> obj = engine::SceneObject::Create(name, win->Owner());
    return obj->AddComponent<RecordingOrder>();
  };
  Ref<RecordingOrder> second = add("second");
  Ref<RecordingOrder> first = add("first");
  // The component named "second" is registered first, so the expected order follows registration
  // and not the names. Adding it again must change nothing, which leaves two entries.
  win->AddSortingOrder(second.Raw());
  win->AddSortingOrder(first.Raw());
  win->AddSortingOrder(second.Raw());
  EXPECT_EQ(win->sortingOrders().size(), 2u);

  struct Case {
    int fixed;
    int given;
    int used;
  };
  // A fixed order above zero wins over the given one, so 5000 beats 4200; with 0 or -1 the given
  // 4200 is used.
  for (const Case& c : {Case{0, 4200, 4200}, Case{-1, 4200, 4200}, Case{5000, 4200, 5000}}) {
    g_orders.clear();
    win->SetSortOrder(c.fixed);
    win->SetSortingOrder(c.given);
    EXPECT_EQ(win->sortingOrder(), c.used) << c.fixed;
    EXPECT_TRUE(win->canvas()->OverrideSorting());
    const std::string used = std::to_string(c.used);
    // The list was cleared before SetSortOrder, so exactly two entries also mean that setting the
    // fixed order alone notifies no component.
    EXPECT_EQ(g_orders, (std::vector<std::string>{"second=" + used, "first=" + used})) << c.fixed;
  }

  // A destroyed component stays in the list and is passed over.
  engine::Object::DestroyImmediate(second->Owner());
  g_orders.clear();
  // The last case left a fixed order of 5000, which would override the 10 given below, so it is
  // set back to 0 first.
  win->SetSortOrder(0);
  win->SetSortingOrder(10);
  EXPECT_EQ(g_orders, std::vector<std::string>{"first=10"});
  EXPECT_EQ(win->sortingOrders().size(), 2u);
}

}  // namespace
