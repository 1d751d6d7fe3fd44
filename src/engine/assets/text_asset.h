// A text asset: the bytes of a content file (.bytes, .txt, .json, .lua and
// every extension without a kind of its own), readable as text or bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/object.h"

namespace engine {

class TextAsset final : public Object {
 public:
  explicit TextAsset(std::vector<std::uint8_t> bytes = {}, std::string name = {});
  explicit TextAsset(std::string text, std::string name = {});
  const char* KindName() const override { return "TextAsset"; }

  // The bytes as text (unchanged, no decoding).
  std::string text() const;
  const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

 private:
  std::vector<std::uint8_t> m_bytes;
};

}  // namespace engine
