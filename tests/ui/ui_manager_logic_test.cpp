// The window manager's own logic with windows that have no script: showing,
// hiding, the window stack and sorting orders, and no Lua state is made.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "content/pool_manager.h"
#include "engine/display/default_ui_scene.h"
#include "script_api/script_content.h"
#include "ui/ui_manager.h"

namespace {

using engine::Ref;
using Framework::UI::UIArgs;
using Framework::UI::UIManager;

// Notes "<name>:<step>[:<argument>...]" for every step the manager drives; a
// host-object argument (a stack entry) is noted as "entry(<its name>)".
std::vector<std::string> g_calls;
class PlainWindow final : public Framework::UI::UIBase {
  OMBRIX_COMPONENT(PlainWindow, Framework::UI::UIBase)

 protected:
  void RunScript(Step step, const UIArgs& args) override {
    static constexpr const char* g_steps[] = {"load", "show", "update", "hide", "unload"};
    std::string call = Owner()->Name() + ":" + g_steps[static_cast<int>(step)];
    for (const Framework::ScriptValue& arg : args) {
      if (const auto* text = std::get_if<std::string>(&arg.value()))
        call += ":" + *text;
      else if (const auto* entry = std::get_if<Framework::ScriptValue::Object>(&arg.value()))
        call += ":entry(" + entry->Cast<Framework::UI::UIWindowData>()->name() + ")";
    }
    g_calls.push_back(std::move(call));
  }
};
OMBRIX_DEFINE_TYPE(PlainWindow, "Test.PlainWindow") {}

class UIManagerLogicTest : public testing_support::ScriptContent {
 protected:
  UIManagerLogicTest() {
    App::Init(record);
    Framework::Pool::PoolManager::instance()->Create(64);
    scene = engine::BuildDefaultUIScene(1080, 1920);
    manager = UIManager::AttachTo(*scene.uiRoot);
    g_calls.clear();
  }

  // The window's template bundle, in the mapping.
  void AddWindow(const std::string& name, const std::string& type, const std::string& layer = "Default") {
    const std::string prefab = R"({"name": ")" + name +
                               R"(", "transform": {"type": "Engine.RectTransform"}, "components": [)"
                               R"({"type": "Test.PlainWindow", "m_uiType": ")" +
                               type + R"(", "m_uiLayer": ")" + layer + R"("}]})";
    const std::string lower = engine::AsciiLower(name);
    engine::BundleWriter writer("res/ui/" + lower + ".ombrix");
    writer.Add("assets/res/ui/prefab/" + lower + ".prefab", Framework::Bytes(prefab.begin(), prefab.end()));
    testing_support::WriteFile(content / ("res/ui/" + lower + ".ombrix"), writer.Finish());
    mapping += std::string(mapping.empty() ? "" : ",") + "\"res/ui/prefab/" + lower + ".prefab\": \"res/ui/" + lower +
               ".ombrix\"";
    InstallMapping();
  }

  std::string Calls() {
    std::string out;
    for (const std::string& call : g_calls) out += (out.empty() ? "" : " ") + call;
    g_calls.clear();
    return out;
  }
  std::vector<std::string> StackNames() const {
    std::vector<std::string> names;
    for (const auto& entry : manager->windowStack()) names.push_back(entry->name());
    return names;
  }
  int Order(const std::string& name) { return manager->GetUIBase(name)->sortingOrder(); }

  engine::DefaultUIScene scene;
  Ref<UIManager> manager;
};

TEST_F(UIManagerLogicTest, WindowsStackDialogsDoNotAndHidingReturnsToThePreviousWindow) {
  AddWindow("Home", "Window");
  AddWindow("Bag", "Window");
  AddWindow("Tip", "Dialog", "Popup");

  manager->ShowUI("Home", UIArgs{"hello"});
  EXPECT_EQ(Calls(), "");  // loaded asynchronously: shown at the end of a frame
  for (int i = 0; i < 10 && !manager->IsShow("Home"); ++i) Frames(1);
  EXPECT_EQ(Calls(), "Home:load Home:show:hello");

  manager->ShowUIImmediate("Bag", {});
  EXPECT_EQ(Calls(), "Bag:load Home:hide Bag:show");
  EXPECT_EQ(StackNames(), std::vector<std::string>{"Home"});
  EXPECT_EQ(manager->currentWindow()->name(), "Bag");
  EXPECT_FALSE(manager->IsShow("Home"));
  EXPECT_EQ(Order("Bag"), 2000);  // the hidden Home uses up no place

  manager->ShowUIImmediate("Tip", {});
  EXPECT_EQ(Calls(), "Tip:load Tip:show");
  EXPECT_EQ(StackNames(), std::vector<std::string>{"Home"});
  EXPECT_EQ(Order("Tip"), 4000);

  // The current window closes: the one behind it comes back with its entry,
  // and only then is the closing window hidden.
  manager->HideUI("Bag");
  for (int i = 0; i < 10 && !manager->IsShow("Home"); ++i) Frames(1);
  EXPECT_EQ(Calls(), "Home:show:entry(Home) Bag:hide");
  EXPECT_TRUE(manager->windowStack().empty());
  EXPECT_EQ(manager->currentWindow()->name(), "Home");
  EXPECT_EQ(Order("Home"), 2200);  // in front of Bag, still shown while Home was sorted
  EXPECT_TRUE(manager->IsShow("Tip"));

  EXPECT_FALSE(Lua::hasInstance());
}

}  // namespace
