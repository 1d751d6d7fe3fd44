// ASCII-only text helpers. Content paths and entry names compare with their
// ASCII letters lower-cased and every other byte kept, whatever the locale.
#pragma once

#include <string>

namespace engine {

// A copy with 'A'..'Z' turned into 'a'..'z'.
std::string AsciiLower(std::string text);

}  // namespace engine
