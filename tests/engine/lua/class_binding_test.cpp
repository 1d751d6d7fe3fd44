/*
 * Checks how bound host classes behave when used from Lua: overload choice, conversions and their
 * exact error texts, static members, enumerations, inheritance, object identity and destruction.
 * The fixture shares one widget and one button with scripts as the globals w and b, and the checks
 * then look at the Lua side, the host side or both. Error texts begin with 'test:1:' because the
 * scripts are single lines. The Settings fields are static and outlast a test, so the cases that
 * read the version or level set it first.
 */
#include "engine/lua/class_binding.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/lua/host_object.h"
#include "engine/lua/lua_table.h"
#include "lua_fixture.h"

using engine::MakeRef;
using engine::Ref;
using engine::lua::LuaValue;
using example::Button;
using example::LogLevel;
using example::Settings;
using example::Widget;

// Host classes that no binding names: messages call them by their engine
// kind name when they declare one, else by their C++ name.
namespace unbound {
class Gadget : public engine::Object {
 public:
  // Being static, the name can be read from the type alone, which a message about an expected
  // parameter needs when no Gadget was passed. KindName needs an instance.
  static constexpr const char* g_kindName = "Gadget";
  const char* KindName() const override { return g_kindName; }
};
class Plain : public engine::RefCounted {};
}  // namespace unbound

