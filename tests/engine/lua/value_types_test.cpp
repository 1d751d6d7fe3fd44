/*
 * Drives the vector, colour, quaternion and rectangle types from Lua by running short script
 * snippets and comparing numbers, texts and error messages. The fixture binds the types into its
 * Lua state before a test body starts, and the table-driven tests then send their snippets through
 * Number, Eval or ErrorOf. The last two tests work from the C++ side: host functions that take and
 * return these types, then Push and Check on the raw stack. The final one uses a state in which
 * the types were not bound, where a pushed value is a plain table.
 */
#include "engine/lua/value_types.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/bindings/engine_lua.h"
#include "engine/lua/stack_guard.h"
#include "lua_fixture.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using engine::lua::LuaValue;

class ValueTypesTest : public LuaFixture {
 protected:
  // Binding here, after the base fixture has set up `lua`, means the Engine table is ready before
  // any snippet runs.
  ValueTypesTest() { engine::BindValueTypes(lua); }

  // Runs a snippet and gives its first result as a number. A bare expression gets "return " put in
  // front; a source that already contains "return" anywhere, such as one with local variables,
  // runs as it stands. A result that is not a number records a failure with its kind and gives 0,
  // so the caller's loop goes on to the next case; no result at all makes at(0) throw.
  double Number(const std::string& source) {
    SCOPED_TRACE(source);
    const auto results = Run(source.find("return") == std::string::npos ? "return " + source : source);
    const auto number = results.at(0).AsNumber();
    EXPECT_TRUE(number.has_value()) << results.at(0).KindName();
    return number.value_or(0);
  }
};

// Each row is a snippet and the number it must give. Moving the centre of a 4 by 2 rectangle to
// the origin keeps the size, so x becomes 0 - 4 / 2 = -2, while setting xMin to 1 keeps xMax at 4
// and leaves a width of 3. After Set(5, 6) and the increment, x and y are both 6, which the last
// expression packs into 66. A Lerp with t = 2 stops at the end colour.
TEST_F(ValueTypesTest, ConstructorsFieldsPropertiesAndOperators) {
  const struct {
    const char* source;
    double expected;
  } cases[] = {
      {"Engine.Vector2(1, 2).y", 2},
      {"Engine.Vector3(1, 2).z", 0},
      {"Engine.Vector4.New(1, 2, 3, 4).w", 4},
      {"Engine.Color(1, 0.5, 0).a", 1},
      {"Engine.Color().a", 0},
      {"Engine.Quaternion().w", 1},
      {"getmetatable(Engine.Vector2).__call().y", 0},  // called by hand, without the class table
      {"Engine.Rect(1, 2, 3, 4).xMax", 4},
      {"Engine.Rect(Engine.Vector2(1, 2), Engine.Vector2(3, 4)).yMax", 6},
      {"Engine.Vector2(3, 4).magnitude", 5},
      {"Engine.Vector3(0, 3, 4).sqrMagnitude", 25},
      {"(Engine.Vector3(1, 2, 3) + Engine.Vector3(1, 1, 1)).z", 4},
      {"(Engine.Vector3(1, 2, 3) - Engine.Vector3(1, 1, 1)).y", 1},
      {"(2 * Engine.Vector2(1, 2)).y", 4},
      {"(Engine.Vector2(1, 2) * 3).x", 3},
      {"(-Engine.Vector3(1, 2, 3)).y", -2},
      {"(Engine.Vector4(2, 4, 6, 8) / 2).w", 4},
      {"(Engine.Color(1, 1, 1, 1) * Engine.Color(0.5, 0.5, 0.5, 0.5)).a", 0.5},
      {"(Engine.Color(0.2, 0.4, 0.6, 1) * 0.5).g", 0.2},
      {"Engine.Color.Lerp(Engine.Color.black, Engine.Color.white, 2).r", 1},
      {"Engine.Color.white.g", 1},
      {"Engine.Vector3.Dot(Engine.Vector3(1, 2, 3), {x = 1, y = 1, z = 1})", 6},
      {"Engine.Vector3.Dot(Engine.Vector2(1, 2), Engine.Vector3(1, 1, 5))", 3},
      {"Engine.Vector2.Distance({0, 0}, {3, 4})", 5},
      {"Engine.Quaternion.Dot({0, 0, 0}, Engine.Quaternion())", 1},  // w 1 when left out
      {"Engine.Vector3.Cross(Engine.Vector3.right, Engine.Vector3.up).z", 1},
      {"(Engine.Quaternion.Euler(0, 90, 0) * Engine.Vector3.forward).x", 1},
      {"Engine.Quaternion.Euler(Engine.Vector3(0, 90, 0)).eulerAngles.y", 90},
      {"(Engine.Quaternion.Euler(0, 45, 0) * Engine.Quaternion.Euler(0, 45, 0)).eulerAngles.y", 90},
      // Setters and mutating methods change the value in place.
      {"local r = Engine.Rect(0, 0, 4, 2); r.center = Engine.Vector2(0, 0); return r.x", -2},
      {"local r = Engine.Rect(0, 0, 4, 2); r.xMin = 1; return r.width", 3},
      {"local v = Engine.Vector3(3, 0, 4); v:Normalize(); return v.x", 0.6},
      {"local v = Engine.Vector3(3, 0, 4); local n = v.normalized; return v.x", 3},
      {"local v = Engine.Vector2(); v:Set(5, 6); v.x = v.x + 1; return v.x * 10 + v.y", 66},
      {"local q = Engine.Quaternion(); q.eulerAngles = Engine.Vector3(0, 0, 30); return q.eulerAngles.z", 30},
      // Static values are new each time.
      {"local z = Engine.Vector3.zero; z.x = 5; return Engine.Vector3.zero.x", 0},
  };
  // The tolerance is needed because components are floats widened to double: 0.6f is not the
  // double 0.6, and the rotations add rounding of their own.
  for (const auto& c : cases) EXPECT_NEAR(Number(c.source), c.expected, 1e-4) << c.source;
}

