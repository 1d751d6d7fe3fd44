// The text of a string-table id with its format arguments, as the text
// widget shows it: the table's text for the id, formatted (core/
// composite_format.h) with one argument per record in list order (the
// record's value, or the table's text for its id, "" when the table has
// none), and every "/n" of the result turned into a line feed.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "widgets/format_data.h"

namespace Framework {

// The string table: the text of an id, or none.
using LanguageLookup = std::function<std::optional<std::string>(int languageId)>;

// None when the table has no text for `languageId`. Throws
// CompositeFormatError when the text's format is malformed or refers to an
// argument the list does not hold.
std::optional<std::string> LanguageText(int languageId, std::span<const FormatData> args, const LanguageLookup& lookup);

}  // namespace Framework
