/*
 * Checks how a UIReference turns its object entries and constants into one Lua table. The fixture
 * registers a small Main module and puts the component on a root object; a test then fills data()
 * through Export, or paramData() directly, and asks for the table with Build. Exported objects
 * land in the table under a name plus kind suffix, constants in its Const subtable, and a nested
 * script as the table of its module. The first request fixes the contents, so the lists have to be
 * filled before it, except where a test changes them later on purpose. The last test does without
 * the fixture and covers the kind table and the editing of a single entry.
 */
#include "ui/ui_reference.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/canvas/image.h"
#include "engine/layout/rect_transform.h"
#include "engine/lua/lua_error.h"
#include "engine/scene/scene_object.h"
#include "script_api/script_content.h"
#include "ui/ui_base.h"
#include "ui/ui_to_lua.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::lua::LuaTable;
using engine::lua::LuaValue;
using Framework::UI::ReferenceComponent;
using Framework::UI::ReferenceParam;
using Framework::UI::UIReference;
using Framework::UI::UIToLua;

// GetScript hands out one table per module and none for "ui.none.None".
constexpr const char* g_main = R"(
  scripts = {}
  function GetScript(name)
    if name == "ui.none.None" then return nil end
    scripts[name] = scripts[name] or {module = name}
    return scripts[name]
  end
)";

class UIReferenceTest : public testing_support::ScriptContent {
 protected:
  UIReferenceTest() {
    AddModule("Main", g_main);
    host = Host();
    root = SceneObject::Create("@Bag");
    ref = root->AddComponent<UIReference>();
  }

  // A child of the root with that name.
  Ref<SceneObject> Child(const std::string& name) { return SceneObject::Create(name, root.Get()); }
  // One reference entry listing the items.
  void Export(std::vector<Ref<engine::Object>> items) {
    // Each call appends a separate entry, so a test that calls this twice also covers the walk
    // across entries and their order.
    ReferenceComponent entry;
    for (auto& item : items) entry.AddObj(item);
    ref->data().push_back(std::move(entry));
  }
  // Only name and type are set. The caller fills the value field that belongs to the type:
  // m_double, m_string or m_bool.
  static ReferenceParam Param(std::string name, ReferenceParam::ParamType type) {
    ReferenceParam p;
    p.m_name = std::move(name);
    p.m_type = type;
    return p;
  }
  // Throws the build error (as its message) or returns the table.
  LuaTable Build() { return ref->GetReferenceTable(); }
  // The message is returned so that callers can search it for a fragment. If nothing is raised,
  // ADD_FAILURE records the failure without leaving the test, and the empty string makes the
  // caller's search fail too.
  std::string BuildError() {
    try {
      Build();
    } catch (const std::exception& e) {
      return e.what();
    }
    ADD_FAILURE() << "the build raised nothing";
    return {};
  }

  Ref<Lua> host;
  Ref<SceneObject> root;
  // Export and Build work on whatever this points to. A test may put a new component here, while
  // Child goes on creating objects under root.
  Ref<UIReference> ref;
};

