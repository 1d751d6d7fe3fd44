/*
 * Opens font files through FreeType and turns single glyphs into 8-bit coverage bitmaps, with
 * metrics and kerning per pixel size. A file is read whole, a face is opened on those bytes, and
 * the face keeps them and the shared library alive until it closes. Work that depends on a size
 * goes through Activate first, because FreeType has one active size per face. The default faces
 * sit in one process-wide record, filled on first use and refilled when the paths change.
 */
#include "engine/text/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_ADVANCES_H
#include FT_SIZES_H

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/base/log.h"

namespace engine {

namespace {

// FT_Error_String gives null when FreeType was built without its message table; the bare number is
// the fallback.
std::string FreeTypeError(FT_Error error) {
  const char* text = FT_Error_String(error);
  return text ? std::string(text) : "FreeType error " + std::to_string(error);
}

bool IsBold(FontStyle style) { return style == FontStyle::Bold || style == FontStyle::BoldAndItalic; }
bool IsItalic(FontStyle style) { return style == FontStyle::Italic || style == FontStyle::BoldAndItalic; }

// How far bold widens a glyph, 26.6 pixels: a 24th of the em, as FreeType's
// own emboldening takes.
FT_Pos EmboldenStrength(FT_Face face) { return FT_MulFix(face->units_per_EM, face->size->metrics.y_scale) / 24; }

// 26.6 pixels to whole pixels, rounded.
int Pixels(FT_Pos v) { return int((v + 32) >> 6); }

}  // namespace

// --- FreeTypeLibrary --------------------------------------------------------

FreeTypeLibrary::FreeTypeLibrary() {
  FT_Library library = nullptr;
  if (FT_Error error = FT_Init_FreeType(&library)) {
    throw std::runtime_error("FreeType cannot start: " + FreeTypeError(error));
  }
  m_library = library;
}

FreeTypeLibrary::~FreeTypeLibrary() {
  if (m_library) FT_Done_FreeType(m_library);
}

std::shared_ptr<FreeTypeLibrary> FreeTypeLibrary::Shared() {
  // Held weakly: the faces keep the library alive, and it closes with the last.
  static std::weak_ptr<FreeTypeLibrary> shared;
  if (auto library = shared.lock()) return library;
  std::shared_ptr<FreeTypeLibrary> library(new FreeTypeLibrary());
  shared = library;
  return library;
}

// --- FontFace ---------------------------------------------------------------

FontFace::FontFace(std::shared_ptr<const std::vector<std::uint8_t>> bytes, std::string where)
    : m_library(FreeTypeLibrary::Shared()), m_bytes(std::move(bytes)), m_where(std::move(where)) {
  if (!m_bytes || m_bytes->empty()) throw std::runtime_error(m_where + ": the font file is empty");
  FT_Face face = nullptr;
  FT_Error error = FT_New_Memory_Face(m_library->Handle(), m_bytes->data(), FT_Long(m_bytes->size()), 0, &face);
  if (error) throw std::runtime_error(m_where + ": FreeType cannot read the font (" + FreeTypeError(error) + ")");
  m_face = face;
  if (!FT_IS_SCALABLE(face)) {
    // A constructor that throws never runs the destructor, so the face is closed by hand here; the
    // members release themselves.
    FT_Done_Face(face);
    m_face = nullptr;
    throw std::runtime_error(m_where + ": the font has no outlines (only bitmap strikes)");
  }
}

// The face closes in the body, before the members go: first m_bytes, which FreeType reads from,
// and last m_library, being declared first.
FontFace::~FontFace() {
  // The sizes belong to the face and go with it.
  if (m_face) FT_Done_Face(m_face);
}

std::shared_ptr<FontFace> FontFace::FromFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "font file missing: " + path;
    return nullptr;
  }
  // An empty file gives an empty vector, which the constructor refuses; the catch turns that into
  // null.
  auto bytes =
      std::make_shared<std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  try {
    return std::make_shared<FontFace>(std::move(bytes), path);
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
}

namespace {

// The process's: the paths are the host's setting, and the faces read from
// them never change (each engine's default font keeps its own atlas).
struct DefaultFaces {
  std::vector<std::string> paths{Font::kDefaultFontPath, Font::kFallbackFontPath};
  std::vector<std::shared_ptr<FontFace>> faces;
  bool loaded = false;
  std::uint64_t generation = 0;
};

DefaultFaces& TheDefaults() {
  static DefaultFaces defaults;
  return defaults;
}

}  // namespace

const std::vector<std::shared_ptr<FontFace>>& FontFace::Defaults() {
  DefaultFaces& d = TheDefaults();
  if (!d.loaded) {
    // Set before the loop and kept when a file fails, so a missing font is logged once per set of
    // paths, not at each call.
    d.loaded = true;
    d.faces.clear();
    for (const std::string& path : d.paths) {
      std::string error;
      if (auto face = FromFile(path, error)) {
        d.faces.push_back(std::move(face));
      } else {
        Log::Error("Default font unavailable, text needing it is not drawn: " + error);
      }
    }
  }
  // SetDefaultPaths refills this same vector, so a reference held across that call shows the new
  // faces and iterators into it become invalid.
  return d.faces;
}

