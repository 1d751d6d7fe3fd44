// The markup of the text widget: what FindMark makes of each form (kinds,
// positions, attributes, image sizes, the rewritten text), the style-tag
// strip of the glyph numbering, and the shared pool of marks.
#include "widgets/text_ex_mark.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/engine.h"

namespace {

using Framework::FindMark;
using Framework::MarkList;
using Framework::MarkPass;
using Framework::MarkPool;
using Framework::MarkType;

// One expected mark. Positions are half-open and count code points of the rewritten text:
// "abc<u>def</u>" becomes "abcdef" with the mark at 3 to 6. An unset colour or href means that the
// tag gave none, which differs from an empty value.
struct WantMark {
  MarkType type;
  int start, end;
  std::optional<std::string> color = std::nullopt, href = std::nullopt;
  std::string name = {};
  int imgSize = 0;
};

// The label becomes part of the generated test's name, so it must be unique and made of letters,
// digits and underscores only. The row order is font size, image size, preferred width, which is
// not the argument order of FindMark.
struct MarkCase {
  const char* label;
  std::string text;
  MarkPass pass;
  int fontSize, imgSize;
  float preferredWidth;
  std::string rewritten;
  std::vector<WantMark> marks;
};

// Writes a mark in exactly the format of the overload for WantMark below; a change to one has to
// be made to the other, or equal marks compare as different. An absent colour or href is printed
// as "-".
std::string Describe(const Framework::TextExMark& m) {
  return std::to_string(int(m.markType)) + " " + std::to_string(m.startIndex) + "-" + std::to_string(m.endIndex) +
         " color=" + m.colorString.value_or("-") + " href=" + m.href.value_or("-") + " name=" + m.imgName +
         " size=" + std::to_string(m.imgSize);
}
std::string Describe(const WantMark& m) {
  return std::to_string(int(m.type)) + " " + std::to_string(m.start) + "-" + std::to_string(m.end) +
         " color=" + m.color.value_or("-") + " href=" + m.href.value_or("-") + " name=" + m.name +
         " size=" + std::to_string(m.imgSize);
}

class FindMarkCases : public ::testing::TestWithParam<MarkCase> {
 protected:
  // Made anew for each case, and it outlives the marks, since the list is local to the test body
  // and goes before the fixture does.
  engine::Engine eng;
};

// All marks are joined into one string per side, so a wrong number or order of marks fails as
// plainly as a wrong field, and the message shows both lists whole.
TEST_P(FindMarkCases, GiveTheirMarksAndTheRewrittenText) {
  const MarkCase& c = GetParam();
  MarkList marks;
  EXPECT_EQ(FindMark(c.text, marks, c.fontSize, c.preferredWidth, c.imgSize, c.pass), c.rewritten);
  std::string got, want;
  for (const auto& m : marks) got += Describe(*m) + "\n";
  for (const auto& m : c.marks) want += Describe(m) + "\n";
  EXPECT_EQ(got, want);
}

// The ideographic space, a single code point that stands in the text where the image goes. The
// last StripStyleTags case shows that it survives the whitespace strip.
const std::string kPlaceholder = "\u3000";

// The image size is the widget's if that is not zero, else the tag's width, else the font size: 16
// over width 40, then 40, then 20. In the display pass the mark covers the size tag as well, 9 + 1
// + 7 = 17 code points. In the index pass it covers the placeholder alone, so in
// "A<imgname=\"s\">x</img>B<u>C</u>" the image is 1 to 2 and C is 3 to 4. Index rows are written
// without spaces, the form the strip leaves behind.
INSTANTIATE_TEST_SUITE_P(
    Markup, FindMarkCases,
    ::testing::Values(
        MarkCase{"Underline", "abc<u>def</u>", MarkPass::Display, 20, 16, 20, "abcdef", {{MarkType::U, 3, 6}}},
        MarkCase{"UnderlineColourWithSpace",
                 "<u color=#FF0000>one two</u>",
                 MarkPass::Display,
                 20,
                 16,
                 20,
                 "one two",
                 {{MarkType::U, 0, 7, "#FF0000"}}},
        MarkCase{"IndexPassWithoutSpaces",
                 "<ucolor=#FF0000>onetwo</u>",
                 MarkPass::Index,
                 20,
                 16,
                 20,
                 "onetwo",
                 {{MarkType::U, 0, 6, "#FF0000"}}},
        MarkCase{"LinkWithColourAndHref",
                 "go <url color=#00f href=\"shop\">here</url>!",
                 MarkPass::Display,
                 20,
                 16,
                 20,
                 "go here!",
                 {{MarkType::Url, 3, 7, "#00f", "shop"}}},
        MarkCase{"LinkIndexPassKeepsItsKind",
                 "<urlhref=\"ab\">x</url>",
                 MarkPass::Index,
                 20,
                 16,
                 20,
                 "x",
                 {{MarkType::Url, 0, 1, std::nullopt, "ab"}}},
        MarkCase{"LinkWithoutAttributes", "<url>x</url>", MarkPass::Display, 20, 16, 20, "x", {{MarkType::Url, 0, 1}}},
        MarkCase{"TabAfterTheTagName",
                 "<u\tcolor=#fff>x</u>",
                 MarkPass::Display,
                 20,
                 16,
                 20,
                 "x",
                 {{MarkType::U, 0, 1, "#fff"}}},
        MarkCase{"ImageAtTheWidgetsSize",
                 "<img width=40 name=\"star\"> </img>",
                 MarkPass::Display,
                 20,
                 16,
                 20,
                 "<size=16>" + kPlaceholder + "</size>",
                 {{MarkType::Img, 0, 17, std::nullopt, std::nullopt, "star", 16}}},
        MarkCase{"ImageWidthWhenTheWidgetsSizeIsZero",
                 "<img width=40 name=\"star\"></img>",
                 MarkPass::Display,
                 20,
                 0,
                 20,
                 "<size=40>" + kPlaceholder + "</size>",
                 {{MarkType::Img, 0, 17, std::nullopt, std::nullopt, "star", 40}}},
        MarkCase{"ImageAtTheFontSize",
                 "<img name=\"star\"></img>",
                 MarkPass::Display,
                 20,
                 0,
                 20,
                 "<size=20>" + kPlaceholder + "</size>",
                 {{MarkType::Img, 0, 17, std::nullopt, std::nullopt, "star", 20}}},
        MarkCase{"WidthThatDoesNotParseFallsBackToTheFontSize",
                 "<img width=99999999999 name=\"s\"></img>",
                 MarkPass::Display,
                 20,
                 0,
                 20,
                 "<size=20>" + kPlaceholder + "</size>",
                 {{MarkType::Img, 0, 17, std::nullopt, std::nullopt, "s", 20}}},
        MarkCase{"ImageCountsAsOneGlyph",
                 "A<imgname=\"s\">x</img>B<u>C</u>",
                 MarkPass::Index,
                 20,
                 16,
                 20,
                 "A" + kPlaceholder + "BC",
                 {{MarkType::Img, 1, 2, std::nullopt, std::nullopt, "s", 16}, {MarkType::U, 3, 4}}},
        MarkCase{"HrefUpToTheLastQuote",
                 "<url href=\"a\" b=\"c\">x</url>",
                 MarkPass::Display,
                 20,
                 16,
                 20,
                 "x",
                 {{MarkType::Url, 0, 1, std::nullopt, "a\" b=\"c"}}},
        MarkCase{"EmptyUnderline", "ab<u></u>c", MarkPass::Display, 20, 16, 20, "abc", {{MarkType::U, 2, 2}}},
        MarkCase{"PositionsCountCodePoints",
                 "你好<u>世界</u>",
                 MarkPass::Display,
                 20,
                 16,
                 20,
                 "你好世界",
                 {{MarkType::U, 2, 4}}},
        MarkCase{"LazyContentEndsAtTheFirstClose",
                 "<u>a</u>b</u>",
                 MarkPass::Display,
                 20,
                 16,
                 20,
                 "ab</u>",
                 {{MarkType::U, 0, 1}}},
        MarkCase{"NotMarks",
                 "<url href=\"x\" color=#f00>a</url><img>x</img><img name=\"n\">xy</img><u>open",
                 MarkPass::Display,
                 20,
                 16,
                 20,
                 "<url href=\"x\" color=#f00>a</url><img>x</img><img name=\"n\">xy</img><u>open",
                 {}}),
    [](const auto& info) { return std::string(info.param.label); });

// Colour, size, bold and italic tags disappear and their content stays. Other tags keep their text
// but lose whitespace, even inside quotes, so href "a b" becomes "ab". A size that is not a number
// is left in place.
TEST(StripStyleTags, RemovesTheSupportedTagsAndEveryWhitespaceRun) {
  engine::Engine eng;
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"<color=red>a b</color>\n<size=20>c</size>\t<b>d</b><i>e</i>\r<color=#ff0000>f</color>", "abcdef"},
      {"<url href=\"a b\">x y</url>", "<urlhref=\"ab\">xy</url>"},
      {"<material=2>a</material> <size=big>", "<material=2>a</material><size=big>"},
      {"\u3000a", "\u3000a"},
  };
  for (const auto& c : cases) EXPECT_EQ(Framework::StripStyleTags(c.in), c.out) << c.in;
}

