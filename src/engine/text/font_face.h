// One FreeType face opened from the bytes of a font file (face 0 of a .ttc),
// with what the fonts need of it: glyph lookup, metrics and kerning at a pixel
// size, and glyph bitmaps in the four styles (bold: the outline emboldened;
// italic: the outline sheared).
//
// The FreeType library is one per process (FreeTypeLibrary::Shared()); every
// face holds it, so the library outlives the last face. The default faces
// (DejaVu Sans and WenQuanYi Micro Hei) are read once and shared by every
// font. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/font.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct FT_SizeRec_;

namespace engine {

class FreeTypeLibrary {
 public:
  // Throws std::runtime_error when FreeType cannot start.
  static std::shared_ptr<FreeTypeLibrary> Shared();
  ~FreeTypeLibrary();
  FreeTypeLibrary(const FreeTypeLibrary&) = delete;
  FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

  FT_LibraryRec_* Handle() const { return m_library; }

 private:
  FreeTypeLibrary();
  FT_LibraryRec_* m_library = nullptr;
};

// Face-wide metrics at one pixel size, whole pixels, y up.
struct FaceMetrics {
  int ascent = 0;
  int descent = 0;  // negative
  int lineHeight = 0;
};

// A rendered glyph: coverage rows from the TOP down, `width` bytes each; the
// box of the ink relative to the pen on the baseline, y up.
struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0;  // pen to the ink's left edge
  int top = 0;   // baseline to the ink's top edge
  int advance = 0;
  std::vector<std::uint8_t> coverage;
};

class FontFace {
 public:
  // Opens face 0 of the font file; `where` names it in messages. Throws
  // std::runtime_error naming `where` when FreeType cannot read the data.
  FontFace(std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::string where);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // Reads a font file from disk; null (with the reason in `error`) when the
  // file is missing or unreadable.
  static std::shared_ptr<FontFace> FromFile(const std::string& path, std::string& error);
  // The default faces in fallback order; those that could not be read are
  // left out and an error names each missing one (once per process).
  static const std::vector<std::shared_ptr<FontFace>>& Defaults();
  // The files the default faces are read from (Font::kDefaultFontPath, then
  // Font::kFallbackFontPath). Setting them reads the faces anew at once;
  // fonts that opened their faces before keep them.
  static const std::vector<std::string>& DefaultPaths();
  static void SetDefaultPaths(std::vector<std::string> paths);
  // Grows with every SetDefaultPaths.
  static std::uint64_t DefaultsGeneration();

  const std::string& where() const { return m_where; }
  const std::shared_ptr<const std::vector<std::uint8_t>>& Bytes() const { return m_bytes; }
  // The glyph index of `ch`, 0 when the face lacks it.
  unsigned GlyphIndex(char32_t ch) const;
  FaceMetrics Metrics(int size);
  // Kerning of two glyphs of this face, pixels.
  float Kerning(unsigned left, unsigned right, int size);
  // Renders a glyph; false (with an error logged once per face) when
  // FreeType fails on it.
  bool Render(unsigned glyph, int size, FontStyle style, GlyphBitmap& out);

  // The FreeType face (for benchmarks that time FreeType itself).
  FT_FaceRec_* Handle() const { return m_face; }
  // Makes `size` the active size of the face.
  void Activate(int size);
  // The load flags every glyph lookup uses.
  static std::int32_t LoadFlags();

 private:
  std::shared_ptr<FreeTypeLibrary> m_library;
  std::shared_ptr<const std::vector<std::uint8_t>> m_bytes;  // FreeType reads from it
  std::string m_where;
  FT_FaceRec_* m_face = nullptr;
  std::map<int, FT_SizeRec_*> m_sizes;  // FT_Size per pixel size, owned by the face
  bool m_renderErrorLogged = false;
};

}  // namespace engine
