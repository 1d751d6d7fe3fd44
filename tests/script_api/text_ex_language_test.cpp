// Language texts of the text widget through the script host's string table:
// ids and values as format arguments, a language switch through the window
// manager's text refresh, and the text a widget shows at its creation.
#include <gtest/gtest.h>

#include "content/pool_manager.h"
#include "engine/display/default_ui_scene.h"
#include "script_api/script_content.h"
#include "ui/ui_manager.h"
#include "widgets/text_ex.h"

namespace {

using engine::lua::LuaValue;
using Framework::TextEx;

constexpr const char* kMain = R"(
lang = 'en'
texts = {
  en = { [1] = '{0}-{1}', [2] = 'Bob', [3] = 'line1/nline2', [4] = '{0} has {1} {2}', [5] = 'coins', [6] = '{1}' },
  zh = { [1] = '{0}—{1}', [2] = '鲍勃', [4] = '{0}有{1}{2}', [5] = '金币' },
}
function GetLanguage(id) return texts[lang][id] end
function Start() end
function Update() end
function LateUpdate() end
function FixedUpdate() end
)";

class TextExLanguageTest : public testing_support::ScriptContent {
 protected:
  TextExLanguageTest() {
    AddModule("Main", kMain);
    Host();
    Framework::Pool::PoolManager::instance()->Create(64);
    scene = engine::BuildDefaultUIScene(1080, 1920);
    manager = Framework::UI::UIManager::AttachTo(*scene.uiRoot);
  }
  engine::Ref<TextEx> AddText(const char* name, bool active = true) {
    engine::Ref<engine::SceneObject> obj = engine::SceneObject::Create(name, scene.popup->Owner());
    obj->SetActive(active);
    engine::Ref<TextEx> text = obj->AddComponent<TextEx>();
    Lua::instance()->Global().Set(name, LuaValue(text));
    return text;
  }
  std::vector<LuaValue> Run(const std::string& source) { return Lua::instance()->State()->DoString(source); }
  std::string Text(const std::string& source) {
    Run(source);
    return std::string(*Run("return t.text").at(0).AsString());
  }

  engine::DefaultUIScene scene;
  engine::Ref<Framework::UI::UIManager> manager;
};

TEST_F(TextExLanguageTest, IdsAndValuesFormatTheTableText) {
  AddText("t");
  const std::pair<const char*, const char*> cases[] = {
      {"t:SetLanguageId(1):AddFormatContent('a', nil, 'c'):RefreshText()", "a-c"},
      {"t:SetLanguageId(4):AddFormatLangId({2}):AddFormatContent({3}):AddFormatLangId({5}); t:RefreshText()",
       "Bob has 3 coins"},
      {"t:SetLanguageId(4):AddFormatLangId({2, 99}):AddFormatContent(2.5):RefreshText()", "Bob has  2.5"},
      {"t:SetLanguageId(3)", "Bob has  2.5"},  // not shown before Show
      {"t:Show('given')", "line1\nline2"},     // the language text wins
      {"t:SetLanguageId(0):Show(12)", "12"},
      {"t:SetLanguageId(99):Show('kept')", "kept"},  // no text for the id
  };
  for (const auto& [source, expected] : cases) EXPECT_EQ(Text(source), expected) << source;
}

TEST_F(TextExLanguageTest, AFailingFormatIsAnErrorAndTheTextStays) {
  AddText("t");
  const std::vector<LuaValue> got =
      Run("t.text = 'before'; local ok, e = pcall(function() t:SetLanguageId(6):AddFormatContent('x'):RefreshText() "
          "end); return ok, e, t.text");
  EXPECT_EQ(got.at(0), LuaValue(false));
  EXPECT_NE(got.at(1).AsString()->find("language text 6: format \"{1}\" at character 1: index 1 has no argument"),
            std::string::npos)
      << *got.at(1).AsString();
  EXPECT_EQ(got.at(2), LuaValue("before"));
}

TEST_F(TextExLanguageTest, ALanguageSwitchRefreshesEveryTextBelowTheRoot) {
  engine::Ref<TextEx> shown = AddText("t");
  engine::Ref<TextEx> hidden = AddText("h", false);
  Run("t:SetLanguageId(4):AddFormatLangId({2}):AddFormatContent(7):AddFormatLangId({5}):RefreshText()");
  Run("h:SetLanguageId(1):AddFormatContent('x', 'y')");
  EXPECT_EQ(shown->text(), "Bob has 7 coins");
  Run("lang = 'zh'; done = false; LuaHelper.RefreshAllText(function() done = true end)");
  for (int i = 0; i < 40 && Run("return done").at(0) != LuaValue(true); ++i) Frames(1);
  EXPECT_EQ(Run("return done").at(0), LuaValue(true));
  EXPECT_EQ(shown->text(), "鲍勃有7金币");
  EXPECT_EQ(hidden->text(), "x—y");
}

TEST_F(TextExLanguageTest, AWidgetShowsItsLanguageTextWhenItIsCreated) {
  engine::Ref<TextEx> text = AddText("t", false);
  text->SetLanguageId(2);
  EXPECT_EQ(text->text(), "");
  text->Owner()->SetActive(true);
  EXPECT_EQ(text->text(), "Bob");
}

}  // namespace
