/*
 * Lower-cases a by-value copy with a plain range test, so the bytes of multi-byte UTF-8 characters
 * pass through untouched.
 */
#include "engine/base/ascii.h"

namespace engine {

std::string AsciiLower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace engine