TEST(MarkPoolTest, IsFirstInFirstOutAndAReusedMarkKeepsNoStaleHref) {
  engine::Engine eng;
  MarkPool& pool = MarkPool::Current();
  // The counts and the loop of 30 below rest on this number: 32 free marks less the two that come
  // back last.
  EXPECT_EQ(pool.FreeCount(), 32u);
  MarkList marks;
  FindMark("<url href=\"a\">x</url><url href=\"b\">y</url>", marks, 20, 20, 16);
  ASSERT_EQ(marks.size(), 2u);
  // Kept only to compare addresses later; the mark itself goes back to the pool, which owns it
  // from then on.
  const Framework::TextExMark* first = marks[0].get();
  pool.GetToPool(marks);
  EXPECT_TRUE(marks.empty());
  EXPECT_EQ(pool.FreeCount(), 32u);
  // The two come back last, in list order; the oldest free mark goes first.
  for (int i = 0; i < 30; ++i) marks.push_back(pool.GetFromPool());
  // The 31st mark taken is the first of the two returned. Its href was "a", so the checks below
  // see whether an old value shows through.
  std::unique_ptr<Framework::TextExMark> reused = pool.GetFromPool();
  EXPECT_EQ(reused.get(), first);
  EXPECT_FALSE(reused->href.has_value());
  EXPECT_FALSE(reused->colorString.has_value());
  EXPECT_EQ(reused->startIndex, 0) << "other fields stay until they are set";
  pool.GetToPool(marks);

  // The oldest free mark is now the second of the two, which carried href "b"; the 30 just
  // returned queue behind it. The parse therefore gets a used mark and has to deliver it without
  // that href.
  MarkList again;
  FindMark("<url>x</url>", again, 20, 20, 16);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_FALSE(again[0]->href.has_value()) << "a link without href delivers none";
  pool.GetToPool(again);
  while (pool.FreeCount() > 0) marks.push_back(pool.GetFromPool());
  // The loop above has taken the last free mark, so this one cannot come from the stock.
  EXPECT_NE(pool.GetFromPool(), nullptr) << "an empty pool makes new marks";
}

TEST(FindMarkLongTexts, LongSpansAndUnclosedTagsNeitherFailNorHang) {
  engine::Engine eng;
  // About a million letters, enough to expose a matcher that recurses per character or rescans the
  // rest of the text from each position.
  const std::string span(1 << 20, 'a');
  MarkList marks;
  EXPECT_EQ(FindMark("<u>" + span + "</u>", marks, 20, 20, 16), span);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0]->endIndex, 1 << 20);
  // Neither tag is closed, so the text must come back unchanged. The list still holds the mark of
  // the first call, and its being empty afterwards shows that FindMark clears what it is given
  // before it fills it.
  const std::string unclosed = "<u>" + span + "<url>" + span;
  EXPECT_EQ(FindMark(unclosed, marks, 20, 20, 16), unclosed);
  EXPECT_TRUE(marks.empty());
  MarkPool::Current().GetToPool(marks);
}

}  // namespace