TEST_F(ValueTypesTest, EqualityTextsAndMethods) {
  // The expected value carries its kind too, so one table covers booleans, texts and nil, which
  // nullptr stands for. Reading an unknown field gives nil, whereas writing one is an error, as
  // the 'q' row of the next test shows.
  const struct {
    const char* expression;
    LuaValue expected;
  } cases[] = {
      {"Engine.Vector2(1, 2) == Engine.Vector2(1, 2.000001)", true},  // tolerant
      {"Engine.Vector2(1, 2) == Engine.Vector2(1, 2.1)", false},
      {"Engine.Vector2(1, 2) == Engine.Vector3(1, 2, 0)", false},            // other type
      {"Engine.Rect(0, 0, 1, 1) == Engine.Rect(0, 0, 1, 1.000001)", false},  // exact
      {"Engine.Quaternion.Euler(0, 90, 0) == Engine.Quaternion.AngleAxis(90, Engine.Vector3.up)", true},
      {"tostring(Engine.Vector3(1, 2, 3))", "(1.00, 2.00, 3.00)"},
      {"tostring(Engine.Color.red)", "RGBA(1.000, 0.000, 0.000, 1.000)"},
      {"tostring(Engine.Rect(1, 2, 3, 4))", "(x:1.00, y:2.00, width:3.00, height:4.00)"},
      {"Engine.Rect(0, 0, 2, 2):Contains(Engine.Vector3(1, 1, 9))", true},
      {"Engine.Rect(0, 0, 2, 2):Contains({2, 1})", false},
      {"Engine.Rect(0, 0, 2, 2):Overlaps(Engine.Rect(1, 1, 2, 2))", true},
      {"Engine.Vector2(1, 2).nothing", nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
}

TEST_F(ValueTypesTest, BadValuesAreNamedErrors) {
  const struct {
    // Sources run as statements, so calls and assignments stand alone, but the addition needs its
    // own "return" because a bare expression is not a Lua statement.
    const char* source;
    const char* message;
  } cases[] = {
      {"Engine.Vector3.Dot(1, Engine.Vector3())",
       "test:1: bad argument #1 to 'Dot' (Engine.Vector3 expected, got number)"},
      {"Engine.Vector3.Dot({x = 'a'}, Engine.Vector3())",
       "bad argument #1 to 'Dot' (Engine.Vector3 expected, got table (component 'x' is not a number))"},
      {"Engine.Vector3.Dot({}, Engine.Vector3())", "(Engine.Vector3 expected, got table)"},
      // A table must give every component but a colour's alpha and a quaternion's w.
      {"Engine.Vector3.Dot({x = 1, y = 2}, Engine.Vector3())",
       "bad argument #1 to 'Dot' (Engine.Vector3 expected, got table (component 'z' is missing))"},
      {"Engine.Vector2.Distance({0, 0}, {0.5})", "(Engine.Vector2 expected, got table (component 'y' is missing))"},
      {"Engine.Rect(0, 0, 2, 2):Overlaps({1, 1, 2})",
       "(Engine.Rect expected, got table (component 'height' is missing))"},
      {"Engine.Color.Lerp({r = 1, b = 1}, Engine.Color.white, 0)",
       "(Engine.Color expected, got table (component 'g' is missing))"},
      {"Engine.Quaternion.Dot({w = 1}, Engine.Quaternion())",
       "(Engine.Quaternion expected, got table (component 'x' is missing))"},
      {"Engine.Vector2.Normalize(Engine.Vector3())", "(Engine.Vector2 expected, got Engine.Vector3)"},
      {"Engine.Vector2('a')", "test:1: bad argument #1 to 'New' (number expected, got string)"},
      {"Engine.Vector2(1, 2).q = 1", "Engine.Vector2 has no property 'q'"},
      {"Engine.Vector2().magnitude = 3", "property 'magnitude' of Engine.Vector2 is read-only"},
      {"Engine.Vector2().x = {}", "bad value for property 'x' of Engine.Vector2 (number expected, got table)"},
      {"return Engine.Vector2() + 1",
       "bad argument #2 to 'Engine.Vector2.__add' (Engine.Vector2 expected, got number)"},
      {"Engine.Quaternion(1, 2)", "no overload of 'New' takes (number, number)"},
  };
  // The message is looked for anywhere in the error text, so most rows leave out the "test:1:"
  // position and the rows that contain it check the place as well. The streamed ErrorOf runs the
  // snippet again, but just when the check has failed.
  for (const auto& c : cases) EXPECT_NE(ErrorOf(c.source).find(c.message), std::string::npos) << ErrorOf(c.source);
}

TEST_F(ValueTypesTest, HostFunctionsTakeAndGiveCopies) {
  // The lambda's parameter type decides the conversion from Lua: a list {1, 2, 3} arrives as a
  // Vector3, so z comes back as 3 * 2 = 6, and a Vector2 is accepted where a Vector3 is wanted.
  lua.Global().RawSet("Twice", lua.NewFunction("Twice", [](Vector3 v) { return v * 2.0f; }));
  lua.Global().RawSet("Tint", lua.NewFunction("Tint", [](Color c) { return Color(c.r, c.g, c.b, c.a / 2); }));
  EXPECT_EQ(Eval("Twice({1, 2, 3}).z"), LuaValue(6.0));
  EXPECT_EQ(Eval("Twice(Engine.Vector2(1, 2)).y"), LuaValue(4.0));
  EXPECT_EQ(Eval("Tint({r = 1, g = 1, b = 1}).a"), LuaValue(0.5));  // alpha 1 when left out
  // The result is a value of its own; changing it leaves the argument alone.
  EXPECT_EQ(Eval("(function() local a = Engine.Vector3(1, 2, 3); local b = Twice(a); b.x = 0; return a.x end)()"),
            LuaValue(1.0));

  lua_State* L = lua.Raw();
  engine::lua::StackGuard guard(L);
  // Check reads the value without removing it, which is why the type name can still be read at
  // index -1 and a single pop brings the stack back to its height at the guard.
  engine::lua::Push(L, Rect(1, 2, 3, 4));
  EXPECT_EQ(engine::lua::Check<Rect>(L, -1), Rect(1, 2, 3, 4));
  EXPECT_EQ(engine::lua::detail::TypeNameAt(L, -1), "Engine.Rect");
  lua_pop(L, 1);
}

// Uses no fixture, so BindValueTypes has not run on this state and Push has no bound type to use.
TEST(ValueTypesUnbound, PushAPlainTableOfComponents) {
  engine::lua::LuaState lua;
  lua_State* L = lua.Raw();
  engine::lua::StackGuard guard(L);
  engine::lua::Push(L, Vector2(3, 4));
  // Check accepts bound values as well as tables, so this test of the raw type is what proves the
  // plain form.
  ASSERT_EQ(lua_type(L, -1), LUA_TTABLE);
  EXPECT_EQ(engine::lua::Check<Vector2>(L, -1), Vector2(3, 4));
  lua_getfield(L, -1, "y");
  EXPECT_EQ(lua_tonumber(L, -1), 4.0);
  // Two values are left: the table and, above it, the "y" that lua_getfield pushed.
  lua_pop(L, 2);
}

}  // namespace
