// Typewriter segments: how a text is cut and what is shown after each
// revealed character, with every tag whole.
#include "widgets/typewriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/engine.h"

namespace {

using Framework::Typewriter;

struct Segment {
  int start, end;
  std::string format, content;
  bool operator==(const Segment&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Segment& s) {
  return os << "{" << s.start << "," << s.end << ",\"" << s.format << "\",\"" << s.content << "\"}";
}

struct Case {
  const char* text;
  const char* plain;
  std::vector<Segment> segments;
  std::vector<std::string> steps;  // the text shown for n = 1, 2, ...
};

const Case kCases[] = {
    {"Hi <color=#FF0000>there</color>",
     "Hi there",
     {{0, 3, "{0}", "Hi "}, {3, 8, "<color=#FF0000>{0}</color>", "there"}},
     {"H", "Hi", "Hi ", "Hi <color=#FF0000>t</color>", "Hi <color=#FF0000>th</color>", "Hi <color=#FF0000>the</color>",
      "Hi <color=#FF0000>ther</color>", "Hi <color=#FF0000>there</color>"}},
    {"", "", {}, {}},
    {"中文ab", "中文ab", {{0, 4, "{0}", "中文ab"}}, {"中", "中文", "中文a", "中文ab"}},
    // an image has no characters: it appears whole once the run passes it,
    // and at the end also when it is the last thing in the text
    {"a<img=star></img>b",
     "ab",
     {{0, 1, "{0}", "a"}, {1, 1, "<img=star>{0}</img>", ""}, {1, 2, "{0}", "b"}},
     {"a", "a<img=star></img>b"}},
    {"ab<img=x></img>", "ab", {{0, 2, "{0}", "ab"}, {2, 2, "<img=x>{0}</img>", ""}}, {"a", "ab<img=x></img>"}},
    {"<img=x></img>", "", {{0, 0, "<img=x>{0}</img>", ""}}, {}},
    // the greedy part after a tag's name: two underlines make one segment
    // whose format carries the first pair
    {"<u>ab</u> <u>c</u>", "c", {{0, 1, "<u>ab</u> <u>{0}</u>", "c"}}, {"<u>ab</u> <u>c</u>"}},
    // <b> and <i> are not greedy; inner tags are revealed like text
    {"<b>x</b><i>y<b>z</b></i>",
     "xy<b>z</b>",
     {{0, 1, "<b>{0}</b>", "x"}, {1, 10, "<i>{0}</i>", "y<b>z</b>"}},
     {"<b>x</b>", "<b>x</b><i>y</i>", "<b>x</b><i>y<</i>"}},
    {"<size=40>大</size>　<url=a>go</url>",
     "大　go",
     {{0, 1, "<size=40>{0}</size>", "大"}, {1, 2, "{0}", "　"}, {2, 4, "<url=a>{0}</url>", "go"}},
     {"<size=40>大</size>", "<size=40>大</size>　", "<size=40>大</size>　<url=a>g</url>",
      "<size=40>大</size>　<url=a>go</url>"}},
    // braces of the text are kept as they are, never read as items
    {"{x} <b>{0}</b>", "{x} {0}", {{0, 4, "{0}", "{x} "}, {4, 7, "<b>{0}</b>", "{0}"}}, {}},
    // an unclosed tag is text
    {"<b>open", "<b>open", {{0, 7, "{0}", "<b>open"}}, {}},
};

class TypewriterTest : public ::testing::Test {
 protected:
  engine::Engine eng;
};

TEST_F(TypewriterTest, SegmentsAndTheTextAtEveryStep) {
  std::vector<Typewriter> list;
  std::string shown;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Typewriter::Find(c.text, list), c.plain);
    std::vector<Segment> got;
    for (const Typewriter& s : list) got.push_back({s.startIndex, s.endIndex, s.format, s.content});
    EXPECT_EQ(got, c.segments);
    for (std::size_t n = 1; n <= c.steps.size(); ++n) {
      Typewriter::TextFor(list, int(n), shown);
      EXPECT_EQ(shown, c.steps[n - 1]) << "after " << n;
    }
  }
}

TEST_F(TypewriterTest, SegmentsAreRecycledEmpty) {
  std::vector<Typewriter> list;
  Typewriter::Find("a<b>b</b>c", list);
  ASSERT_EQ(list.size(), 3u);
  Typewriter::GetToPool(list);
  EXPECT_TRUE(list.empty());
  const Typewriter reused = Typewriter::GetFromPool();
  EXPECT_EQ(reused.format, "");
  EXPECT_EQ(reused.content, "");
}

TEST_F(TypewriterTest, LongSpansAndIllFormedUtf8) {
  // A lazy content span of 200 KB stays within the matcher's stack.
  std::vector<Typewriter> list;
  const std::string inner(200000, 'x');
  EXPECT_EQ(Typewriter::Find("<b>" + inner + "</b>", list), inner);

  // Ill-formed UTF-8 stays text.
  EXPECT_EQ(Typewriter::Find("ok\xff<b>x</b>", list), "ok\xffx");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].format, "<b>{0}</b>");
}

}  // namespace
