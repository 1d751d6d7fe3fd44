/*
 * Keeps the content as one byte vector; text goes in and out byte for byte, and text() builds a
 * new string per call.
 */
#include "engine/assets/text_asset.h"

namespace engine {

TextAsset::TextAsset(std::vector<std::uint8_t> bytes, std::string name)
    : Object(std::move(name)), m_bytes(std::move(bytes)) {}

TextAsset::TextAsset(std::string text, std::string name) : Object(std::move(name)), m_bytes(text.begin(), text.end()) {}

std::string TextAsset::text() const { return std::string(m_bytes.begin(), m_bytes.end()); }

}  // namespace engine
