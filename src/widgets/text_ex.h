// Framework.TextEx: the text widget of every window. With m_useEx it reads a
// small markup on top of the engine's rich-text tags (see text_ex_mark.h):
// <u>…</u> underlines, <url href="…">…</url> links that raise onHrefClick,
// and <img name="…">…</img> inline images, which reserve an ideographic
// space at the image's size. Without m_useEx, or without a font, it is the
// plain engine text and markup shows as typed.
//
// Each mesh population rewrites the text (m_cacheText, the display pass),
// numbers the glyphs on a second rewrite without the style tags and the
// whitespace (the index pass; its marks are the ones kept), lays the display
// text out, and measures one box per line of every mark from the glyph
// quads and the line records: full line height, from the left edge of the
// mark's first glyph on the line to the right edge of its last. Glyph g owns
// vertices 4g..4g+3 (top-left, top-right, bottom-right, bottom-left).
//
// After a population the widget asks for an overlay refresh: after the
// frame's canvas update it shows, creates or hides its child "TextMark"
// (Framework.TextMark), which draws the underlines and images from the
// boxes and turns clicks on link boxes into onHrefClick. The child reads
// the widget's own mark list; a new population makes earlier readings
// stale (MarkGeneration).
//
// Marks go back to the engine's shared pool at the next population, and
// when the widget is destroyed.
//
// The typewriter and the language texts (text_ex_typewriter.cpp,
// text_ex_language.cpp): writing typewriterText stops the widget's running
// typewriter and reveals the new text one character per writeIntervalTime
// seconds of game time, with every tag whole (widgets/typewriter.h),
// raising onTypeWriterChange(progress, text) after every step and
// onTypeWriterComplete(text) at the end; deactivating or destroying the
// widget ends the run. With a language id, Show and RefreshText show the
// script host's text for it formatted with the format arguments
// (widgets/language_text.h), whatever text Show was given; a format that
// fails raises its error and leaves the text as it was. At creation, while
// the script host exists, the widget shows its language text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/script_value.h"
#include "engine/scene/routine.h"
#include "engine/scene/ui_event.h"
#include "engine/text/text.h"
#include "widgets/format_data.h"
#include "widgets/mark_img.h"
#include "widgets/text_ex_mark.h"
#include "widgets/typewriter.h"

namespace Framework {

using HrefClickEvent = engine::UIEvent<std::string>;
using TypeWriterChangeEvent = engine::UIEvent<float, std::string>;
using TypeWriterCompleteEvent = engine::UIEvent<std::string>;

class TextEx : public engine::Text {
  OMBRIX_COMPONENT(TextEx, engine::Text)
  using Mark = TextExMark;
  using Typewriter = Framework::Typewriter;
  using FormatData = Framework::FormatData;
  using MarkType = Framework::MarkType;

  TextEx();
  ~TextEx() override;

  HrefClickEvent& onHrefClick() noexcept { return m_onHrefClick; }
  int imgSize() const noexcept { return m_imgSize; }
  // Does not rebuild the text by itself.
  void SetImgSize(int size) noexcept { m_imgSize = size; }
  bool useEx() const noexcept { return m_useEx; }
  void SetUseEx(bool on);
  bool vertOptimize() const noexcept { return m_vertOptimize; }
  void SetVertOptimize(bool on);
  const engine::Ref<MarkImg>& markImg() const noexcept { return m_markImg; }
  void SetMarkImg(const engine::Ref<MarkImg>& set) { m_markImg = set; }

  // Sets the text as a script's write of `text` does.
  void SetTextFromScript(std::string value);

  // Grey on through the widgets' effect material; off only on that
  // material (UIEffectIns::SetGray).
  void SetGray(bool enable, float power);

  // The marks of the current text and the text given to the layout.
  const MarkList& markList() const noexcept { return m_markList; }
  const std::string& cacheText() const noexcept { return m_cacheText; }
  // Counts populations; an overlay's view of the marks is current while
  // this has not moved on.
  std::uint64_t MarkGeneration() const noexcept { return m_markGeneration; }

  void OnPopulateMesh(engine::VertexHelper& vh) override;
  // Shows, creates or hides the "TextMark" child for the current marks.
  void OnPopulateMark();
  // Runs the refreshes asked for since the last call (the frame stage after
  // the canvas update); true when one ran.
  static bool RefreshMarks();

  // The typewriter (text_ex_typewriter.cpp).
  TypeWriterChangeEvent& onTypeWriterChange() noexcept { return m_onTypeWriterChange; }
  TypeWriterCompleteEvent& onTypeWriterComplete() noexcept { return m_onTypeWriterComplete; }
  float writeIntervalTime() const noexcept { return m_writeIntervalTime; }
  void SetWriteIntervalTime(float seconds) noexcept { m_writeIntervalTime = seconds; }
  void SetTypewriterText(std::string value);
  const std::vector<Typewriter>& typewriterList() const noexcept { return m_typewriterList; }

  // Language texts (text_ex_language.cpp).
  int languageId() const noexcept { return m_languageId; }
  TextEx& SetLanguageId(int languageId);
  TextEx& AddFormatLangId(const std::vector<int>& args);
  // Values that are none are skipped.
  TextEx& AddFormatContent(const std::vector<ScriptValue>& args);
  void Show(const ScriptValue& txt = ScriptValue());
  void RefreshText() { Show(); }

  // Line records in rect units (top Y, height) for the line tests.
  static bool IsSameLine(const std::vector<engine::UILineInfo>& lines, engine::Vector3 startLT, engine::Vector3 startRB,
                         engine::Vector3 endLT, engine::Vector3 endRB);
  static const engine::UILineInfo& GetLineInfo(const std::vector<engine::UILineInfo>& lines, engine::Vector3 start,
                                               engine::Vector3 end);
  // Appends the box from the left of the start glyph's top-left corner to
  // the right of the end glyph's bottom-right corner, over the full height
  // of their line, and takes the start corner's colour as the mark's.
  static void AddBoundsToMark(Mark& mark, const std::vector<engine::UILineInfo>& lines, const engine::UIVertex& startLT,
                              const engine::UIVertex& endRB);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Display pass, index pass; returns the text to lay out.
  void ParseMarks(const engine::TextGenerationSettings& settings);
  void MeasureBounds(const engine::VertexHelper& vh);
  void DropSmallQuads(engine::VertexHelper& vh);
  // True when the quad is wider and taller than one unit.
  bool InvalidVertexQuad() const;
  void RequestMarkRefresh();
  engine::Routine TypewriterRun(std::string value);
  // Segments and format arguments back to their pools.
  void ReturnTypewriterAndFormat();

  HrefClickEvent m_onHrefClick;
  bool m_vertOptimize = false;
  int m_imgSize = 16;
  engine::Ref<MarkImg> m_markImg;
  bool m_useEx = false;
  bool m_grayColor = false;
  bool m_updateMark = false;
  std::array<engine::UIVertex, 4> m_TempVerts;
  MarkList m_markList;
  std::string m_cacheText;
  std::uint64_t m_markGeneration = 0;
  std::vector<engine::UILineInfo> m_lines;
  std::vector<engine::UIVertex> m_stream;

  TypeWriterChangeEvent m_onTypeWriterChange;
  TypeWriterCompleteEvent m_onTypeWriterComplete;
  float m_writeIntervalTime = 0.2f;
  std::vector<Typewriter> m_typewriterList;
  int m_languageId = 0;
  std::vector<FormatData> m_formatData;
};

}  // namespace Framework
