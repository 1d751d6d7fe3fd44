// The text layout engine: turns a (rich) text and its generation settings
// into glyph quads, line records and character records.
//
// Rich text (settings.richText): <color=name>, <color=#rrggbb>,
// <color=#rrggbbaa>, </color>, <size=N>, </size>, <b>, </b>, <i>, </i>; an
// unknown or malformed tag is shown as text (see rich_text_parser.h for the
// exact forms and the colour names). <size=N> is N × scaleFactor pixels
// (clamped to 1 .. 500); <b> and <i> add to the settings' font style.
//
// Quads: one per visible glyph in text order, 4 vertices each with the
// corners top-left, top-right, bottom-right, bottom-left. Tags, spaces, tabs,
// CR and LF give none; the ideographic space U+3000 gives one (an empty
// glyph). The vertex colour is the tag colour times settings.color.
// Positions are in the generator's pixels (scaleFactor per unit) relative to
// the pivot of the rect of size generationExtents (y up); uv0 from the
// font's atlas.
//
// Lines break at LF, at spaces (Latin; the spaces stay at the end of the
// line and take no room there), before and after CJK characters, and inside
// a word longer than the line (a line holds at least one glyph). A tab
// advances to the next stop of four spaces; CR takes no room. Line records
// give startCharIdx (in code points of the input: the first visible
// character of a wrapped line, the code point after the LF of a broken one),
// height (the tallest font line height on it), topY and leading (height ×
// (lineSpacing − 1)) in generator pixels; line i+1 starts height ×
// lineSpacing below line i. Character records (Characters()) hold one entry
// per code point of the input plus one for the end of the text: the pen
// position (top of its line) and the advance (0 for tags).
//
// Truncate drops the lines that do not fit the rect's height, so fewer
// glyphs are emitted (none when not even the first line fits); the kept
// lines are aligned as a block. Lines() and Characters() then describe the
// kept lines only.
//
// Best fit (resizeTextForBestFit) lays out at the largest size from
// resizeTextMinSize to resizeTextMaxSize at which every line fits the rect
// (the smallest when none does); tag sizes stay as written.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/ui_vertex.h"
#include "engine/math/rect.h"
#include "engine/text/text_generation_settings.h"

namespace engine {

struct UILineInfo {
  int startCharIdx = 0;
  int height = 0;
  float topY = 0.0f;
  float leading = 0.0f;
};

struct UICharInfo {
  Vector2 cursorPos;
  float charWidth = 0.0f;
};

class TextGenerator {
 public:
  TextGenerator();
  explicit TextGenerator(int initialCapacity);
  ~TextGenerator();
  TextGenerator(const TextGenerator&) = delete;
  TextGenerator& operator=(const TextGenerator&) = delete;

  // Lays the text out; false (with an error logged) for unusable settings,
  // such as no font. The previous result is kept when the text and the
  // settings are the same.
  bool Populate(std::string_view utf8, const TextGenerationSettings& settings);
  // As Populate; the logged error names `context` (the text component).
  bool PopulateWithErrors(std::string_view utf8, const TextGenerationSettings& settings, const Object* context);

  const std::vector<UIVertex>& Verts() const noexcept { return m_verts; }
  const std::vector<UILineInfo>& Lines() const noexcept { return m_lines; }
  const std::vector<UICharInfo>& Characters() const noexcept { return m_chars; }
  // Glyph quads emitted (quads for U+3000 count; tags and whitespace do not).
  int CharacterCountVisible() const noexcept { return static_cast<int>(m_verts.size() / 4); }
  int VertexCount() const noexcept { return static_cast<int>(m_verts.size()); }
  int LineCount() const noexcept { return static_cast<int>(m_lines.size()); }
  int CharacterCount() const noexcept { return static_cast<int>(m_chars.size()); }
  // The bounds of the emitted glyph quads (zero when there are none).
  Rect RectExtents() const noexcept { return m_extents; }
  // The font size used (differs from the settings' with best fit).
  int FontSizeUsedForBestFit() const noexcept { return m_fontSizeUsed; }

  // The width / height the text needs without wrapping constraints, in
  // generator pixels. Populates this generator with those settings.
  float GetPreferredWidth(std::string_view utf8, const TextGenerationSettings& settings);
  float GetPreferredHeight(std::string_view utf8, const TextGenerationSettings& settings);

  // Forgets the last result so that the next Populate lays out again.
  void Invalidate() noexcept { m_valid = false; }

 private:
  struct Scratch;

  bool Generate(std::string_view utf8, const TextGenerationSettings& settings, const Object* context);
  // The base pixel size best fit lays out at (see above).
  int BestFitSize(const TextGenerationSettings& settings);
  // Lines of the parsed text at base pixel size `baseSize`; true when every
  // line fits the rect (nothing truncated, nothing wider than a wrapping
  // rect allows).
  bool Layout(const TextGenerationSettings& settings, int baseSize);
  void Emit(const TextGenerationSettings& settings);

  std::unique_ptr<Scratch> m_scratch;
  std::vector<UIVertex> m_verts;
  std::vector<UILineInfo> m_lines;
  std::vector<UICharInfo> m_chars;
  Rect m_extents;
  int m_fontSizeUsed = 0;
  float m_maxLineWidth = 0.0f;
  float m_blockHeight = 0.0f;

  bool m_valid = false;
  bool m_lastResult = false;
  std::uint64_t m_lastAtlasGeneration = 0;
  std::string m_lastText;
  TextGenerationSettings m_lastSettings;
};

}  // namespace engine
