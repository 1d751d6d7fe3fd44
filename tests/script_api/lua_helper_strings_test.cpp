// LuaHelper's text members count UTF-16 code units, as the scripts expect.
#include <gtest/gtest.h>

#include "engine/lua/lua_error.h"
#include "engine/lua/lua_state.h"
#include "script_api/host_bindings.h"

namespace {

using engine::lua::LuaValue;

// Needs no window, content or running application: a bare Lua state with the host functions bound
// is enough. Each test gets a fresh one.
class LuaHelperStringsTest : public ::testing::Test {
 protected:
  LuaHelperStringsTest() { script_api::BindHost(lua); }
  LuaValue Eval(const std::string& expression) { return lua.DoString("return " + expression).at(0); }
  // Gives the error as a text to search in. A script that raises nothing yields "no error", which
  // contains none of the expected parts and shows up in the failure output.
  std::string ErrorOf(const std::string& source) {
    try {
      lua.DoString(source);
    } catch (const engine::lua::LuaError& e) {
      return e.what();
    }
    return "no error";
  }
  engine::lua::LuaState lua;
};

// In 'a中😀b' the units are a at 0, 中 at 1, 😀 at 2 and 3, and b at 4. Three units from index 1 are
// thus 中😀, and b is at index 4 although it is the fourth character. Indexes start at 0, unlike in
// Lua's own string functions.
TEST_F(LuaHelperStringsTest, CountCutAndCompareInUtf16Units) {
  // "😀" is one character outside the basic plane: two units.
  const std::pair<const char*, LuaValue> cases[] = {
      {"LuaHelper.Length(nil)", LuaValue(0)},
      {"LuaHelper.Length('')", LuaValue(0)},
      {"LuaHelper.Length('abc')", LuaValue(3)},
      {"LuaHelper.Length('中文')", LuaValue(2)},
      {"LuaHelper.Length('😀')", LuaValue(2)},
      {"LuaHelper.Length('a中😀')", LuaValue(4)},
      {"LuaHelper.Substring('a中😀b', 1, 3)", LuaValue("中😀")},
      {"LuaHelper.Substring('a中😀b', 4, 1)", LuaValue("b")},
      {"LuaHelper.Substring('abc', 3, 0)", LuaValue("")},
      {"LuaHelper.Substring('', 5, 5)", LuaValue("")},
      {"LuaHelper.Substring(nil, 5, 5) == nil", LuaValue(true)},
      {"LuaHelper.StartsWith('中文字', '中文')", LuaValue(true)},
      {"LuaHelper.StartsWith('中文字', '文')", LuaValue(false)},
      {"LuaHelper.StartsWith(nil, '')", LuaValue(false)},
      {"LuaHelper.EndsWith('a😀', '😀')", LuaValue(true)},
      {"LuaHelper.EndsWith('abc', nil)", LuaValue(false)},
      {"LuaHelper.Contains('abc', 'b')", LuaValue(true)},
      {"LuaHelper.Contains('abc', '')", LuaValue(true)},
      {"LuaHelper.Contains('abc', 'd')", LuaValue(false)},
      {"table.concat(LuaHelper.Split('a,b,,c', ','), '|')", LuaValue("a|b||c")},
      {"#LuaHelper.Split('a,b,,c', ',')", LuaValue(4)},
      {"table.concat(LuaHelper.Split('a;b', ';x'), '|')", LuaValue("a|b")},
      {"table.concat(LuaHelper.Split('中，文，', '，'), '|')", LuaValue("中|文|")},
      {"#LuaHelper.Split(nil, ',')", LuaValue(0)},
      {"#LuaHelper.Split('', ',')", LuaValue(1)},
  };
  // Split keeps empty pieces, also after a trailing separator, and an empty text gives one piece
  // while nil gives none. A separator of several characters is not matched as a whole: ';x' still
  // cuts 'a;b'.
  for (const auto& [expression, expected] : cases) EXPECT_EQ(Eval(expression), expected) << expression;
}

// A range must lie wholly inside the text: two units from index 2 would end at 4, beyond the 3 of
// 'abc'. Texts must be valid UTF-8, which rules out a stray byte, a character cut short and the
// overlong form of zero. A number is refused too, although Lua's own string functions would
// convert it.
TEST_F(LuaHelperStringsTest, BadRangesSeparatorsAndUtf8AreErrors) {
  // The doubled backslashes pass the escapes on to Lua, which builds the bad bytes itself, so this
  // source file stays valid UTF-8. Byte positions in the messages count from 1.
  const std::pair<const char*, const char*> cases[] = {
      {"LuaHelper.Substring('abc', 2, 2)", "range of 2 units from index 2 is outside the text of 3"},
      {"LuaHelper.Substring('😀', -1, 1)", "from index -1"},
      {"LuaHelper.Substring('abc', 0, -1)", "range of -1 units"},
      {"LuaHelper.Split('a,b', '')", "separator must be a text"},
      {"LuaHelper.Split('a,b', nil)", "separator must be a text"},
      {"LuaHelper.Length('a\\xff')", "LuaHelper.Length: str is not valid UTF-8 (at byte 2)"},
      {"LuaHelper.Contains('abc', '\\xe4\\xb8')", "LuaHelper.Contains: start is not valid UTF-8"},
      {"LuaHelper.Split('\\xc0\\x80', ',')", "LuaHelper.Split: str is not valid UTF-8 (at byte 1)"},
      {"LuaHelper.Length(12)", "bad argument #1 to 'Length' (string expected, got number)"},
      {"LuaHelper.Split({}, ',')", "bad argument #1 to 'Split'"},
  };
  for (const auto& [source, needle] : cases) {
    const std::string error = ErrorOf(source);
    // Only a part of each message is searched for, so whatever Lua puts around it does not matter.
    EXPECT_NE(error.find(needle), std::string::npos) << source << " gave: " << error;
  }
}

TEST_F(LuaHelperStringsTest, TextFormatTakesValuesOrOneTable) {
  // A single table is spread into arguments, its element 1 becoming argument 0. A float without a
  // fraction prints as 3, while 2^53, also a float, takes the exponent form. D3 pads 7 with zeros
  // to 007, a width of 4 sets 'x' to the right, and doubled braces stand for plain ones.
  const std::pair<const char*, LuaValue> cases[] = {
      {"LuaHelper.TextFormat('{0}-{1}', 'a', 'c')", LuaValue("a-c")},
      {"LuaHelper.TextFormat('{0}-{1}', {'a', 'c'})", LuaValue("a-c")},
      {"LuaHelper.TextFormat('{0} {1} {2} {3}', 3, 3.0, 0.1, 2^53)", LuaValue("3 3 0.1 9.007199254740992E+15")},
      {"LuaHelper.TextFormat('{0:D3}|{1,4}|{{}}', 7, 'x')", LuaValue("007|   x|{}")},
      {"LuaHelper.TextFormat('{0}', math.mininteger)", LuaValue("-9223372036854775808")},
      {"LuaHelper.TextFormat('   ', 1)", LuaValue("   ")},  // blank: unchanged, not formatted
      {"LuaHelper.TextFormat(nil)", LuaValue()},
  };
  for (const auto& [expression, expected] : cases) EXPECT_EQ(Eval(expression), expected) << expression;
}

TEST_F(LuaHelperStringsTest, TextFormatErrorsNameTheFormatText) {
  // Placeholders count from 0, so with one argument {1} is already too far, and an empty table
  // counts as no arguments at all. The position in the message counts from 1 and points at the
  // opening brace: in 'x {0' that is character 3.
  const std::pair<const char*, const char*> cases[] = {
      {"LuaHelper.TextFormat('{1}', 'a')",
       "LuaHelper.TextFormat: format \"{1}\" at character 1: index 1 has no argument (1 given)"},
      {"LuaHelper.TextFormat('x {0', 'a')", "LuaHelper.TextFormat: format \"x {0\" at character 3"},
      {"LuaHelper.TextFormat('{0}', {})", "index 0 has no argument (0 given)"},
      {"LuaHelper.TextFormat('{0}', print)", "argument 0 has no text form"},
  };
  for (const auto& [source, needle] : cases) {
    // The scripts are run as statements, without a return in front, since only the error they
    // raise matters.
    const std::string error = ErrorOf(source);
    EXPECT_NE(error.find(needle), std::string::npos) << source << " gave: " << error;
  }
}

}  // namespace