// A key is the item's name without its first character, followed by a suffix for its kind.
// "@close" exported as a scene object becomes "closeGo", and its rect transform becomes
// "closeRectTf".
TEST_F(UIReferenceTest, ItemsAreKeyedByNameWithoutMarkerAndKindSuffix) {
  Ref<SceneObject> close = Child("@close");
  close->AddComponent<engine::RectTransform>();
  Ref<SceneObject> marker = Child("@");
  Ref<SceneObject> plain = Child("xtitle");
  // In UTF-8 each of these two characters takes three bytes, so cutting a single byte would leave
  // a malformed key. Cutting one character leaves "闭".
  Ref<SceneObject> chinese = Child("关闭");
  Ref<SceneObject> nested = Child("@inner");
  Ref<UIReference> nestedRef = nested->AddComponent<UIReference>();
  // The same object goes in twice, once as itself and once through its transform. The differing
  // suffixes keep the two from sharing a key. GetTransform is called after the RectTransform was
  // added, so the second item is of that kind.
  Export({Ref<engine::Object>(close), Ref<engine::Object>(&close->GetTransform())});
  Export({Ref<engine::Object>(marker), Ref<engine::Object>(&plain->GetTransform()), Ref<engine::Object>(nestedRef),
          Ref<engine::Object>(chinese)});

  const LuaTable t = Build();
  // gameObject and transform describe the owner of the component and are present although nobody
  // exported them.
  EXPECT_EQ(t.Get("gameObject").AsObject<SceneObject>().Raw(), root.Raw());
  EXPECT_EQ(t.Get("transform").AsObject<engine::Transform>().Raw(), &root->GetTransform());
  EXPECT_TRUE(t.Get("rectTransform").IsNil()) << "a plain transform is no rect transform";
  // Raw addresses are compared, which shows that a key holds the very object that was exported and
  // not merely one of the right kind.
  const std::pair<const char*, const engine::RefCounted*> cases[] = {
      {"closeGo", close.Raw()},
      {"closeRectTf", &close->GetTransform()},
      {"Go", marker.Raw()},                 // a one-character name gives the suffix alone
      {"titleTf", &plain->GetTransform()},  // the first character goes whatever it is
      {"innerRef", nestedRef.Raw()},
      {"闭Go", chinese.Raw()},  // a character, not a byte, is dropped
  };
  for (const auto& [key, expected] : cases) EXPECT_EQ(t.Get(key).AsObject().Raw(), expected) << key;
  EXPECT_TRUE(t.Get("closeTf").IsNil()) << "a rect transform's kind is RectTransform only";

  // A rect transform root gets rectTransform.
  Ref<SceneObject> ui = SceneObject::Create("@Ui");
  // Has to be added before the table is asked for, since the table is built only once.
  ui->AddComponent<engine::RectTransform>();
  const LuaTable rt = ui->AddComponent<UIReference>()->GetReferenceTable();
  EXPECT_EQ(rt.Get("rectTransform").AsObject().Raw(), &ui->GetTransform());
}

// Both lists grow between two requests. The second request still returns the first table, so
// neither "bGo" nor the constant "late" shows up in it.
TEST_F(UIReferenceTest, BuiltOnceAndKeptEvenWhenTheListsChange) {
  Ref<SceneObject> a = Child("@a");
  Export({Ref<engine::Object>(a)});
  const LuaTable first = Build();
  Export({Ref<engine::Object>(Child("@b"))});
  ref->paramData().push_back(Param("late", ReferenceParam::ParamType::Number));
  const LuaTable second = Build();
  EXPECT_TRUE(first == second);
  EXPECT_TRUE(second.Get("bGo").IsNil());
  EXPECT_TRUE(second.Get("Const").AsTable().Get("late").IsNil());
}

// Covers three irregular items: an empty reference, an object destroyed after it was exported, and
// two items that end up with the same key.
TEST_F(UIReferenceTest, MissingAndDestroyedItemsAreSkippedAndLaterKeysReplaceEarlier) {
  Ref<SceneObject> gone = Child("@gone");
  Ref<SceneObject> icon1 = Child("@icon");
  // "@icon" and "#icon" differ only in the character that is dropped, so both give "iconGo". The
  // one in the later entry wins.
  Ref<SceneObject> icon2 = Child("#icon");
  Ref<SceneObject> after = Child("@after");
  Export({Ref<engine::Object>(), Ref<engine::Object>(gone), Ref<engine::Object>(icon1)});
  Export({Ref<engine::Object>(icon2), Ref<engine::Object>(after)});
  // Destroyed only after Export, so the entry still holds a reference to it when the build walks
  // the list.
  engine::Object::DestroyImmediate(gone.Get());

  const LuaTable t = Build();
  EXPECT_TRUE(t.Get("goneGo").IsNil());
  EXPECT_EQ(t.Get("iconGo").AsObject().Raw(), icon2.Raw());
  EXPECT_EQ(t.Get("afterGo").AsObject().Raw(), after.Raw());
}

