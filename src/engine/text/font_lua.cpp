#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/utf8.h"
#include "engine/bindings/engine_lua.h"
#include "engine/graphics/texture2d.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/enum_binding.h"
#include "engine/lua/value_types.h"
#include "engine/text/font.h"

namespace engine {

void BindFont(lua::LuaState& state) {
  /// @lua class Engine.Font : Engine.Object
  /// A TrueType/OpenType font. Its glyphs are drawn into one texture
  /// (material texture); characters the font lacks come from the default
  /// fonts (DejaVu Sans, WenQuanYi Micro Hei for Chinese).
  lua::ClassBinding<Font>(state, "Engine.Font")
      .Base<Object>()
      /// @lua Engine.Font.Default() -> Engine.Font
      /// The engine's default font, DejaVu Sans with WenQuanYi Micro Hei as
      /// fallback.
      .StaticMethod("Default", &Font::Default)
      /// @lua Engine.Font.fontSize: integer (RW)
      /// The size in pixels that a size of 0 stands for (16 by default); 0 or
      /// less sets 16.
      .Property("fontSize", &Font::FontSize, &Font::SetFontSize)
      /// @lua Engine.Font.familyName: string (R)
      /// "" when the font file does not name its family.
      .Property("familyName", &Font::familyName)
      /// @lua Engine.Font.materialTexture: Engine.Texture2D|nil (R)
      /// The glyph texture (RGBA32, white with the glyphs' coverage in alpha).
      .Property("materialTexture", &Font::MaterialTexture)
      /// @lua Engine.Font:HasCharacter(ch: string|integer) -> boolean
      /// Whether the font or a default font has the character (the first
      /// character of a string, or a code point).
      .Method("HasCharacter",
              [](Font& font, const std::string& ch) {
                std::size_t i = 0;
                return !ch.empty() && font.HasCharacter(utf8::Decode(ch, i));
              })
      .Method("HasCharacter",
              [](Font& font, std::int64_t cp) { return cp >= 0 && cp <= 0x10FFFF && font.HasCharacter(char32_t(cp)); })
      /// @lua Engine.Font:RequestCharactersInTexture(characters: string, size: integer?, style: Engine.FontStyle?) -> boolean
      /// Puts the characters' glyphs at size pixels (0 or nil: fontSize) and
      /// style in the font's texture; false when the font cannot draw them.
      .Method("RequestCharactersInTexture",
              [](Font& font, const std::string& chars, std::optional<int> size, std::optional<FontStyle> style) {
                return font.RequestCharactersInTexture(std::string_view(chars), size.value_or(0),
                                                       style.value_or(FontStyle::Normal));
              })
      /// @lua Engine.Font:GetLineHeight(size: integer?) -> integer
      /// The distance of two baselines at size pixels (nil: fontSize).
      .Method("GetLineHeight", [](Font& font, std::optional<int> size) { return font.LineHeight(size.value_or(0)); })
      /// @lua Engine.Font:GetAscent(size: integer?) -> integer
      .Method("GetAscent", [](Font& font, std::optional<int> size) { return font.Ascent(size.value_or(0)); })
      /// @lua Engine.Font:GetDescent(size: integer?) -> integer
      /// Negative: below the baseline.
      .Method("GetDescent", [](Font& font, std::optional<int> size) { return font.Descent(size.value_or(0)); })
      .Register();

  /// @lua enum Engine.FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 }
  lua::EnumBinding<FontStyle>(state, "Engine.FontStyle")
      .Value("Normal", FontStyle::Normal)
      .Value("Bold", FontStyle::Bold)
      .Value("Italic", FontStyle::Italic)
      .Value("BoldAndItalic", FontStyle::BoldAndItalic)
      .Register();
}

}  // namespace engine
