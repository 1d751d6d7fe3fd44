/*
 * Expands format texts by a single left-to-right scan that copies plain bytes and parses each
 * brace item where it stands. An item's index picks the argument, its specifier goes to the number
 * helpers, and its alignment then pads the finished text. Numbers are built as digit strings from
 * std::to_chars output, and rounding, grouping and zero filling are edits on those strings.
 * Problems found in the format or its arguments go through one helper that throws with the
 * position. No state is kept between calls.
 */
#include "core/composite_format.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <variant>

#include "engine/base/utf8.h"

namespace Framework {

namespace {

// Limits of an item's numbers: a language text cannot make one item
// allocate megabytes, nor an index overflow.
constexpr int kIndexLimit = 1000000;
constexpr int kWidthLimit = 1000000;
// Digits after the point or minimum digits of D and X.
constexpr int kPrecisionLimit = 99;

// Turns the byte offset into a 1-based character position by counting the code points before it.
// With "é{" the brace is at byte 2, but one character precedes it, so the message says character
// 2.
[[noreturn]] void Fail(std::string_view format, std::size_t at, const std::string& what) {
  throw CompositeFormatError("format \"" + std::string(format) + "\" at character " +
                             std::to_string(engine::utf8::CodePointCount(format.substr(0, at)) + 1) + ": " + what);
}

// Takes the shortest round-trip digits and the decimal exponent from std::to_chars, then places
// the point itself, because the choice between plain and scientific form follows the thresholds
// below. Negative zero keeps its sign and gives "-0".
std::string Shortest(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  // Shortest digits in scientific form: [-]d[.ddd]e±XX.
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
  (void)ec;
  std::string_view sci(buf, std::size_t(end - buf));
  const bool negative = sci.front() == '-';
  if (negative) sci.remove_prefix(1);
  const std::size_t e = sci.find('e');
  std::string digits(sci.substr(0, e));
  std::erase(digits, '.');
  // The exponent text carries its sign, as in "+15" or "-05", which atoi accepts.
  const int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
  std::string out = negative ? "-" : "";
  if (exponent >= 15 || exponent < -4) {
    // The platform's form: "1.5E+15", "1E-05".
    out += digits.front();
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += exponent < 0 ? "E-" : "E+";
    const std::string exp = std::to_string(std::abs(exponent));
    if (exp.size() < 2) out += '0';
    return out + exp;
  }
  // For 0.0012 the digits are "12" and the exponent is -3, so two zeros follow the point.
  if (exponent < 0) return out + "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
  // The count of digits before the point. 1200 has digits "12" and exponent 3, so two zeros fill
  // up to 4 digits; 1234.5 has digits "12345", split after the fourth.
  const std::size_t whole = std::size_t(exponent) + 1;
  if (digits.size() <= whole) return out + digits + std::string(whole - digits.size(), '0');
  return out + digits.substr(0, whole) + "." + digits.substr(whole);
}

// n decimals, rounded half away from zero on the exact decimal value, as the
// platform rounds ("{0:F0}" of 2.5 is "3", of 2.4999999 "2").
std::string Fixed(double d, int decimals) {
  if (std::isnan(d) || std::isinf(d)) return Shortest(d);
  // Every double's exact expansion has at most 1074 decimals and 309 digits
  // before the point.
  static constexpr int kExactDecimals = 1074;
  char buf[kExactDecimals + 320];
  // The magnitude is printed in full, so the rounding below sees the true value and not an already
  // rounded one: 2.675 is stored slightly below that, so two decimals give "2.67". The sign is
  // added back last.
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, std::fabs(d), std::chars_format::fixed, kExactDecimals);
  (void)ec;
  std::string exact(buf, end);
  const std::size_t point = exact.find('.');
  std::string out = exact.substr(0, point + 1 + std::size_t(decimals));
  if (decimals == 0) out.pop_back();  // the point
  // Looks at the first dropped digit only, which decides half away from zero because the expansion
  // is exact. The position must exist, so decimals has to stay from 0 to below kExactDecimals.
  if (exact[point + 1 + std::size_t(decimals)] >= '5') {
    // Carries the increment leftwards, stepping over the point, until a digit other than 9 takes
    // it. 9.96 with one decimal is cut to "9.9", both nines become 0, and a leading 1 makes
    // "10.0".
    std::size_t i = out.size();
    while (i > 0) {
      char& c = out[--i];
      if (c == '.') continue;
      if (c != '9') {
        ++c;
        break;
      }
      c = '0';
      if (i == 0) out.insert(0, "1");
    }
  }
  // A negative that rounds to zero prints without its sign.
  if (std::signbit(d) && out.find_first_not_of("0.") != std::string::npos) out.insert(0, "-");
  return out;
}

// Expects the output of Fixed: an optional minus, digits and perhaps a point.
std::string Grouped(std::string fixed) {
  const std::size_t sign = fixed.front() == '-' ? 1 : 0;
  std::size_t point = fixed.find('.');
  if (point == std::string::npos) point = fixed.size();
  // Leaves "NaN" and "Infinity" without commas.
  if (!std::isdigit(static_cast<unsigned char>(fixed[sign]))) return fixed;
  // Works from the point to the left, so an insertion never shifts a position still to be visited.
  // "1234567.89" becomes "1234,567.89", then "1,234,567.89". The bound includes the sign, so
  // "-123" gets no comma after its minus.
  for (std::size_t at = point; at > sign + 3; at -= 3) fixed.insert(at - 3, ",");
  return fixed;
}

std::string Padded(std::string digits, std::size_t width) {
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

// The cast to unsigned makes a negative number print as its 64-bit two's complement, so -1 gives
// sixteen f digits whatever the smaller width asked for.
std::string Hex(std::int64_t i, std::size_t width, bool upper) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<std::uint64_t>(i), 16);
  (void)ec;
  std::string out = Padded(std::string(buf, end), width);
  if (upper)
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

struct NumberFormat {
  char kind = 'G';
  std::optional<int> precision;
};

// The text of a number argument under its item's format; an empty specifier is
// the default form.
std::string FormatNumber(std::string_view format, std::size_t at, const ScriptValue& value,
                         std::string_view specifier) {
  const auto* integer = std::get_if<std::int64_t>(&value.value());
  const double number = integer ? double(*integer) : std::get<double>(value.value());
  NumberFormat f;
  // An item without a specifier, or with nothing after its colon, skips this and keeps kind G with
  // no precision.
  if (!specifier.empty()) {
    f.kind = specifier.front();
    std::string_view digits = specifier.substr(1);
    if (!digits.empty()) {
      int n = 0;
      const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
      if (ec != std::errc() || end != digits.data() + digits.size() || n > kPrecisionLimit)
        Fail(format, at, "\"" + std::string(specifier) + "\" is not a supported number format (precision 0 to 99)");
      f.precision = n;
    }
  }
  switch (f.kind) {
    case 'G':
    case 'g':
      // G takes no precision; one given here leaves the switch and ends in the Fail after it.
      if (f.precision) break;
      return integer ? std::to_string(*integer) : Shortest(number);
    case 'D':
    case 'd':
      if (!integer) Fail(format, at, "\"" + std::string(specifier) + "\" needs an integer, the argument is a number");
      {
        // Adding 1 before negating avoids signed overflow for the smallest 64-bit integer, whose
        // magnitude does not fit the signed type. The sign is added after the padding, so -7 under
        // D3 gives "-007".
        const std::string digits = std::to_string(*integer < 0 ? -(*integer + 1) + 1ULL : std::uint64_t(*integer));
        return (*integer < 0 ? "-" : "") + Padded(digits, std::size_t(f.precision.value_or(0)));
      }
    case 'X':
    case 'x':
      if (!integer) Fail(format, at, "\"" + std::string(specifier) + "\" needs an integer, the argument is a number");
      return Hex(*integer, std::size_t(f.precision.value_or(0)), f.kind == 'X');
    case 'F':
    case 'f':
      return Fixed(number, f.precision.value_or(2));
    case 'N':
    case 'n':
      return Grouped(Fixed(number, f.precision.value_or(2)));
    default:
      break;
  }
  Fail(format, at, "\"" + std::string(specifier) + "\" is not a supported number format (D, X, F, N, G)");
}

std::string FormatArgument(std::string_view format, std::size_t at, const ScriptValue& value,
                           std::string_view specifier, std::size_t index) {
  if (std::holds_alternative<std::int64_t>(value.value()) || std::holds_alternative<double>(value.value()))
    return FormatNumber(format, at, value, specifier);
  // Refused here because FormatValue would silently return an empty text for these kinds.
  if (std::holds_alternative<ScriptValue::Object>(value.value()) ||
      std::holds_alternative<std::shared_ptr<const ScriptValue::Opaque>>(value.value()))
    Fail(format, at, "argument " + std::to_string(index) + " has no text form (not a text, number or boolean)");
  return FormatValue(value);
}

// Reads a decimal number at text[i]; none when no digit stands there or it
// passes `limit`.
std::optional<int> ReadNumber(std::string_view text, std::size_t& i, int limit) {
  // Advances i past the digits it reads, so the caller continues right behind the number.
  const std::size_t from = i;
  long long n = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    n = n * 10 + (text[i++] - '0');
    // Checked after each digit, so n stays small and a long run of digits cannot overflow it.
    if (n > limit) return std::nullopt;
  }
  if (i == from) return std::nullopt;
  return int(n);
}

