/*
 * Converts text between UTF-8, code points and UTF-16. ToUtf16 walks its input with Decode, which
 * moves the caller's index forward by at least one byte per call, while FromUtf16 writes its
 * result through Append. Malformed input on either path becomes g_replacement instead of raising
 * an error. The two counting functions bypass Decode and look only at the top two bits of each
 * byte.
 */
#include "engine/base/utf8.h"

namespace engine::utf8 {

// The caller must ensure i < text.size(), since the first byte is read without a check.
char32_t Decode(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int length = 0;
  char32_t cp = 0;
  // Narrowed below for four lead bytes, to refuse overlong forms (E0, F0), surrogates (ED) and
  // values above U+10FFFF (F4). E0 80 80 fails at its second byte, and each 80 is then replaced
  // separately, giving three U+FFFD.
  unsigned char low = 0x80, high = 0xBF;  // range of the first continuation byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2, cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3, cp = b0 & 0x0F;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4, cp = b0 & 0x07;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  } else {
    ++i;
    return g_replacement;
  }
  std::size_t k = i + 1;
  for (int n = 1; n < length; ++n, ++k) {
    if (k >= text.size() || byte(k) < low || byte(k) > high) {
      // Stops on the offending byte, not past it, so that it is decoded afresh: E2 82 41 gives one
      // U+FFFD, then 'A'.
      i = k;
      return g_replacement;
    }
    cp = (cp << 6) | (byte(k) & 0x3F);
    low = 0x80, high = 0xBF;
  }
  i = k;
  return cp;
}

void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

namespace {
bool StartsCodePoint(char c) noexcept { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }
}  // namespace

std::size_t CodePointCount(std::string_view text) noexcept {
  std::size_t n = 0;
  for (const char c : text) n += StartsCodePoint(c);
  return n;
}

std::size_t CodePointOffset(std::string_view text, std::size_t n) noexcept {
  std::size_t i = 0;
  // n drops only at bytes that start a code point. For C3 A9 61 and n = 1, C3 lowers n to 0, A9 is
  // skipped and 61 returns offset 2.
  for (; i < text.size(); ++i)
    if (StartsCodePoint(text[i]) && n-- == 0) return i;
  return i;
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string out;
  // Byte count is an upper bound: no sequence yields more units than it has bytes.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = Decode(text, i);
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600, whose upper bits 0x3D and lower ten bits 0x200 give D83D DE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

namespace {
bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
}  // namespace

std::string FromUtf16(std::u16string_view units) {
  std::string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    if (IsHighSurrogate(u) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
      Append(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(units[i + 1]) - 0xDC00));
      // Skips the low surrogate already consumed with its partner.
      ++i;
    } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
      Append(out, g_replacement);
    } else {
      Append(out, u);
    }
  }
  return out;
}

bool IsWhiteSpace(char32_t cp) {
  return (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
         (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

}  // namespace engine::utf8
