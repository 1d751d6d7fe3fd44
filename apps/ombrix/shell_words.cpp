/*
 * Walks the text once, gathering characters into a current word that a blank or the end of the
 * text closes; quoted and plain pieces that touch join, so a"b c"d gives the one word ab cd.
 */
#include "shell_words.h"

#include <optional>
#include <stdexcept>

namespace ombrix {

std::vector<std::string> SplitShellWords(std::string_view text) {
  std::vector<std::string> words;
  std::optional<std::string> word;  // none between words; "" is an empty quoted word
  auto fail = [&text](const std::string& why) { throw std::invalid_argument(why + " in '" + std::string(text) + "'"); };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\n') {
      if (word) words.push_back(std::move(*word));
      // A moved-from optional still holds a value, so without the reset a second blank in a row
      // would add another word.
      word.reset();
      continue;
    }
    if (!word) word.emplace();
    if (c == '\\') {
      if (++i == text.size()) fail("a backslash ends the command");
      if (text[i] != '\n') *word += text[i];
    } else if (c == '\'') {
      const std::size_t end = text.find('\'', i + 1);
      if (end == std::string_view::npos) fail("an unterminated single quote");
      *word += text.substr(i + 1, end - i - 1);
      // Lands on the closing quote, which the loop's own step then passes.
      i = end;
    } else if (c == '"') {
      for (++i;; ++i) {
        // Apart from the closing quote, only this throw leaves the loop; a backslash as the very
        // last character is kept as plain and then ends here.
        if (i == text.size()) fail("an unterminated double quote");
        const char q = text[i];
        if (q == '"') break;
        if (q == '\\' && i + 1 < text.size() &&
            std::string_view("$`\"\\\n").find(text[i + 1]) != std::string_view::npos) {
          if (text[++i] != '\n') *word += text[i];
        } else {
          *word += q;
        }
      }
    } else {
      *word += c;
    }
  }
  if (word) words.push_back(std::move(*word));
  return words;
}

}  // namespace ombrix
