/*
 * Reads a font file's family name, opens its faces on demand and keeps the glyphs drawn from them
 * in one atlas per font. Parse checks only the signature and names; FreeType first sees the bytes
 * when Faces() builds the list that the character, metric and kerning calls share. A request finds
 * a face for each character, renders the glyph and places it in the atlas, and GetCharacterInfo
 * then only looks up what was placed. Rebuilding the atlas raises the generation and the
 * TextureRebuilt event, after which coordinates read earlier are stale.
 */
#include "engine/text/font.h"

#include <cstdio>
#include <stdexcept>

#include "engine/assets/asset_kind.h"
#include "engine/base/log.h"
#include "engine/base/utf8.h"
#include "engine/graphics/texture2d.h"
#include "engine/scene/engine.h"
#include "engine/text/font_face.h"
#include "engine/text/glyph_atlas.h"

namespace engine {

namespace {

// Bounds-checked big-endian reads over the font file.
class Reader {
 public:
  // Keeps a reference, so the vector must outlive the reader.
  explicit Reader(const std::vector<std::uint8_t>& bytes) : m_b(bytes) {}
  // Compares by subtraction so that a huge offset cannot wrap: with 10 bytes, at 8 and n 4 the
  // test is 4 <= 2, false. The first test keeps the subtraction from going below zero.
  bool Has(std::size_t at, std::size_t n) const { return at <= m_b.size() && n <= m_b.size() - at; }
  std::uint32_t U16(std::size_t at) const {
    if (!Has(at, 2)) throw std::out_of_range("font data ends early");
    return std::uint32_t(m_b[at]) << 8 | m_b[at + 1];
  }
  std::uint32_t U32(std::size_t at) const { return U16(at) << 16 | U16(at + 2); }
  // Unchecked, unlike U16 and U32: call Has for the whole range first.
  const std::uint8_t* At(std::size_t at) const { return m_b.data() + at; }