const std::vector<std::string>& FontFace::DefaultPaths() { return TheDefaults().paths; }

void FontFace::SetDefaultPaths(std::vector<std::string> paths) {
  DefaultFaces& d = TheDefaults();
  d.paths = std::move(paths);
  d.loaded = false;
  ++d.generation;
  Defaults();
}

std::uint64_t FontFace::DefaultsGeneration() { return TheDefaults().generation; }

std::int32_t FontFace::LoadFlags() { return FT_LOAD_TARGET_LIGHT; }

unsigned FontFace::GlyphIndex(char32_t ch) const { return FT_Get_Char_Index(m_face, FT_ULong(ch)); }

void FontFace::Activate(int size) {
  auto it = m_sizes.find(size);
  if (it == m_sizes.end()) {
    FT_Size ftSize = nullptr;
    if (FT_New_Size(m_face, &ftSize) == 0) {
      // FT_Set_Pixel_Sizes changes the active size, so the new one must be active first or the
      // previous one would be rescaled. Width 0 means the same as the height.
      FT_Activate_Size(ftSize);
      FT_Set_Pixel_Sizes(m_face, 0, FT_UInt(size));
      it = m_sizes.emplace(size, ftSize).first;
    } else {
      FT_Set_Pixel_Sizes(m_face, 0, FT_UInt(size));
      return;
    }
  }
  if (m_face->size != it->second) FT_Activate_Size(it->second);
}

// With an ascent of 15, a descent of -4 and a stated height of 17, the line height becomes 15 -
// (-4) = 19.
FaceMetrics FontFace::Metrics(int size) {
  Activate(size);
  const FT_Size_Metrics& m = m_face->size->metrics;
  FaceMetrics out;
  out.ascent = Pixels(m.ascender);
  out.descent = Pixels(m.descender);
  out.lineHeight = Pixels(m.height);
  // Some fonts give a line gap that is smaller than their own glyphs.
  if (out.lineHeight < out.ascent - out.descent) out.lineHeight = out.ascent - out.descent;
  return out;
}

float FontFace::Kerning(unsigned left, unsigned right, int size) {
  if (!FT_HAS_KERNING(m_face) || !left || !right) return 0.0f;
  Activate(size);
  FT_Vector delta{0, 0};
  // The result is in 26.6 pixels: -64 becomes -1.0.
  if (FT_Get_Kerning(m_face, left, right, FT_KERNING_DEFAULT, &delta)) return 0.0f;
  return float(delta.x) / 64.0f;
}

// Loads the outline, styles it, then rasterises it, all in the face's one glyph slot. The next
// load overwrites the slot, so styling does not carry over. `out` is written only after both
// FreeType calls succeed.
bool FontFace::Render(unsigned glyph, int size, FontStyle style, GlyphBitmap& out) {
  Activate(size);
  auto fail = [&](const char* what, FT_Error error) {
    if (!m_renderErrorLogged) {
      m_renderErrorLogged = true;
      Log::Error(m_where + ": FreeType cannot " + what + " glyph " + std::to_string(glyph) + " at " +
                 std::to_string(size) + " px (" + FreeTypeError(error) + ")");
    }
    return false;
  };
  // FT_LOAD_NO_BITMAP skips embedded strikes, which could not be emboldened or sheared as
  // outlines.
  if (FT_Error error = FT_Load_Glyph(m_face, glyph, LoadFlags() | FT_LOAD_NO_BITMAP)) return fail("load", error);
  FT_GlyphSlot slot = m_face->glyph;
  FT_Pos advance = slot->advance.x;
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    if (IsBold(style)) {
      // At 16 px the em is 1024, so the strength is 1024 / 24 = 42; an advance of 576 (9 px)
      // becomes 618, which rounds to 10 px.
      FT_Pos strength = EmboldenStrength(m_face);
      FT_Outline_Embolden(&slot->outline, strength);
      // The outline grows to the right and up; the left bearing stays.
      advance += strength;
    }
    if (IsItalic(style)) {
      // Slant by about 12 degrees around the baseline.
      FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};
      // 0x366A / 0x10000 is about 0.21: a point 10 px above the baseline moves about 2 px right,
      // one below it moves left, and the advance stays.
      FT_Outline_Transform(&slot->outline, &shear);
    }
  }
  if (FT_Error error = FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL)) return fail("render", error);
  const FT_Bitmap& bitmap = slot->bitmap;
  out.width = int(bitmap.width);
  out.height = int(bitmap.rows);
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  out.advance = Pixels(advance);
  out.coverage.assign(std::size_t(out.width) * std::size_t(out.height), 0);
  for (int row = 0; row < out.height; ++row) {
    // Rows in FreeType's buffer lie pitch bytes apart, which can differ from the width, so each is
    // copied separately into tightly packed rows.
    const unsigned char* src = bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch;
    std::memcpy(out.coverage.data() + std::size_t(row) * std::size_t(out.width), src, std::size_t(out.width));
  }
  // A glyph without ink, such as a space, still succeeds: both sides become 0 and the advance is
  // kept.
  if (out.width == 0 || out.height == 0) {
    out.width = out.height = 0;
    out.coverage.clear();
  }
  return true;
}

}  // namespace engine