TEST_F(UIReferenceTest, ConstantsByTypeWithEmptyNamesSkipped) {
  using Type = ReferenceParam::ParamType;
  ReferenceParam n = Param("speed", Type::Number);
  n.m_double = 2.5;
  ReferenceParam s = Param("title", Type::String);
  s.m_string = "背包";
  ReferenceParam b = Param("open", Type::Boolean);
  b.m_bool = true;
  ReferenceParam c = Param("tint", Type::Color);  // default colour
  ReferenceParam unnamed = Param("", Type::Number);
  // A value is set on purpose, to show that the empty name alone keeps this constant out.
  unnamed.m_double = 9;
  ref->paramData() = {n, s, b, c, unnamed};

  // Builds from C++ first; the chunk below then reads the kept table from Lua. It counts with
  // pairs because the # operator does not count string keys.
  Build();
  host->Global().Set("ref", LuaValue(ref));
  const auto results = host->State()->DoString(R"(
    local c = ref:GetReferenceTable().Const
    local n = 0
    for _ in pairs(c) do n = n + 1 end
    return c.speed, c.title, c.open, c.tint.r, c.tint.g, c.tint.b, c.tint.a, n
  )");
  ASSERT_EQ(results.size(), 8u);
  EXPECT_EQ(results[0].AsNumber(), 2.5);
  EXPECT_EQ(results[1].AsString(), "背包");
  EXPECT_EQ(results[2].AsBoolean(), true);
  // Results 3 to 6 are r, g, b and a of the untouched default colour.
  for (int i = 3; i < 7; ++i) EXPECT_EQ(results[i].AsNumber(), 1.0) << "white, component " << i - 3;
  EXPECT_EQ(results[7].AsInteger(), 4) << "the unnamed constant is not exported";
}

// A UIToLua item is not stored as the component itself. Its key, here "ItemScript", holds the
// table that GetScript returns for its module.
TEST_F(UIReferenceTest, NestedScriptsAreExportedAsTheirBoundTables) {
  Ref<SceneObject> item = Child("@Item");
  Ref<UIToLua> script = item->AddComponent<UIToLua>();
  // The module name is this path plus the object's name without its marker, with slashes turned
  // into dots: "ui/bag/" and "@Item" give "ui.bag.Item".
  script->SetPath("ui/bag/");
  Ref<SceneObject> icon = SceneObject::Create("@icon", item.Get());
  ReferenceComponent inner;
  inner.AddObj(Ref<engine::Object>(icon));
  // The script has entries of its own. They are built into a separate table, reached as "ui" in
  // the module table, so "iconGo" does not appear in the outer one.
  script->data().push_back(inner);
  Export({Ref<engine::Object>(script)});

  const LuaTable t = Build();
  const LuaTable table = t.Get("ItemScript").AsTable();
  ASSERT_TRUE(table.IsValid());
  EXPECT_EQ(table.Get("module").AsString(), "ui.bag.Item");
  EXPECT_EQ(table.Get("uiBase").AsObject().Raw(), script.Raw());
  EXPECT_EQ(table.Get("ui").AsTable().Get("iconGo").AsObject().Raw(), icon.Raw());
}

