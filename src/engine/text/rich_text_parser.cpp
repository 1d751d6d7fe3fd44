/*
 * Splits text with markup into the characters to show, each with its position in the source and an
 * index into a table of distinct styles. MatchTag only recognises a tag's form; ParseRichText
 * walks the text, keeps the open colours and sizes on stacks and bold and italic as counters, and
 * rebuilds the current style after each tag. Whatever does not match a tag exactly stays in the
 * text as ordinary characters. Colour values are read by two parsers that write their result only
 * on success.
 */
#include "engine/text/rich_text_parser.h"

#include <array>
#include <optional>

namespace engine {

namespace {

constexpr bool IsAsciiLetterOrDigit(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
}
constexpr bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
constexpr char32_t Lower(char32_t c) { return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c; }

int HexValue(char32_t c) {
  if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
  c = Lower(c);
  if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a') + 10;
  return -1;
}

bool StartsWith(std::u32string_view text, std::size_t at, std::u32string_view prefix) {
  // Near the end of the text substr returns fewer characters, which then compare unequal; `at`
  // must not exceed the text's size.
  return text.substr(at, prefix.size()) == prefix;
}

// Length of the run of letters and digits (or digits only) at `at`.
std::size_t RunLength(std::u32string_view text, std::size_t at, bool digitsOnly) {
  std::size_t n = 0;
  while (at + n < text.size() && (digitsOnly ? IsDigit(text[at + n]) : IsAsciiLetterOrDigit(text[at + n]))) ++n;
  return n;
}

enum class TagKind { None, Color, EndColor, Size, EndSize, Bold, EndBold, Italic, EndItalic };

struct Tag {
  TagKind kind = TagKind::None;
  // Code points from '<' through '>'; 0 for None, where the caller steps by one itself.
  std::size_t length = 0;
  std::u32string_view value;  // the colour's name or "#hex", the size's digits
};

// The tag that starts at text[at] ('<'), or kind None.
Tag MatchTag(std::u32string_view text, std::size_t at) {
  struct Fixed {
    std::u32string_view form;
    TagKind kind;
  };
  static constexpr std::array<Fixed, 6> g_fixed{{{U"</color>", TagKind::EndColor},
                                                 {U"</size>", TagKind::EndSize},
                                                 {U"<b>", TagKind::Bold},
                                                 {U"</b>", TagKind::EndBold},
                                                 {U"<i>", TagKind::Italic},
                                                 {U"</i>", TagKind::EndItalic}}};
  // The comparison is exact, so "<B>" or "<b >" remains text.
  for (const Fixed& f : g_fixed) {
    if (StartsWith(text, at, f.form)) return {f.kind, f.form.size(), {}};
  }
  constexpr std::u32string_view kColor = U"<color=";
  if (StartsWith(text, at, kColor)) {
    std::size_t begin = at + kColor.size();
    // '#' is not part of a letter-and-digit run, so it is stepped over separately. For
    // "<color=#ff0000>" at 0, begin is 7, run 6 and end 14, which gives a length of 15. Whether
    // the value names a colour is not decided here.
    const bool hex = begin < text.size() && text[begin] == U'#';
    const std::size_t run = RunLength(text, begin + (hex ? 1 : 0), false);
    const std::size_t end = begin + (hex ? 1 : 0) + run;
    if (run > 0 && end < text.size() && text[end] == U'>')
      return {TagKind::Color, end + 1 - at, text.substr(begin, end - begin)};
    return {};
  }
  constexpr std::u32string_view kSize = U"<size=";
  if (StartsWith(text, at, kSize)) {
    const std::size_t begin = at + kSize.size();
    const std::size_t run = RunLength(text, begin, true);
    const std::size_t end = begin + run;
    if (run > 0 && end < text.size() && text[end] == U'>')
      return {TagKind::Size, end + 1 - at, text.substr(begin, run)};
  }
  return {};
}

// At least 1 (0 stands for the settings' size); saturates instead of
// overflowing: a size of a million digits is simply very large (the
// generator clamps it).
int ParseSize(std::u32string_view digits) {
  long value = 0;
  for (char32_t c : digits) {
    // The check after each digit keeps value at 1000000 or less before the next multiplication, so
    // it cannot overflow even a 32-bit long.
    value = value * 10 + static_cast<long>(c - U'0');
    if (value > 1000000) return 1000000;
  }
  return value < 1 ? 1 : static_cast<int>(value);
}

// Returns the index of an equal style or appends it. Entries are never moved, so indices already
// stored in characters stay valid.
int StyleIndex(std::vector<RichTextStyle>& styles, const RichTextStyle& style) {
  for (std::size_t i = 0; i < styles.size(); ++i) {
    if (styles[i] == style) return static_cast<int>(i);
  }
  styles.push_back(style);
  return static_cast<int>(styles.size() - 1);
}

}  // namespace

void RichText::Clear() {
  chars.clear();
  // Entry 0 is the default style, which plain text and the characters before the first tag refer
  // to.
  styles.assign(1, RichTextStyle{});
  codePointCount = 0;
}

bool ParseColorName(std::u32string_view name, Color& out) {
  struct Named {
    std::u32string_view name;
    std::uint32_t rgb;
  };
  static constexpr std::array<Named, 23> g_names{{
      {U"red", 0xFF0000},     {U"green", 0x008000},    {U"blue", 0x0000FF},      {U"black", 0x000000},
      {U"white", 0xFFFFFF},   {U"yellow", 0xFFFF00},   {U"cyan", 0x00FFFF},      {U"magenta", 0xFF00FF},
      {U"grey", 0x808080},    {U"gray", 0x808080},     {U"orange", 0xFFA500},    {U"purple", 0x800080},
      {U"brown", 0xA52A2A},   {U"lime", 0x00FF00},     {U"navy", 0x000080},      {U"teal", 0x008080},
      {U"olive", 0x808000},   {U"maroon", 0x800000},   {U"silver", 0xC0C0C0},    {U"aqua", 0x00FFFF},
      {U"fuchsia", 0xFF00FF}, {U"darkblue", 0x0000A0}, {U"lightblue", 0xADD8E6},
  }};
  for (const Named& n : g_names) {
    if (n.name.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i) same = Lower(name[i]) == n.name[i];
    if (!same) continue;
    // The casts keep the low 8 bits: 0xFFA500 gives 0xFF, 0xA5 and 0x00.
    out = Color(Color32(static_cast<std::uint8_t>(n.rgb >> 16), static_cast<std::uint8_t>(n.rgb >> 8),
                        static_cast<std::uint8_t>(n.rgb), 255));
    return true;
  }
  return false;
}

bool ParseHexColor(std::u32string_view hex, Color& out) {
  // Accepts '#' with 6 or 8 digits; a short form such as "#fff" is refused.
  if (hex.empty() || hex[0] != U'#' || (hex.size() != 7 && hex.size() != 9)) return false;
  std::uint8_t channels[4] = {0, 0, 0, 255};
  // Runs three times for 7 characters, leaving alpha at 255, and four times for 9.
  for (std::size_t c = 0; c * 2 + 1 < hex.size(); ++c) {
    const int hi = HexValue(hex[1 + 2 * c]), lo = HexValue(hex[2 + 2 * c]);
    if (hi < 0 || lo < 0) return false;
    channels[c] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  out = Color(Color32(channels[0], channels[1], channels[2], channels[3]));
  return true;
}

void ParseRichText(std::u32string_view text, bool rich, RichText& out) {
  out.Clear();
  out.codePointCount = static_cast<int>(text.size());
  out.chars.reserve(text.size());
  if (!rich) {
    for (std::size_t i = 0; i < text.size(); ++i) out.chars.push_back({text[i], static_cast<int>(i), 0});
    return;
  }
  // nullopt: a tag whose value names no colour, opened while none was in
  // force; the text's own colour stays.
  std::vector<std::optional<Color>> colors;
  std::vector<int> sizes;
  int bold = 0, italic = 0;
  int current = 0;
  // Builds the style anew from everything open, so closing a tag brings back whatever the
  // enclosing ones set.
  auto restyle = [&] {
    RichTextStyle s;
    if (!colors.empty() && colors.back()) {
      s.hasColor = true;
      s.color = *colors.back();
    }
    if (!sizes.empty()) s.size = sizes.back();
    s.bold = bold > 0;
    s.italic = italic > 0;
    current = StyleIndex(out.styles, s);
  };
  for (std::size_t i = 0; i < text.size();) {
    const Tag tag = text[i] == U'<' ? MatchTag(text, i) : Tag{};
    switch (tag.kind) {
      case TagKind::None:
        out.chars.push_back({text[i], static_cast<int>(i), current});
        ++i;
        // Continues the for loop, skipping restyle and the advance by tag.length, which is 0 here.
        continue;
      case TagKind::Color: {
        // A value that means no colour keeps the one in force, so that its
        // closing tag pairs up as written.
        std::optional<Color> inForce = colors.empty() ? std::nullopt : colors.back();
        // The parsers need a Color to write to; this starting value reaches the stack only if one
        // of them replaced it.
        Color c = inForce.value_or(Color::White());
        if (ParseHexColor(tag.value, c) || ParseColorName(tag.value, c)) inForce = c;
        colors.push_back(inForce);
        break;
      }
      case TagKind::EndColor:
        // A closing tag with nothing open changes no style but is still removed from the text.
        if (!colors.empty()) colors.pop_back();
        break;
      case TagKind::Size:
        sizes.push_back(ParseSize(tag.value));
        break;
      case TagKind::EndSize:
        if (!sizes.empty()) sizes.pop_back();
        break;
      case TagKind::Bold:
        ++bold;
        break;
      case TagKind::EndBold:
        // Stopping at 0 keeps a stray "</b>" from cancelling a later "<b>".
        bold = bold > 0 ? bold - 1 : 0;
        break;
      case TagKind::Italic:
        ++italic;
        break;
      case TagKind::EndItalic:
        italic = italic > 0 ? italic - 1 : 0;
        break;
    }
    // For "a<b>b</b>c" the characters a, b, c get styles 0, 1, 0 and source positions 0, 4, 9.
    // Since each kind of tag is tracked separately, tags may overlap without nesting, and an
    // unclosed one lasts to the end.
    restyle();
    i += tag.length;
  }
}

}  // namespace engine
