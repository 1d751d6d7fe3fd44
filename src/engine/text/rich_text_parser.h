// The style tags of the text generator's rich text, split off the visible
// characters.
//
// Tags (names case-sensitive, as written):
//   <color=NAME> <color=#HEX> </color>   NAME letters and digits; HEX letters
//                                        and digits
//   <size=N> </size>                     N decimal digits
//   <b> </b> <i> </i>
// Every text matching one of these forms is a tag and is taken out of the
// visible text, even when its value means nothing: a colour name that is
// not known (see ParseColorName) or a HEX that is not 6 or 8 hexadecimal
// digits keeps the colour in force, and so does a closing tag with nothing
// open (the same for sizes, bold and italic). So the visible characters are
// always the text less exactly these forms, which is what the text widgets
// count glyphs by. Anything else that starts with '<' (an unknown tag, a
// malformed one, a quoted value) is text.
//
// Opening tags stack per kind and the closing tag ends the innermost one of
// its kind.
#pragma once

#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace engine {

struct RichTextStyle {
  // The colour of a <color> tag in force; without one the text's own colour
  // is used.
  bool hasColor = false;
  Color color = Color::White();
  // Pixel size before the scale factor; 0 = the settings' font size.
  int size = 0;
  bool bold = false;
  bool italic = false;

  bool operator==(const RichTextStyle& o) const {
    return hasColor == o.hasColor && color.Equals(o.color) && size == o.size && bold == o.bold && italic == o.italic;
  }
};

// One visible code point.
struct RichTextChar {
  char32_t ch = 0;
  int index = 0;  // code point index in the input
  int style = 0;  // into RichText::styles
};

struct RichText {
  std::vector<RichTextChar> chars;
  std::vector<RichTextStyle> styles;  // styles[0] is the plain style
  int codePointCount = 0;

  void Clear();
};

// Splits `text` into visible characters and their styles; without `rich`
// every code point is visible in the plain style.
void ParseRichText(std::u32string_view text, bool rich, RichText& out);

// The colour of a name: red, green, blue, black, white, yellow, cyan,
// magenta, grey, gray, orange, purple, brown, lime, navy, teal, olive,
// maroon, silver, aqua, fuchsia, darkblue, lightblue (any letter case).
bool ParseColorName(std::u32string_view name, Color& out);
// "#rrggbb" or "#rrggbbaa" (hexadecimal digits in any case).
bool ParseHexColor(std::u32string_view hex, Color& out);

}  // namespace engine