// The faulty item sits between "@before" and "@after". The partial table must hold the first and
// lack the second, and it has no Const because the build stops before the constants are written.
TEST_F(UIReferenceTest, BuildErrorsStopTheBuildAndKeepThePartialTable) {
  struct Case {
    const char* what;
    // A factory, so that the item is created inside the loop, in its own case, and not while the
    // table of cases is set up.
    std::function<Ref<engine::Object>()> item;
    const char* message;
  };
  // Two cases need tracing. "@gameObject.x" gives a key with a dot, which is read as a path, so
  // the write tries to step into gameObject, which already holds the owner. "@None" under
  // "ui/none/" resolves to "ui.none.None", the one name for which Main returns nil.
  const Case cases[] = {
      {"a kind without suffix", [this] { return Ref<engine::Object>(Child("@img")->AddComponent<engine::Image>()); },
       "no reference suffix for kind 'Image' (item '@img')"},
      {"a window (UIBase is not UIToLua's key)",
       [this] { return Ref<engine::Object>(Child("@win")->AddComponent<Framework::UI::UIBase>()); },
       "no reference suffix for kind 'UIBase'"},
      {"an empty name", [this] { return Ref<engine::Object>(Child("")); }, "has an empty name"},
      {"a key path through a stored value", [this] { return Ref<engine::Object>(Child("@gameObject.x")); },
       "UIReference '@Win': 'gameObject' is a userdata, not a table"},
      {"a nested script without a table",
       [this] {
         Ref<UIToLua> s = Child("@None")->AddComponent<UIToLua>();
         s->SetPath("ui/none/");
         return Ref<engine::Object>(s);
       },
       "the scripts give no table for the module 'ui/none/None'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case needs a new component: the table is kept even after a failed build, so reusing
    // one would hand back the previous case's table instead of raising an error.
    ref = SceneObject::Create("@Win")->AddComponent<UIReference>();
    Ref<SceneObject> before = Child("@before");
    Export({Ref<engine::Object>(before), c.item(), Ref<engine::Object>(Child("@after"))});
    const std::string error = BuildError();
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // Asking again does not retry the faulty item. If it did, the exception would escape here and
    // fail the test.
    const LuaTable partial = Build();  // the same table, as far as it was filled
    EXPECT_EQ(partial.Get("beforeGo").AsObject().Raw(), before.Raw());
    EXPECT_TRUE(partial.Get("afterGo").IsNil());
    EXPECT_TRUE(partial.Get("Const").IsNil());
  }
}

TEST_F(UIReferenceTest, ScriptsReadTheListsAndTheTable) {
  Ref<SceneObject> close = Child("@close");
  Export({Ref<engine::Object>(close)});
  // The target is stored apart from the list, so it is set separately, to the same object, for the
  // comparison in Lua.
  ref->data().front().SetTarget(close);
  ReferenceParam p = Param("count", ReferenceParam::ParamType::Number);
  p.m_double = 3;
  ref->paramData().push_back(p);
  host->Global().Set("ref", LuaValue(ref));
  // Lua sees these lists from index 1, so d[1].list[1] is data()[0].list()[0]. The fields m_name,
  // m_type and m_double are read as paramName, paramType and d.
  const auto r = host->State()->DoString(R"(
    local t = ref:GetReferenceTable()
    local d, p = ref.data, ref.paramData
    return t.closeGo == d[1].list[1], d[1].target == t.closeGo, #d, p[1].paramName, p[1].d,
           p[1].paramType == Framework.UI.ReferenceParam.ParamType.Number, t == ref:GetReferenceTable()
  )");
  ASSERT_EQ(r.size(), 7u);
  EXPECT_EQ(r[0].AsBoolean(), true);
  EXPECT_EQ(r[1].AsBoolean(), true);
  EXPECT_EQ(r[2].AsInteger(), 1);
  EXPECT_EQ(r[3].AsString(), "count");
  EXPECT_EQ(r[4].AsNumber(), 3.0);
  EXPECT_EQ(r[5].AsBoolean(), true);
  EXPECT_EQ(r[6].AsBoolean(), true);
}

TEST(ReferenceComponentTest, KindTableAndListEditing) {
  for (const char* kind : {"GameObject", "Transform", "RectTransform", "ImageEx", "RawImageEx", "SpriteRendererEx",
                           "TextEx", "ButtonEx", "SliderEx", "ToggleEx", "InputFieldEx", "ScrollRectEx", "UIToLua",
                           "UIReference", "UIPenetrateEvent", "GestureProcessorMono"})
    EXPECT_TRUE(ReferenceComponent::Contains(kind)) << kind;
  // The lookup needs the exact short name: "Image" is refused although "ImageEx" is known, and so
  // is a name with its namespace in front.
  for (const char* kind : {"UIBase", "Image", "Button", "Text", "Framework.UI.UIToLua", ""})
    EXPECT_FALSE(ReferenceComponent::Contains(kind)) << kind;
  // Equals the number of names in the first loop, so that loop covers the whole table. A new kind
  // has to be added in both places.
  EXPECT_EQ(ReferenceComponent::CGroup().size(), 16u);
  EXPECT_EQ(ReferenceComponent::CGroup().at("RawImageEx"), ReferenceComponent::CGroup().at("ImageEx"));

  // There is no fixture here, so the test makes its own engine before it creates scene objects.
  engine::Engine eng{engine::EngineConfig{60.0}};
  ReferenceComponent entry;
  Ref<SceneObject> a = SceneObject::Create("@a");
  Ref<SceneObject> b = SceneObject::Create("@b");
  entry.AddObj(Ref<engine::Object>(a));
  entry.AddObj(Ref<engine::Object>(b));
  // Duplicates are kept: the list is now a, b, a, and removing a once leaves b, a.
  entry.AddObj(Ref<engine::Object>(a));
  EXPECT_TRUE(entry.ContainsObj(b.Raw()));
  entry.RemoveObj(a.Raw());  // the first one only
  ASSERT_EQ(entry.list().size(), 2u);
  EXPECT_EQ(entry.list()[0].Raw(), b.Raw());
  EXPECT_EQ(entry.list()[1].Raw(), a.Raw());
  entry.RemoveObj(b.Raw());
  EXPECT_FALSE(entry.ContainsObj(b.Raw()));

  // Without a script host there is no state to build a table in (and none is
  // made for it).
  EXPECT_THROW(a->AddComponent<UIReference>()->GetReferenceTable(), std::logic_error);
  EXPECT_FALSE(Lua::hasInstance());
}

}  // namespace
