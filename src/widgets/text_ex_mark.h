// The marks of the text widget's markup: <u>…</u> underlines, <url>…</url>
// links and <img …>…</img> inline images, found by one pattern (g_regex
// below) and turned into a rewritten text plus one TextExMark each.
//
// Positions (startIndex, endIndex) count code points of the rewritten text;
// the rewrite and the counting run in one pass over the string.
//
// Marks come from a first-in-first-out pool shared by every widget of an
// engine (MarkPool, an engine service, made with room for 32). GetToPool
// clears only colorString and href: a reused mark keeps its other fields
// until they are set again, and callers set all of them.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/color.h"

namespace Framework {

class CompiledPattern;
class MarkImgEntry;

// TextEx.MarkType; the values are those scripts and stored texts know.
enum class MarkType : int { U = 0, Url = 1, Img = 2 };

class TextExMark {
 public:
  int startIndex = 0;
  int endIndex = 0;
  engine::Color color = engine::Color::White();
  std::vector<engine::Bounds> bounds;
  MarkType markType = MarkType::U;
  std::optional<std::string> colorString;
  std::optional<std::string> href;
  int imgSize = 0;
  std::string imgName;
  int imgIndex = 0;
  double imgPlayTime = 0.0;
  // The entry of the overlay's image set (not owned: the set is held by the
  // overlay that set this, which reads it only while it holds the set).
  const MarkImgEntry* img = nullptr;

  // The mark pattern: groups 2, 4 colour; 5 href; 7 width; 8 name; 3, 6, 9
  // the content of the underline, link and image alternatives.
  static const CompiledPattern& g_regex();
  // The kind from the start of a match ("<u " / "<u>", "<url " / "<url>",
  // "<img " / "<img>"); nullopt when none of these applies.
  static std::optional<MarkType> SetMarkType(std::string_view match);
};

using MarkList = std::vector<std::unique_ptr<TextExMark>>;

// Which text FindMark builds: the one drawn (an image becomes an ideographic
// space at its size, "<size=N>　</size>") or the one whose code points
// number the glyphs (an image becomes the bare "　").
enum class MarkPass { Display, Index };

class MarkPool {
 public:
  MarkPool();
  // The oldest free mark, or a new one.
  std::unique_ptr<TextExMark> GetFromPool();
  // Clears colorString and href of each, queues them in list order and
  // empties the list.
  void GetToPool(MarkList& list);
  std::size_t FreeCount() const noexcept { return m_free.size(); }

  // The pool of the current engine.
  static MarkPool& Current();

 private:
  std::deque<std::unique_ptr<TextExMark>> m_free;
};

// Parses the markup of `value`: returns the marks in `data` (its old marks
// go back to the pool first) and the rewritten text. `preferredWidth` is the
// width of "　" at `fontSize` in rect units (for width= attributes);
// `imgSize` > 0 sizes every image.
std::string FindMark(std::string_view value, MarkList& data, int fontSize, float preferredWidth, int imgSize,
                     MarkPass pass = MarkPass::Display);

// The text with every supported style tag (<color=…>, </color>, <size=N>,
// </size>, <i>, </i>, <b>, </b>) and every run of spaces, tabs, CR and LF
// removed (g_Rich).
std::string StripStyleTags(std::string_view value);

}  // namespace Framework
