// A font: the bytes of a TrueType or OpenType file (.ttf, .otf) and, when the
// file's name table has it, the family name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object.h"

namespace engine {

class Font final : public Object {
 public:
  Font(std::vector<std::uint8_t> bytes, std::string familyName, std::string name = {});
  const char* KindName() const override { return "Font"; }

  const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
  // "" when the file does not name its family.
  const std::string& familyName() const { return m_familyName; }

  // Checks the font file's signature and reads the family name; `where`
  // names it in messages. Throws std::runtime_error for data that is no
  // TrueType/OpenType font.
  static Ref<Font> Parse(std::vector<std::uint8_t> bytes, const std::string& where);

 private:
  std::vector<std::uint8_t> m_bytes;
  std::string m_familyName;
};

}  // namespace engine
