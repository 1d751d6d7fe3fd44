/*
 * Checks that a byte buffer starts like a TrueType or OpenType font, or a collection of them, and
 * takes the family name from its 'name' table. Font::Parse finds the font's start and hands it to
 * FamilyName; both read through Reader, whose number reads throw at the end of the data. Parse
 * turns such failures into one runtime_error that begins with the caller's `where`. A missing name
 * is no error and gives an empty family.
 */
#include "engine/font.h"

#include <stdexcept>

#include "engine/utf8.h"

namespace engine {

namespace {

// Bounds-checked big-endian reads over the font file.
class Reader {
 public:
  explicit Reader(const std::vector<std::uint8_t>& bytes) : m_b(bytes) {}
  // Comparing n with what is left avoids the overflow that at + n could have. Of 10 bytes, at 8
  // leaves 2, so n = 2 passes and n = 3 fails.
  bool Has(std::size_t at, std::size_t n) const { return at <= m_b.size() && n <= m_b.size() - at; }
  std::uint32_t U16(std::size_t at) const {
    if (!Has(at, 2)) throw std::out_of_range("font data ends early");
    return std::uint32_t(m_b[at]) << 8 | m_b[at + 1];
  }
  std::uint32_t U32(std::size_t at) const { return U16(at) << 16 | U16(at + 2); }
  // Not bounds-checked: callers must ask Has first, as FamilyName does.
  const std::uint8_t* At(std::size_t at) const { return m_b.data() + at; }

 private:
  // Only a reference, so the vector must stay in place while the Reader is in use.
  const std::vector<std::uint8_t>& m_b;
};

// Packs four characters in the byte order U32 reads, so the two compare directly: "name" is
// 0x6E616D65.
constexpr std::uint32_t Tag(const char (&t)[5]) {
  return std::uint32_t(std::uint8_t(t[0])) << 24 | std::uint32_t(std::uint8_t(t[1])) << 16 |
         std::uint32_t(std::uint8_t(t[2])) << 8 | std::uint32_t(std::uint8_t(t[3]));
}

bool IsSfntVersion(std::uint32_t v) { return v == 0x00010000u || v == Tag("OTTO") || v == Tag("true"); }

// The family name (name id 1) from the 'name' table of the font that starts
// at `sfnt`: Windows Unicode English first, then any Windows Unicode, then
// Macintosh Roman (read as ASCII); "" when there is none.
std::string FamilyName(const Reader& r, std::size_t sfnt) {
  std::uint32_t tables = r.U16(sfnt + 4);
  std::size_t nameTable = 0, nameLength = 0;
  for (std::uint32_t i = 0; i < tables; ++i) {
    // Table records of 16 bytes follow a 12-byte header, so the third one starts at sfnt + 44.
    std::size_t rec = sfnt + 12 + 16 * std::size_t(i);
    if (r.U32(rec) == Tag("name")) {
      // Table offsets count from the start of the file, not from sfnt, which matters inside a
      // collection.
      nameTable = r.U32(rec + 8);
      nameLength = r.U32(rec + 12);
      break;
    }
  }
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
    if (!r.Has(at, length)) continue;
    int rank = 0;
    if (platform == 3 && (encoding == 1 || encoding == 10)) rank = language == 0x409 ? 3 : 2;
    else if (platform == 0) rank = 2;
    else if (platform == 1 && encoding == 0) rank = 1;
    // Ties keep the earlier record, and rank 0 is never taken because bestRank starts at 0.
    if (rank <= bestRank) continue;
    std::string text;
    if (rank >= 2) {
      std::u16string units;
      // An odd last byte is ignored: a length of 5 gives two units.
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

}  // namespace

Font::Font(std::vector<std::uint8_t> bytes, std::string familyName, std::string name)
    : Object(std::move(name)), m_bytes(std::move(bytes)), m_familyName(std::move(familyName)) {}

Ref<Font> Font::Parse(std::vector<std::uint8_t> bytes, const std::string& where) {
  Reader r(bytes);
  std::string family;
  try {
    std::uint32_t version = r.U32(0);
    std::size_t sfnt = 0;
    if (version == Tag("ttcf")) {  // a collection: the first font names the family
      if (r.U32(8) == 0) throw std::out_of_range("empty font collection");
      sfnt = r.U32(12);
      version = r.U32(sfnt);
    }
    if (!IsSfntVersion(version)) throw std::invalid_argument("not a TrueType or OpenType font");
    family = FamilyName(r, sfnt);
  } catch (const std::exception& e) {
    throw std::runtime_error(where + ": " + e.what());
  }
  // The bytes are moved only now, after the last read through r.
  return MakeRef<Font>(std::move(bytes), std::move(family));
}

}  // namespace engine
