// A font: the bytes of a TrueType or OpenType file (.ttf, .otf, a .ttc's
// first face) and, when the file's name table has it, the family name; and
// the glyphs drawn from it.
//
// Glyphs are rasterised by FreeType into ONE atlas texture per font that holds
// every size and style requested (MaterialTexture: RGBA32, white RGB, alpha =
// anti-aliased coverage, bilinear). Whoever draws text first requests its
// characters at a pixel size and style (RequestCharactersInTexture), then reads
// their metrics and atlas coordinates (GetCharacterInfo).
//
// Characters the font's own file lacks come from the default faces (DejaVu
// Sans, then WenQuanYi Micro Hei for Chinese); a character that no face has is
// drawn as the font's missing-glyph box. A font whose file FreeType cannot read
// logs one error and draws with the default faces alone; when the default
// faces are missing too the font draws nothing (Request... returns false).
//
// When the atlas is full it grows (256, 512, ... 4096 pixels square); at 4096
// it is cleared and refilled with the glyphs being requested. Either way the
// coordinates handed out before are no longer valid: the font raises
// TextureRebuilt() once, and every text that uses the font must request its
// characters again and rebuild its mesh.
//
// Everything here runs on the main thread (FreeType is not thread-safe).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/object.h"
#include "engine/math/vector2.h"
#include "engine/scene/field.h"
#include "engine/scene/ui_event.h"

namespace engine {

class Texture2D;
class FontFace;
class GlyphAtlas;
struct FaceMetrics;

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

const char* ToString(FontStyle style);
// The member names templates may write ("Engine.FontStyle").
const EnumInfo& EnumInfoOf(FontStyle);

// One glyph at one size and style. Positions are whole pixels from the pen on
// the baseline, y up: the glyph's box is minX..maxX by minY..maxY, and the pen
// moves on by `advance`. A glyph without ink (a space) has an empty box and
// coordinates of a transparent texel.
struct CharacterInfo {
  char32_t index = 0;
  int size = 0;
  FontStyle style = FontStyle::Normal;
  int advance = 0;
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  Vector2 uvBottomLeft, uvBottomRight, uvTopRight, uvTopLeft;

  int glyphWidth() const { return maxX - minX; }
  int glyphHeight() const { return maxY - minY; }
};

class Font final : public Object {
 public:
  static constexpr const char* g_kindName = "Font";
  // The size used when a call passes 0 (and a new font's FontSize()).
  static constexpr int kDefaultFontSize = 16;
  // Where the default faces are read from.
  static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kFallbackFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

  Font(std::vector<std::uint8_t> bytes, std::string familyName, std::string name = {});
  ~Font() override;
  const char* KindName() const override { return g_kindName; }

  const std::vector<std::uint8_t>& bytes() const { return *m_bytes; }
  // "" when the file does not name its family.
  const std::string& familyName() const { return m_familyName; }

  // Checks the font file's signature and reads the family name; `where`
  // names it in messages. Throws std::runtime_error for data that is no
  // TrueType/OpenType font.
  static Ref<Font> Parse(std::vector<std::uint8_t> bytes, const std::string& where);

  // DejaVu Sans (falling back to WenQuanYi Micro Hei), one per engine (and
  // one for use without an engine); logs an error naming the missing file when a default face cannot
  // be read. A destroyed default font is made anew on the next call, and so
  // is the default font after FontFace::SetDefaultPaths.
  static Ref<Font> Default();

  // Raised once at the end of a request that rebuilt the font's atlas: when it
  // grew, the glyphs stay but their coordinates changed (read them again);
  // when it was cleared, only the glyphs of that request are left (request
  // the others again).
  static UIEvent<Font&>& TextureRebuilt();

  // The size a 0 in the calls below stands for.
  int FontSize() const { return m_fontSize; }
  void SetFontSize(int size) { m_fontSize = size > 0 ? size : kDefaultFontSize; }

  // Whether some face can draw anything at all (own file or default faces).
  bool IsUsable();

  // Puts the glyphs of `chars` at `size` pixels (0: FontSize()) and `style`
  // in the atlas. False when the font cannot draw (no face) or some glyph did
  // not fit even in a cleared atlas. May raise TextureRebuilt().
  bool RequestCharactersInTexture(std::u32string_view chars, int size = 0, FontStyle style = FontStyle::Normal);
  bool RequestCharactersInTexture(std::string_view utf8, int size = 0, FontStyle style = FontStyle::Normal);

  // The glyph of `ch` as requested last; false when it was not requested at
  // that size and style since the atlas was last rebuilt.
  bool GetCharacterInfo(char32_t ch, CharacterInfo& out, int size = 0, FontStyle style = FontStyle::Normal);

  // Whether the font's own file or one of the default faces has `ch`.
  bool HasCharacter(char32_t ch);

  // Metrics of the font's own face (of the first default face when it has
  // none) at `size` pixels (0: FontSize()), whole pixels. Descent is
  // negative (below the baseline); LineHeight is the distance of two
  // baselines. 0 for a font that cannot draw.
  int Ascent(int size = 0);
  int Descent(int size = 0);
  int LineHeight(int size = 0);
  // The kerning between two characters in pixels (usually negative); 0 unless
  // both come from the same face and it kerns them.
  float Kerning(char32_t left, char32_t right, int size = 0);

  // The atlas texture (the same object across growth and clearing).
  Ref<Texture2D> MaterialTexture();
  // How often the atlas was rebuilt so far.
  std::uint64_t AtlasGeneration() const;

 protected:
  void OnDestroyObject() override;

 private:
  // The faces tried in order for a character: own, then the default faces.
  const std::vector<std::shared_ptr<FontFace>>& Faces();
  // The face that has `ch` (its glyph index in `glyph`), or the first face
  // (glyph 0, the missing-glyph box); null when there is no face.
  FontFace* FaceFor(char32_t ch, unsigned& glyph);
  FontFace* MetricsFace();
  FaceMetrics Metrics(int size);
  GlyphAtlas& Atlas();
  int Size(int size) const { return size > 0 ? size : m_fontSize; }

  std::shared_ptr<const std::vector<std::uint8_t>> m_bytes;
  std::string m_familyName;
  int m_fontSize = kDefaultFontSize;
  bool m_facesOpened = false;
  // True for the default font, whose own faces are the default faces.
  bool m_isDefault = false;
  std::vector<std::shared_ptr<FontFace>> m_faces;
  std::unique_ptr<GlyphAtlas> m_atlas;
  std::uint64_t m_generation = 0;
};

}  // namespace engine
