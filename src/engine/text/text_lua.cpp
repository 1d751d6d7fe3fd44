#include <string>

#include "engine/bindings/engine_lua.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/value_types.h"
#include "engine/text/font.h"
#include "engine/text/text.h"

namespace engine {

void BindText(lua::LuaState& state) {
  /// @lua class Engine.Text : Engine.MaskableGraphic
  /// A string laid out in the rect and drawn from its font's glyph texture.
  /// Rich text tags: <color=name>, <color=#rrggbb>, <color=#rrggbbaa>,
  /// </color>, <size=N>, </size>, <b>, </b>, <i>, </i>; other tags show as
  /// typed. Colour names: red, green, blue, black, white, yellow, cyan,
  /// magenta, grey, gray, orange, purple, brown, lime, navy, teal, olive,
  /// maroon, silver, aqua, fuchsia, darkblue, lightblue.
  lua::ClassBinding<Text>(state, "Engine.Text")
      .Base<MaskableGraphic>()
      /// @lua Engine.Text.text: string (RW)
      .Property("text", &Text::text, [](Text& t, std::string value) { t.SetText(std::move(value)); })
      /// @lua Engine.Text.font: Engine.Font|nil (RW)
      /// nil draws with Engine.Font.Default().
      .Property("font", &Text::Font, &Text::SetFont)
      /// @lua Engine.Text.fontSize: integer (RW)
      /// In rect units; the glyphs are drawn at fontSize times the canvas
      /// scale factor pixels.
      .Property("fontSize", &Text::FontSize, &Text::SetFontSize)
      /// @lua Engine.Text.fontStyle: Engine.FontStyle (RW)
      .Property("fontStyle", &Text::FontStyle, &Text::SetFontStyle)
      /// @lua Engine.Text.lineSpacing: number (RW)
      /// Distance of the lines as a multiple of the line height.
      .Property("lineSpacing", &Text::LineSpacing, &Text::SetLineSpacing)
      /// @lua Engine.Text.supportRichText: boolean (RW)
      .Property("supportRichText", &Text::SupportRichText, &Text::SetSupportRichText)
      /// @lua Engine.Text.alignment: Engine.TextAnchor (RW)
      .Property("alignment", &Text::Alignment, &Text::SetAlignment)
      /// @lua Engine.Text.alignByGeometry: boolean (RW)
      /// Align the glyphs' drawn extents instead of their advances.
      .Property("alignByGeometry", &Text::AlignByGeometry, &Text::SetAlignByGeometry)
      /// @lua Engine.Text.horizontalOverflow: Engine.HorizontalWrapMode (RW)
      .Property("horizontalOverflow", &Text::HorizontalOverflow, &Text::SetHorizontalOverflow)
      /// @lua Engine.Text.verticalOverflow: Engine.VerticalWrapMode (RW)
      .Property("verticalOverflow", &Text::VerticalOverflow, &Text::SetVerticalOverflow)
      /// @lua Engine.Text.resizeTextForBestFit: boolean (RW)
      /// Draw at the largest size from resizeTextMinSize to resizeTextMaxSize
      /// at which the whole text fits the rect.
      .Property("resizeTextForBestFit", &Text::ResizeTextForBestFit, &Text::SetResizeTextForBestFit)
      /// @lua Engine.Text.resizeTextMinSize: integer (RW)
      .Property("resizeTextMinSize", &Text::ResizeTextMinSize, &Text::SetResizeTextMinSize)
      /// @lua Engine.Text.resizeTextMaxSize: integer (RW)
      .Property("resizeTextMaxSize", &Text::ResizeTextMaxSize, &Text::SetResizeTextMaxSize)
      /// @lua Engine.Text.pixelsPerUnit: number (R)
      /// The canvas scale factor (1 without a canvas).
      .Property("pixelsPerUnit", &Text::PixelsPerUnit)
      /// @lua Engine.Text.preferredWidth: number (R)
      /// The width of the widest line without wrapping, in rect units.
      .Property("preferredWidth", [](Text& t) { return t.PreferredWidth(); })
      /// @lua Engine.Text.preferredHeight: number (R)
      /// The height of the text wrapped at the rect's width, in rect units.
      .Property("preferredHeight", [](Text& t) { return t.PreferredHeight(); })
      /// @lua Engine.Text.lineCount: integer (R)
      /// Lines of the text as last drawn.
      .Property("lineCount", [](Text& t) { return t.CachedTextGenerator().LineCount(); })
      /// @lua Engine.Text.characterCountVisible: integer (R)
      /// Glyph quads of the text as last drawn (tags, spaces and line breaks
      /// have none; lines cut off by the rect do not count).
      .Property("characterCountVisible", [](Text& t) { return t.CachedTextGenerator().CharacterCountVisible(); })
      .Register();
}

}  // namespace engine
