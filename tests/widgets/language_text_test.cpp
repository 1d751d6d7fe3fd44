// Language texts: the string table's text for an id, formatted with values
// and with the texts of further ids.
#include "widgets/language_text.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/composite_format.h"
#include "engine/scene/engine.h"

namespace {

using Framework::FormatData;
using Framework::ScriptValue;

const std::map<int, std::string> kTable = {
    {1, "{0}-{1}"}, {2, "Bob"}, {3, "line1/nline2"}, {4, "{0}, you have {1} {2}"}, {5, "coins"}, {6, "{0}"},
    {7, "{2}"},     {8, "a{"},  {9, "{0}{1}"},
};

std::optional<std::string> Lookup(int id) {
  const auto it = kTable.find(id);
  return it == kTable.end() ? std::nullopt : std::optional(it->second);
}

FormatData Id(int id) {
  FormatData d;
  d.SetLanguageId(id);
  return d;
}
FormatData Value(ScriptValue v) {
  FormatData d;
  d.SetData(std::move(v));
  return d;
}

TEST(LanguageTextTest, IdsAndValuesInPlaceholderOrder) {
  struct Case {
    int id;
    std::vector<FormatData> args;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {2, {}, "Bob"},
      {1, {Value("a"), Value("c")}, "a-c"},
      {4, {Id(2), Value(3), Id(5)}, "Bob, you have 3 coins"},
      {4, {Id(2), Value(2.5), Id(99)}, "Bob, you have 2.5 "},  // an id without text formats as ""
      {6, {Id(6)}, "{0}"},                                     // the text of an argument id is not formatted again
      {3, {}, "line1\nline2"},
      {9, {Value("/"), Value("n")}, "\n"},  // the line feed rule applies to the result
      {99, {Value("x")}, std::nullopt},     // no text for the id: nothing to show
  };
  for (const Case& c : cases) EXPECT_EQ(Framework::LanguageText(c.id, c.args, Lookup), c.expected) << c.id;
}

TEST(LanguageTextTest, AFormatThatFailsIsAnError) {
  const std::vector<FormatData> one = {Value("x")};
  EXPECT_THROW(Framework::LanguageText(7, one, Lookup), Framework::CompositeFormatError);
  EXPECT_THROW(Framework::LanguageText(8, one, Lookup), Framework::CompositeFormatError);
}

TEST(LanguageTextTest, RecordsComeBackFromThePoolEmpty) {
  engine::Engine eng;
  std::vector<FormatData> list = {Value("kept"), Id(4)};
  FormatData::GetToPool(list);
  EXPECT_TRUE(list.empty());
  const FormatData first = FormatData::GetFromPool();
  EXPECT_EQ(first.languageId, 0);
  EXPECT_TRUE(first.data.IsNone());
}

}  // namespace