 private:
  const std::vector<std::uint8_t>& m_b;
};

// Packs four characters in file byte order, so "name" gives 0x6E616D65 and compares directly with
// U32. The array of 5 is four characters and the terminator; the uint8_t casts prevent sign
// extension.
constexpr std::uint32_t TableTag(const char (&t)[5]) {
  return std::uint32_t(std::uint8_t(t[0])) << 24 | std::uint32_t(std::uint8_t(t[1])) << 16 |
         std::uint32_t(std::uint8_t(t[2])) << 8 | std::uint32_t(std::uint8_t(t[3]));
}

bool IsSfntVersion(std::uint32_t v) { return v == 0x00010000u || v == TableTag("OTTO") || v == TableTag("true"); }

// The family name (name id 1) from the 'name' table of the font that starts
// at `sfnt`: Windows Unicode English first, then any Windows Unicode, then
// Macintosh Roman (read as ASCII); "" when there is none.
std::string FamilyName(const Reader& r, std::size_t sfnt) {
  std::uint32_t tables = r.U16(sfnt + 4);
  std::size_t nameTable = 0, nameLength = 0;
  for (std::uint32_t i = 0; i < tables; ++i) {
    // Records of 16 bytes follow a 12-byte header, so record 2 starts at sfnt + 44. The offset
    // stored in a record counts from the start of the file, not from sfnt, which matters in a
    // collection.
    std::size_t rec = sfnt + 12 + 16 * std::size_t(i);
    if (r.U32(rec) == TableTag("name")) {
      nameTable = r.U32(rec + 8);
      nameLength = r.U32(rec + 12);
      break;
    }
  }
  // A missing or out-of-range name table gives an empty name, while a record cut off by the end of
  // the file throws from U16.
  if (!nameLength || !r.Has(nameTable, nameLength)) return {};
  std::uint32_t count = r.U16(nameTable + 2);
  std::size_t strings = nameTable + r.U16(nameTable + 4);
  int bestRank = 0;
  std::string best;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::size_t rec = nameTable + 6 + 12 * std::size_t(i);
    if (r.U16(rec + 6) != 1) continue;
    std::uint32_t platform = r.U16(rec), encoding = r.U16(rec + 2), language = r.U16(rec + 4);
    std::size_t length = r.U16(rec + 8), at = strings + r.U16(rec + 10);
    // A string that lies outside the file costs only its own record; the search goes on.
    if (!r.Has(at, length)) continue;
    int rank = 0;
    // 0x409 is US English. Rank 0 means an encoding that is not read here.
    if (platform == 3 && (encoding == 1 || encoding == 10))
      rank = language == 0x409 ? 3 : 2;
    else if (platform == 0)
      rank = 2;
    else if (platform == 1 && encoding == 0)
      rank = 1;
    // Rank 0 never passes, and among equal ranks the first record wins.
    if (rank <= bestRank) continue;
    std::string text;
    if (rank >= 2) {
      std::u16string units;
      // Stepping in pairs drops an odd last byte: a length of 5 gives two units.
      for (std::size_t k = 0; k + 1 < length; k += 2) units.push_back(char16_t(r.U16(at + k)));
      text = utf8::FromUtf16(units);
    } else {
      for (std::size_t k = 0; k < length; ++k) {
        char c = char(*r.At(at + k));
        text.push_back(static_cast<unsigned char>(c) < 0x80 ? c : '?');
      }
    }
    bestRank = rank;
    best = std::move(text);
  }
  return best;
}

// Checks the signature and returns the family name; throws std::runtime_error
// naming `where` for data that is no TrueType/OpenType font.
std::string ReadFamily(const std::vector<std::uint8_t>& bytes, const std::string& where) {
  Reader r(bytes);
  // Range errors from the reader and the signature errors below leave as one exception type,
  // prefixed with `where`.
  try {
    std::uint32_t version = r.U32(0);
    std::size_t sfnt = 0;
    if (version == TableTag("ttcf")) {  // a collection: the first font names the family
      if (r.U32(8) == 0) throw std::out_of_range("empty font collection");
      sfnt = r.U32(12);
      version = r.U32(sfnt);
    }
    if (!IsSfntVersion(version)) throw std::invalid_argument("not a TrueType or OpenType font");
    return FamilyName(r, sfnt);
  } catch (const std::exception& e) {
    throw std::runtime_error(where + ": " + e.what());
  }
}

// "U+0057": a character as the Unicode charts name it.
std::string CodePointName(char32_t ch) {
  // Large enough for "U+", eight hex digits and the terminator, 11 characters in all.
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", unsigned(ch));
  return text;
}

// Fonts in content: .ttf and .otf entries (face 0 of a collection).
OMBRIX_ASSET_KIND({.extensions = {"ttf", "otf"},
                   .read = [](std::vector<std::uint8_t> bytes, const std::string& where,
                              const AssetResolver&) -> Ref<Object> { return Font::Parse(std::move(bytes), where); }});

}  // namespace

