// UTF-8 text: decoding code points with replacement of ill-formed input,
// encoding, conversion to and from UTF-16, and Unicode white space.
#pragma once

#include <string>
#include <string_view>

namespace engine::utf8 {

constexpr char32_t g_replacement = 0xFFFD;

// Decodes the code point at text[i] and advances i past it. Ill-formed
// input gives U+FFFD for each maximal ill-formed part (the Unicode
// recommendation), so decoding always makes progress.
char32_t Decode(std::string_view text, std::size_t& i);
// Appends the code point's UTF-8 bytes.
void Append(std::string& out, char32_t cp);
// The number of code points: every byte but a continuation byte starts one
// (so ill-formed input counts as Decode would not; check it first).
std::size_t CodePointCount(std::string_view text) noexcept;
// The byte offset of code point `n` of the text (its size when the text has
// fewer), by the same count.
std::size_t CodePointOffset(std::string_view text, std::size_t n) noexcept;

// UTF-16 code units of the text (ill-formed UTF-8 becomes U+FFFD).
std::u16string ToUtf16(std::string_view text);
// UTF-8 of the code units; a surrogate without its partner becomes U+FFFD.
std::string FromUtf16(std::u16string_view units);

// The code points of the Unicode White_Space property.
bool IsWhiteSpace(char32_t cp);

}  // namespace engine::utf8