void SkipSpaces(std::string_view text, std::size_t& i) {
  while (i < text.size() && text[i] == ' ') ++i;
}

}  // namespace

// Never throws for a table, function or host object but returns "", unlike an item in
// CompositeFormat, which rejects them in FormatArgument first.
std::string FormatValue(const ScriptValue& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(std::int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const { return Shortest(d); }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(const ScriptValue::Object&) const { return {}; }
    std::string operator()(const std::shared_ptr<const ScriptValue::Opaque>&) const { return {}; }
  };
  return std::visit(Visitor{}, value.value());
}

std::string CompositeFormat(std::string_view format, std::span<const ScriptValue> args) {
  std::string out;
  out.reserve(format.size() + 16);
  std::size_t i = 0;
  // Going byte by byte is enough for UTF-8 text, since a brace byte never occurs inside a
  // multi-byte character.
  while (i < format.size()) {
    const char c = format[i];
    if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}', i += 2;
        continue;
      }
      Fail(format, i, "a \"}\" closes no item (write \"}}\" for a brace)");
    }
    if (c != '{') {
      out += c, ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{', i += 2;
      continue;
    }
    // Remembers the opening brace, so an error anywhere in the item is reported at its start.
    const std::size_t item = i++;
    const std::optional<int> index = ReadNumber(format, i, kIndexLimit);
    if (!index) Fail(format, item, "an item must start with an argument index, as in \"{0}\"");
    SkipSpaces(format, i);
    int width = 0;
    if (i < format.size() && format[i] == ',') {
      ++i;
      SkipSpaces(format, i);
      const bool left = i < format.size() && format[i] == '-';
      if (left) ++i;
      const std::optional<int> w = ReadNumber(format, i, kWidthLimit);
      if (!w) Fail(format, item, "an alignment must be a whole number up to 1000000, as in \"{0,5}\"");
      // The sign of width carries the side: positive pads before the text, negative after it, and
      // 0 means no alignment.
      width = left ? -*w : *w;
      SkipSpaces(format, i);
    }
    std::string_view specifier;
    if (i < format.size() && format[i] == ':') {
      const std::size_t from = ++i;
      while (i < format.size() && format[i] != '}' && format[i] != '{') ++i;
      // The specifier runs to the next brace of either kind, spaces included, and cannot contain
      // an escaped brace. If an opening brace stopped it, the check below rejects the item.
      specifier = format.substr(from, i - from);
    }
    if (i >= format.size() || format[i] != '}') Fail(format, item, "an item that is not closed by \"}\"");
    ++i;
    if (std::size_t(*index) >= args.size())
      Fail(format, item,
           "index " + std::to_string(*index) + " has no argument (" + std::to_string(args.size()) + " given)");
    const std::string text = FormatArgument(format, item, args[std::size_t(*index)], specifier, std::size_t(*index));
    const std::size_t length = engine::utf8::CodePointCount(text);
    // Compares before subtracting, because the unsigned difference would wrap for a text longer
    // than the width; such a text is kept whole. "{0,6:D3}" with 7 gives "007" and three spaces
    // before it.
    const std::size_t pad = std::size_t(std::abs(width)) > length ? std::size_t(std::abs(width)) - length : 0;
    if (width > 0) out.append(pad, ' ');
    out += text;
    if (width < 0) out.append(pad, ' ');
  }
  return out;
}

}  // namespace Framework
