#include "engine/font.h"

#include <stdexcept>

namespace engine {

Font::Font(std::vector<std::uint8_t> bytes, std::string familyName, std::string name)
    : Object(std::move(name)), m_bytes(std::move(bytes)), m_familyName(std::move(familyName)) {}
Ref<Font> Font::Parse(std::vector<std::uint8_t>, const std::string& where) { throw std::runtime_error(where + ": not built yet"); }

}  // namespace engine