namespace {

class ClassBindingTest : public LuaFixture {
 protected:
  // The two Refs declared below are already initialized when this body runs, so the objects exist
  // before they are pushed.
  ClassBindingTest() {
    lua.Global().RawSet("w", LuaValue(m_widget));
    m_button->SetLabel("OK");
    lua.Global().RawSet("b", LuaValue(m_button));
  }
  Ref<Widget> m_widget = MakeRef<Widget>("w");
  Ref<Button> m_button = MakeRef<Button>("b");
};

// Pairs a script with the text it must give: a returned string in the overload test, an error
// message in the others.
struct Case {
  const char* source;
  const char* expected;
};

TEST_F(ClassBindingTest, OverloadsAreChosenByArgumentCountAndLuaTypes) {
  const Case cases[] = {
      {"w:Play(3)", "index 3"},
      {"w:Play(3.0)", "index 3"},  // a float with an integral value is an integer
      {"w:Play('run', 1.5)", "run at 1.5"},
      {"w:Play(b)", "with b"},
      {"b:Play('go')", "button plays go as OK"},  // the subclass's own overload first
      {"b:Play(7)", "index 7"},                   // then the inherited ones
      {"Example.Widget.Play(w, 2)", "index 2"},   // through the class table
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(c.source), LuaValue(c.expected)) << c.source;

  // The string fits neither one-argument overload, and the overload that starts with a string
  // needs a number too. The list holds only Widget's overloads because w is not a Button.
  EXPECT_EQ(ErrorOf("w:Play('run')"),
            "test:1: no overload of 'Play' takes (string); candidates: Play(integer), Play(string, number), "
            "Play(Example.Widget)");
  // Unlike 3.0 above, 1.5 has no integral value, so the integer overload does not take it.
  EXPECT_EQ(ErrorOf("w:Play(1.5)"),
            "test:1: no overload of 'Play' takes (number); candidates: Play(integer), "
            "Play(string, number), Play(Example.Widget)");
}

TEST_F(ClassBindingTest, BadArgumentsAndMembersGiveMessagesNamingThem) {
  // Argument numbers follow the spelling of the call. In w:Remember(5) the object is not counted
  // and 5 is #1; in Example.Widget.Describe(5) the 5 stands in the object's place and is #1 too.
  // For width, 1.5 fails as not integral, while 2^40 is integral but exceeds the int maximum of
  // 2147483647. The value -1 fits an int and is turned down with a message of its own.
  const Case cases[] = {
      {"w:Remember(5)", "test:1: bad argument #1 to 'Remember' (table expected, got number)"},
      {"Example.Widget.Describe(5)", "test:1: bad argument #1 to 'Describe' (Example.Widget expected, got number)"},
      {"w.Describe()", "test:1: bad argument #1 to 'Describe' (Example.Widget expected, got no value)"},
      {"w:Remember()", "test:1: bad argument #1 to 'Remember' (table expected, got no value)"},
      {"Example.Button.Click(w)", "test:1: bad argument #1 to 'Click' (Example.Button expected, got Example.Widget)"},
      {"Example.Widget.New()", "test:1: bad argument #1 to 'New' (string expected, got no value)"},
      {"Example.Widget.New(5)", "test:1: bad argument #1 to 'New' (string expected, got number)"},
      {"Settings.SetLevel('Loud')", "test:1: bad argument #1 to 'SetLevel' (no member 'Loud' in Example.LogLevel)"},
      {"Settings.SetLevel({})", "test:1: bad argument #1 to 'SetLevel' (Example.LogLevel expected, got table)"},
      {"w.width = 'wide'", "test:1: bad value for property 'width' of Example.Widget (integer expected, got string)"},
      {"w.width = 1.5",
       "test:1: bad value for property 'width' of Example.Widget (number has no integer representation)"},
      {"w.width = 2^40",
       "test:1: bad value for property 'width' of Example.Widget (number 1099511627776 out of range "
       "-2147483648..2147483647)"},
      {"w.width = -1", "test:1: width must not be negative"},
      {"w.onClick = 1", "test:1: property 'onClick' of Example.Widget is read-only"},
      {"local f = w.onResize", "test:1: property 'onResize' of Example.Widget is write-only"},
      {"w.Describe = 1", "test:1: cannot assign to method 'Describe' of Example.Widget"},
      {"w.height = 1", "test:1: Example.Widget has no property 'height'"},
      {"w[1] = 1", "test:1: Example.Widget has no property '1'"},
      {"Settings.productName = 'x'", "test:1: property 'productName' of Settings is read-only"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.source), c.expected) << c.source;
}

TEST_F(ClassBindingTest, UnboundHostTypesReadAsTheirKindOrCppName) {
  struct Probe {};
  // The bodies are empty because the calls below fail while their arguments are converted. One
  // method takes a Ref and the other a reference, so both parameter forms are covered.
  engine::lua::ClassBinding<Probe>(lua, "Probe")
      .StaticMethod("TakeGadget", [](Ref<unbound::Gadget>) {})
      .StaticMethod("TakePlain", [](unbound::Plain&) {})
      .Register();
  // Objects of unbound classes can still be pushed as values, which lets them serve as wrong
  // arguments whose type a message must name.
  lua.Global().RawSet("gadget", LuaValue(MakeRef<unbound::Gadget>()));
  lua.Global().RawSet("plain", LuaValue(MakeRef<unbound::Plain>()));
  const Case cases[] = {
      {"Probe.TakeGadget(5)", "test:1: bad argument #1 to 'TakeGadget' (Gadget expected, got number)"},
      {"Probe.TakeGadget(plain)", "test:1: bad argument #1 to 'TakeGadget' (Gadget expected, got unbound::Plain)"},
      {"Probe.TakePlain(gadget)", "test:1: bad argument #1 to 'TakePlain' (unbound::Plain expected, got Gadget)"},
      {"Probe.TakePlain(w)", "test:1: bad argument #1 to 'TakePlain' (unbound::Plain expected, got Example.Widget)"},
      {"Probe.TakePlain()", "test:1: bad argument #1 to 'TakePlain' (unbound::Plain expected, got no value)"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.source), c.expected) << c.source;
}

TEST_F(ClassBindingTest, PropertiesReadAndWriteTheHostObject) {
  Run("w.width = 40; w.name = 'renamed'; b.parent = w; b.label = 'Go'");
  EXPECT_EQ(m_widget->Width(), 40);
  EXPECT_EQ(m_widget->Name(), "renamed");
  EXPECT_EQ(m_button->Parent(), m_widget);
  EXPECT_EQ(m_button->Label(), "Go");
  EXPECT_EQ(Eval("w.width"), LuaValue(40));
  // The getter must push the same userdata that w holds; a second wrapper around the same widget
  // would fail rawequal.
  EXPECT_EQ(Eval("rawequal(b.parent, w)"), LuaValue(true));
  EXPECT_EQ(Eval("w.unknown"), LuaValue());  // reading an unknown member gives nil
  // For a pointer parameter nil becomes a null pointer, so the assignment clears the parent.
  Run("b.parent = nil");
  EXPECT_EQ(m_button->Parent(), nullptr);
}

TEST_F(ClassBindingTest, StaticPropertiesAndMethodsLiveOnTheClassTable) {
  Settings::g_version = 1;
  EXPECT_EQ(Eval("Settings.productName"), LuaValue("Ombrix"));
  // Reads 1 through the getter and stores 1 + 6 = 7 in the host's static field.
  Run("Settings.version = Settings.version + 6");
  EXPECT_EQ(Settings::g_version, 7);
  // Other fields may be added to a class table by scripts.
  EXPECT_EQ(Eval("(function() Settings.helper = 3; return Settings.helper end)()"), LuaValue(3));
  EXPECT_EQ(Eval("Settings.nothing"), LuaValue());
}

TEST_F(ClassBindingTest, EnumerationsAreIntegersAndAcceptMemberNames) {
  EXPECT_EQ(Eval("Example.LogLevel.None"), LuaValue(5));
  EXPECT_EQ(Eval("Example.LogLevel.IntToEnum(3)"), LuaValue(3));
  Run("Settings.SetLevel(Example.LogLevel.Warning)");
  EXPECT_EQ(Settings::g_level, LogLevel::Warning);
  // The level is Warning at this point, so the check below proves that the name 'None' was looked
  // up and stored.
  Run("Settings.SetLevel('None')");
  EXPECT_EQ(Settings::g_level, LogLevel::None);
  // Lua treats 5 and 5.0 as equal, so math.type is needed to tell that the value is an integer.
  EXPECT_EQ(Eval("math.type(Settings.GetLevel())"), LuaValue("integer"));
  EXPECT_EQ(Eval("Settings.GetLevel()"), LuaValue(5));
}

TEST_F(ClassBindingTest, SubclassesInheritMembersAndObjectsGetTheirMostDerivedClass) {
  EXPECT_EQ(Eval("b:Describe()"), LuaValue("button b 'OK'"));
  // Describe is virtual, so Widget's entry called with a Button still runs Button's override.
  EXPECT_EQ(Eval("Example.Widget.Describe(b)"), LuaValue("button b 'OK'"));
  Run("b.width = 12");
  EXPECT_EQ(m_button->Width(), 12);
  EXPECT_EQ(Eval("Example.Button.New('n').label"), LuaValue(""));
  // ToggleButton has no binding of its own: it is pushed as a Button.
  EXPECT_EQ(Eval("(function() local t = Example.Button.NewToggle('t'); t.label = 'on'; return t:Describe() end)()"),
            LuaValue("button t 'on'"));
  // A Widget reference to a Button still reaches Button members.
  m_widget->SetParent(m_button.Get());
  // Parent returns a Ref to Widget, but label belongs to Button. If the static type decided the
  // class, this would read as an unknown member and give nil.
  EXPECT_EQ(Eval("w.parent.label"), LuaValue("OK"));
}

TEST_F(ClassBindingTest, AHostObjectIsOneUserdata) {
  m_button->SetParent(m_widget.Get());
  lua.Global().RawSet("w2", LuaValue(m_widget));
  EXPECT_EQ(Eval("rawequal(w, w2) and rawequal(w, b.parent)"), LuaValue(true));
  EXPECT_EQ(Eval("tostring(w)"), LuaValue("Widget 'w'"));
  // The userdata keeps the object in memory and lets go when collected.
  EXPECT_EQ(m_widget->RefCount(), 3);  // the test, the button and the userdata
  // Clearing both globals makes the userdata collectable, and clearing the parent drops the
  // button's reference. The count goes from 3 to 1, the test's own.
  Run("w, w2 = nil, nil; b.parent = nil");
  lua.Collect();
  EXPECT_EQ(m_widget->RefCount(), 1);
  // A finalizer called by hand on anything but a host object does nothing.
  EXPECT_EQ(Eval("pcall(getmetatable(b).__gc) and pcall(getmetatable(b).__gc, {}) and "
                 "pcall(getmetatable(b).__gc, io.stdout) and io.stdout:write('') == io.stdout"),
            LuaValue(true));
  EXPECT_EQ(Eval("b.label"), LuaValue("OK"));
}

TEST_F(ClassBindingTest, DestroyedObjectsAreAbsentAndTheirMembersGiveClearErrors) {
  lua.Global().RawSet("IsNull", lua.NewRawFunction("IsNull", [](engine::lua::CallContext& c) {
    return c.Return(engine::lua::IsNull(c.L(), 1));
  }));
  Run("w:Destroy()");
  EXPECT_FALSE(m_widget.IsAlive());
  EXPECT_EQ(Eval("IsNull(w)"), LuaValue(true));
  EXPECT_EQ(Eval("IsNull(b)"), LuaValue(false));
  // IsNull treats nil and false as absent, but 0 is an ordinary value.
  EXPECT_EQ(Eval("IsNull(nil) and IsNull(false) and not IsNull(0)"), LuaValue(true));
  EXPECT_EQ(ErrorOf("w:Describe()"), "test:1: Use of destroyed Widget 'w'");
  EXPECT_EQ(ErrorOf("local x = w.width"), "test:1: Use of destroyed Widget 'w'");
  EXPECT_EQ(ErrorOf("w.width = 3"), "test:1: Use of destroyed Widget 'w'");
  // This overload takes a Widget reference, which cannot be empty, so a destroyed argument is an
  // error here and not a null.
  EXPECT_EQ(ErrorOf("b:Play(w)"), "test:1: Use of destroyed Widget 'w'");
  EXPECT_EQ(Eval("tostring(w)"), LuaValue("Widget 'w' (destroyed)"));
  // A pointer parameter sees a destroyed object as none; pushing one gives nil.
  Run("b.parent = w");
  EXPECT_EQ(m_button->Parent(), nullptr);
  m_button->SetParent(nullptr);
  lua.Global().RawSet("again", LuaValue(m_widget));
  EXPECT_EQ(Eval("again"), LuaValue());
  // The global w still holds its old userdata, which counts as null without being nil. Only the
  // new push into again became nil.
  EXPECT_TRUE(engine::lua::IsNull(lua.Global().RawGet("w")));
}

TEST_F(ClassBindingTest, ArraysOfAnyValuesAreHeldByTheHost) {
  Run("w:Remember({1, 'two', 2.5, true, {x = 1}, b})");
  // This refers to the widget's own vector, so the RememberAll call further down changes what it
  // shows. The checks on these six values must come before it.
  const auto& kept = m_widget->Remembered();
  // ASSERT ends the test on a wrong size, before the indexing below could run past the end.
  ASSERT_EQ(kept.size(), 6u);
  EXPECT_EQ(kept[0], LuaValue(1));
  EXPECT_EQ(kept[1], LuaValue("two"));
  EXPECT_EQ(kept[2], LuaValue(2.5));
  EXPECT_EQ(kept[3], LuaValue(true));
  EXPECT_EQ(kept[4].AsTable().RawGet("x"), LuaValue(1));
  EXPECT_EQ(kept[5].AsObject<Button>(), m_button);
  // The nil in the middle must keep its place, giving three values with an empty second one.
  Run("w:RememberAll('a', nil, 3)");
  ASSERT_EQ(m_widget->Remembered().size(), 3u);
  EXPECT_TRUE(m_widget->Remembered()[1].IsNil());
  // The length 3, 'a' and 3 are joined into '3a3', so the hole at index 2 did not shift the last
  // value.
  EXPECT_EQ(Eval("(function() local t = w:Recall(); return #t .. t[1] .. t[3] end)()"), LuaValue("3a3"));
}

TEST_F(ClassBindingTest, BindingMistakesAreRejected) {
  // Widget is already bound as Example.Widget, and a second binding is refused even under a new
  // name.
  EXPECT_THROW(engine::lua::ClassBinding<Widget>(lua, "Again.Widget").Register(), std::logic_error);
  struct Unbound : Widget {
    using Widget::Widget;
  };
  struct Orphan : Unbound {
    using Unbound::Unbound;
  };
  // Fails because the base it names has no binding at this point.
  EXPECT_THROW(engine::lua::ClassBinding<Orphan>(lua, "Orphan").Base<Unbound>().Register(), std::logic_error);
  EXPECT_THROW(engine::lua::ClassBinding<Unbound>(lua, "Settings").Register(), std::logic_error);  // name taken
  // Register is not called here: adding a property under the name of an existing method is enough
  // to throw.
  EXPECT_THROW(
      engine::lua::ClassBinding<Unbound>(lua, "X").Method("f", &Widget::Describe).Property("f", &Widget::Width),
      std::logic_error);
}

}  // namespace
