// The text layout engine: turns a (rich) text and its generation settings
// into glyph quads, line records and character records.
//
// Rich text (settings.richText): <color=name>, <color=#rrggbb>,
// <color=#rrggbbaa>, </color>, <size=N>, </size>, <b>, </b>, <i>, </i>. A tag
// that is unknown, malformed or closes what is not open is shown as text.
// Colour names: red, green, blue, black, white, yellow, cyan, magenta,
// grey, gray, orange, purple, brown, lime, navy, teal, olive, maroon, silver,
// aqua, fuchsia, darkblue, lightblue, clear (case-insensitive).
//
// Quads: one per visible glyph in text order, 4 vertices each with the
// corners top-left, top-right, bottom-right, bottom-left. Tags, spaces, tabs,
// CR and LF give none; the ideographic space U+3000 gives one (an empty
// glyph). The vertex colour is the tag colour times settings.color.
// Positions are in the generator's pixels (scaleFactor per unit) relative to
// the pivot of the rect of size generationExtents (y up); uv0 from the
// font's atlas.
//
// Lines break at LF, at spaces (Latin), between any two CJK characters, and
// inside a word longer than the line. Line records give startCharIdx (in
// code points of the input), height, topY and leading in generator pixels.
// Character records (Characters()) hold one entry per code point of the
// input plus one for the end of the text: the pen position (top of its line)
// and the advance (0 for tags).
//
// Truncate drops the lines that do not fit the rect's height (the first line
// always stays), so fewer glyphs are emitted.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rect.h"
#include "engine/text_generation_settings.h"
#include "engine/ui_vertex.h"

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