// The argument only selects the overload; its value is not used.
const EnumInfo& EnumInfoOf(FontStyle) {
  static const EnumInfo info{"Engine.FontStyle", {{"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3}}};
  return info;
}

const char* ToString(FontStyle style) {
  switch (style) {
    case FontStyle::Normal:
      return "Normal";
    case FontStyle::Bold:
      return "Bold";
    case FontStyle::Italic:
      return "Italic";
    case FontStyle::BoldAndItalic:
      return "BoldAndItalic";
  }
  // Reached only by a value cast from outside the enumeration.
  return "?";
}

// The bytes are held by shared pointer so that a FontFace can use them without a copy.
Font::Font(std::vector<std::uint8_t> bytes, std::string familyName, std::string name)
    : Object(std::move(name)),
      m_bytes(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes))),
      m_familyName(std::move(familyName)) {}

// Defined here because destroying the atlas pointer needs the complete GlyphAtlas, which the
// header only declares.
Font::~Font() = default;

void Font::OnDestroyObject() {
  m_faces.clear();
  m_facesOpened = true;  // a destroyed font draws nothing and opens nothing
  // Must come before the reset, since the texture is reached through the atlas.
  if (m_atlas) Object::DestroyImmediate(m_atlas->Texture().Raw());
  m_atlas.reset();
}

Ref<Font> Font::Parse(std::vector<std::uint8_t> bytes, const std::string& where) {
  // The family is read before the bytes are moved into the font.
  std::string family = ReadFamily(bytes, where);
  return MakeRef<Font>(std::move(bytes), std::move(family));
}

namespace {

// The default font and its atlas: the running engine's, so that the glyphs of
// one run are not in the next one's atlas; without an engine, one of the
// process (for fonts used outside a run).
struct DefaultFont {
  Ref<Font> font;
  std::uint64_t generation = 0;
};

DefaultFont& TheDefault() { return Engine::RunningServiceOrWithoutEngine<DefaultFont>(); }

}  // namespace

Ref<Font> Font::Default() {
  auto& [font, generation] = TheDefault();
  // Made anew when there is no live font yet or when the default faces changed since it was built.
  if (!font || generation != FontFace::DefaultsGeneration()) {
    generation = FontFace::DefaultsGeneration();
    const auto& defaults = FontFace::Defaults();
    font = MakeRef<Font>(std::vector<std::uint8_t>{}, std::string(), "Default");
    // Keeps Faces() from opening these bytes as an own face, which would put the first default
    // face in the list twice.
    font->m_isDefault = true;
    if (!defaults.empty()) {
      font->m_bytes = defaults.front()->Bytes();
      try {
        font->m_familyName = ReadFamily(*font->m_bytes, defaults.front()->where());
      } catch (const std::exception&) {
        // FreeType reads it; the family name stays unknown.
      }
      if (!font->m_familyName.empty()) font->SetName(font->m_familyName);
    }
  }
  return font;
}

// The process's: fonts live apart from engines, and its listeners (the texts'
// one hook, tests' counters) take themselves off.
UIEvent<Font&>& Font::TextureRebuilt() {
  static UIEvent<Font&> event;
  return event;
}

const std::vector<std::shared_ptr<FontFace>>& Font::Faces() {
  if (m_facesOpened) return m_faces;
  // Set before opening, so a file that fails is tried and logged once, not on every call.
  m_facesOpened = true;
  const auto& defaults = FontFace::Defaults();
  if (!m_isDefault && !m_bytes->empty()) {
    std::string where = "Font '" + (Name().empty() ? m_familyName : Name()) + "'";
    try {
      m_faces.push_back(std::make_shared<FontFace>(m_bytes, where));
    } catch (const std::exception& e) {
      Log::Error(std::string(e.what()) + "; its text is drawn with the default fonts");
    }
  }
  // The defaults follow the own face, so the front of the list is the own face if it opened,
  // otherwise the first default.
  m_faces.insert(m_faces.end(), defaults.begin(), defaults.end());
  return m_faces;
}

// Glyph index 0 means the face lacks the character, so the first nonzero index decides.
FontFace* Font::FaceFor(char32_t ch, unsigned& glyph) {
  const auto& faces = Faces();
  for (const auto& face : faces) {
    if ((glyph = face->GlyphIndex(ch)) != 0) return face.get();
  }
  glyph = 0;
  return faces.empty() ? nullptr : faces.front().get();
}

FontFace* Font::MetricsFace() {
  const auto& faces = Faces();
  return faces.empty() ? nullptr : faces.front().get();
}

bool Font::IsUsable() { return IsAlive() && MetricsFace() != nullptr; }

GlyphAtlas& Font::Atlas() {
  // A texture destroyed from outside is replaced, as if the atlas was rebuilt.
  if (!m_atlas || !m_atlas->Texture()) {
    bool replaced = m_atlas != nullptr;
    m_atlas = std::make_unique<GlyphAtlas>("Font Texture");
    // Only a replacement counts as a rebuild; creating the first atlas leaves the generation
    // alone.
    if (replaced) ++m_generation;
  }
  return *m_atlas;
}

bool Font::RequestCharactersInTexture(std::u32string_view chars, int size, FontStyle style) {
  if (!IsUsable()) return false;
  // The unsigned cast also rejects negative values, which become very large.
  if (unsigned(style) > unsigned(FontStyle::BoldAndItalic)) {
    Log::Error(DebugName() + ": no font style " + std::to_string(int(style)) +
               " (Normal, Bold, Italic, BoldAndItalic)");
    return false;
  }
  // Resolves 0 to the font's size before the key is built, as GetCharacterInfo does, so both use
  // the same key.
  size = Size(size);
  GlyphAtlas& atlas = Atlas();
  std::uint64_t generation = m_generation;
  bool ok = true, rebuilt = false;
  // A pass that clears the atlas loses the glyphs it placed before the clear:
  // a second pass puts them back. Clearing again means the request alone
  // does not fit.
  for (int pass = 0; pass < 2; ++pass) {
    bool cleared = false;
    for (char32_t ch : chars) {
      GlyphAtlas::Key key{ch, size, style};
      // Also what keeps the second pass from rendering again the glyphs that survived the clear.
      if (atlas.Contains(key)) continue;
      unsigned glyph = 0;
      FontFace* face = FaceFor(ch, glyph);
      GlyphBitmap bitmap;
      // The face is not null here: IsUsable found one, and FaceFor falls back to the first.
      if (!face->Render(glyph, size, style, bitmap)) {
        ok = false;
        continue;
      }
      switch (atlas.Place(key, bitmap)) {
        case GlyphAtlas::Placed::Ok:
          break;
        case GlyphAtlas::Placed::Grew:
          // Growth keeps the glyphs already placed, so it needs no second pass.
          rebuilt = true;
          break;
        case GlyphAtlas::Placed::Cleared:
          rebuilt = cleared = true;
          break;
        case GlyphAtlas::Placed::TooLarge:
          Log::Error(DebugName() + ": the glyph of " + CodePointName(ch) + " at " + std::to_string(size) +
                     " px is larger than the font texture can hold");
          ok = false;
          break;
      }
    }
    // Example: for A, B, C with a clear while placing C, the first pass ends with C alone; the
    // second adds A and B and skips C.
    if (!cleared) break;
    if (pass == 1) {
      Log::Error(DebugName() + ": the characters requested at " + std::to_string(size) +
                 " px do not fit in one font texture; some are not drawn");
      ok = false;
    }
  }
  if (rebuilt || generation != m_generation) {
    // One request counts as one rebuild, however often the atlas grew or was cleared in it.
    if (rebuilt) ++m_generation;
    // Raised after the loop, so listeners find the request's glyphs already placed.
    TextureRebuilt().Invoke(*this);
  }
  return ok;
}

bool Font::RequestCharactersInTexture(std::string_view utf8, int size, FontStyle style) {
  std::u32string chars;
  // Decode moves i past each character, hence no increment in the loop header.
  for (std::size_t i = 0; i < utf8.size();) chars.push_back(utf8::Decode(utf8, i));
  return RequestCharactersInTexture(std::u32string_view(chars), size, style);
}

bool Font::GetCharacterInfo(char32_t ch, CharacterInfo& out, int size, FontStyle style) {
  // Tests the atlas directly, because Atlas() would create one just to find nothing in it.
  if (!IsAlive() || !m_atlas || !m_atlas->Texture()) return false;
  return m_atlas->Find(GlyphAtlas::Key{ch, Size(size), style}, out);
}

bool Font::HasCharacter(char32_t ch) {
  if (!IsAlive()) return false;
  for (const auto& face : Faces()) {
    if (face->GlyphIndex(ch) != 0) return true;
  }
  return false;
}

FaceMetrics Font::Metrics(int size) {
  FontFace* face = IsAlive() ? MetricsFace() : nullptr;
  return face ? face->Metrics(Size(size)) : FaceMetrics{};
}

int Font::Ascent(int size) { return Metrics(size).ascent; }
int Font::Descent(int size) { return Metrics(size).descent; }
int Font::LineHeight(int size) { return Metrics(size).lineHeight; }

float Font::Kerning(char32_t left, char32_t right, int size) {
  if (!IsAlive()) return 0.0f;
  unsigned a = 0, b = 0;
  FontFace* faceA = FaceFor(left, a);
  FontFace* faceB = FaceFor(right, b);
  // Glyph indices mean something only within their own face, and index 0 is the missing-glyph box,
  // so neither case has a pair to look up.
  if (!faceA || faceA != faceB || !a || !b) return 0.0f;
  return faceA->Kerning(a, b, Size(size));
}

Ref<Texture2D> Font::MaterialTexture() {
  if (!IsAlive()) return nullptr;
  // Creates the atlas if needed, so a live font has a texture before any request.
  return Atlas().Texture();
}

std::uint64_t Font::AtlasGeneration() const { return m_generation; }

}  // namespace engine
