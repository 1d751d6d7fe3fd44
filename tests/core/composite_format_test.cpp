// Composite formatting as language texts and LuaHelper.TextFormat use it.
#include "core/composite_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using Framework::CompositeFormat;
using Framework::CompositeFormatError;
using Framework::ScriptValue;

// One row of a table. In the first test expected is the complete output, in the second it is a
// piece of the error message.
struct Case {
  const char* format;
  std::vector<ScriptValue> args;
  const char* expected;
};

// The format is applied before the alignment: "[{0 , -3 :D2}]" with 5 first gives "05", then pads
// on the right to width 3, giving "[05 ]". The spaces around the index and the width are ignored.
TEST(CompositeFormatTest, ItemsAlignmentsFormatsAndBraces) {
  // Some rows guard limits. The smallest 64-bit integer has no positive counterpart, so its sign
  // cannot be handled by negating it. Hexadecimal of -1 shows all 64 bits as sixteen F digits.
  // With F3, -0.0001 rounds to zero and loses its sign. Without a format, 123456789012345.0 stays
  // in plain digits while 1e15 turns to an exponent, and at the small end 0.0001 stays plain while
  // 0.00001 becomes "1E-05".
  const Case cases[] = {
      {"", {}, ""},
      {"plain", {1}, "plain"},
      {"{0}-{1}", {"a", "c"}, "a-c"},
      {"{1}{0}{1}", {"x", "y"}, "yxy"},
      {"{{0}} {0}", {7}, "{0} 7"},
      {"}}{{", {}, "}{"},
      {"[{0,5}]", {"ab"}, "[   ab]"},
      {"[{0,-5}]", {"ab"}, "[ab   ]"},
      {"[{0,2}]", {"abcd"}, "[abcd]"},
      {"[{0,4}]", {"中文"}, "[  中文]"},  // alignments count characters
      {"[{0 , -3 :D2}]", {5}, "[05 ]"},
      {"{0:D3}", {5}, "005"},
      {"{0:D3}", {-5}, "-005"},
      {"{0:d}", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
      {"{0:X}", {255}, "FF"},
      {"{0:x4}", {255}, "00ff"},
      {"{0:X}", {-1}, "FFFFFFFFFFFFFFFF"},
      {"{0:F}", {2}, "2.00"},
      // rounding half away from zero on the exact value of the double
      {"{0:F1}", {0.25}, "0.3"},
      {"{0:F0}", {2.5}, "3"},
      {"{0:F1}", {0.35}, "0.3"},  // 0.34999999999999997...
      {"{0:F2}", {-9.995}, "-9.99"},
      {"{0:F1}", {-9.96}, "-10.0"},
      {"{0:F3}", {-0.0001}, "0.000"},
      {"{0:N}", {1234567}, "1,234,567.00"},
      {"{0:N0}", {-1234.5}, "-1,235"},
      {"{0:N1}", {999.96}, "1,000.0"},
      {"{0:G}", {0.1}, "0.1"},
      // integers as integers, floats in their shortest round-trip form
      {"{0}", {42}, "42"},
      {"{0}", {-7}, "-7"},
      {"{0}", {2.0}, "2"},
      {"{0}", {0.1}, "0.1"},
      {"{0}", {1.0 / 3}, "0.3333333333333333"},
      {"{0}", {123456789012345.0}, "123456789012345"},
      {"{0}", {1e15}, "1E+15"},
      {"{0}", {1.5e-7}, "1.5E-07"},
      {"{0}", {0.0001}, "0.0001"},
      {"{0}", {0.00001}, "1E-05"},
      {"{0}", {1e300}, "1E+300"},
      {"{0}", {std::nan("")}, "NaN"},
      {"{0}", {-std::numeric_limits<double>::infinity()}, "-Infinity"},
      {"{0} {1} [{2}]", {true, false, ScriptValue()}, "True False []"},
      {"{0:D5}", {"text"}, "text"},  // a text ignores the format
      {"{0}", {"{1}"}, "{1}"},       // an argument is never formatted again
  };
  // EXPECT_EQ does not stop the loop, so one wrong row still lets the others run, and the streamed
  // format tells which row it was.
  for (const Case& c : cases) EXPECT_EQ(CompositeFormat(c.format, c.args), c.expected) << c.format;
}

// Positions count characters from 1 and point at the offending brace. In "中{0" the brace is
// character 2, although the character before it takes three bytes in UTF-8.
TEST(CompositeFormatTest, ErrorsNameTheFormatAndWhere) {
  // Numbers too large to accept get the same message as text that is no number, both for an index
  // and for an alignment. A brace inside a format, as in "{0:D{1}}", is reported as an item that
  // is not closed.
  const Case cases[] = {
      {"{1}", {"a"}, "format \"{1}\" at character 1: index 1 has no argument (1 given)"},
      {"ab{0}", {}, "format \"ab{0}\" at character 3: index 0 has no argument (0 given)"},
      {"中{0", {"a"}, "format \"中{0\" at character 2: an item that is not closed"},
      {"a}b", {}, "format \"a}b\" at character 2: a \"}\" closes no item"},
      {"{}", {1}, "an item must start with an argument index"},
      {"{ 0}", {1}, "an item must start with an argument index"},
      {"{x}", {1}, "an item must start with an argument index"},
      {"{99999999999}", {1}, "an item must start with an argument index"},
      {"{0,}", {1}, "an alignment must be a whole number"},
      {"{0,99999999}", {1}, "an alignment must be a whole number"},
      {"{0 1}", {1}, "an item that is not closed"},
      {"{0:D{1}}", {1}, "an item that is not closed"},
      {"{0:D}", {1.5}, "\"D\" needs an integer, the argument is a number"},
      {"{0:Q}", {1}, "\"Q\" is not a supported number format"},
      {"{0:F100}", {1}, "precision 0 to 99"},
      {"{0:0.00}", {1}, "is not a supported number format"},
  };
  for (const Case& c : cases) {
    try {
      CompositeFormat(c.format, c.args);
      // Reached when the call returns normally, so a row that formats without an error fails too.
      ADD_FAILURE() << c.format << " formatted";
    } catch (const CompositeFormatError& e) {
      // Searching for a piece lets most rows leave out the prefix with format and position, which
      // the first four rows check.
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.format << " gave: " << e.what();
    }
  }
}

}  // namespace
