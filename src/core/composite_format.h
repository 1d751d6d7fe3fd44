// Framework::CompositeFormat: "{index[,alignment][:format]}" items replaced by
// the text of their argument, as the game's scripts were written for:
//
//   "{0}"      the argument's text          "{{" / "}}"  a literal brace
//   "{1,5}"    right-aligned in 5 characters, "{1,-5}" left-aligned
//   "{0:D3}"   a format for numbers: D[n] (integers, at least n digits),
//              X[n] / x[n] (integers, hexadecimal, at least n digits),
//              F[n] (fixed, n decimals, default 2), N[n] (as F with thousands
//              separated by ","), G (the default form); other values ignore
//              the format
//
// Texts come as they are, none as "", booleans as "True" / "False", integers
// as integers, numbers in their shortest form that reads back the same
// ("0.1", "2", "1E+15", "1E-05", "NaN", "Infinity"). A space may follow the
// index, the comma and the alignment. Alignments count characters (code
// points).
//
// Throws CompositeFormatError naming the format text and the character where
// it goes wrong: a brace that opens or closes no item, an item that is not of
// the form above, an index with no argument, an alignment or precision out of
// range, a format the argument's kind does not have, or an argument with no
// text form (a table, a function, a host object).
#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/script_value.h"

namespace Framework {

class CompositeFormatError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

std::string CompositeFormat(std::string_view format, std::span<const ScriptValue> args);

// The text of one value as a "{0}" item gives it.
std::string FormatValue(const ScriptValue& value);

}  // namespace Framework
