/*
 * Converts loosely typed values to the integer, double or enum number a field wants, and words the
 * error when one does not fit. The converters throw ValueError, which keeps the expected type
 * apart from the full message; FieldErrorText puts the field and class names in front of that
 * message.
 */
#include "engine/scene/field.h"

namespace engine {

// The base is initialised before the member, so the message is built while expected still has its
// text.
ValueError::ValueError(std::string expected, const Value& got)
    : std::invalid_argument("expected " + expected + ", got " + got.Describe()), m_expected(std::move(expected)) {}

ValueError::ValueError(std::string expected, std::string detail)
    : std::invalid_argument("expected " + expected + ", " + detail), m_expected(std::move(expected)) {}

bool EnumInfo::Lookup(std::string_view member, std::int64_t& out) const {
  for (const auto& [memberName, value] : members) {
    if (memberName == member) {
      out = value;
      return true;
    }
  }
  return false;
}

std::int64_t IntFromValue(const Value& v, const std::string& expected) {
  if (const std::int64_t* i = v.AsInt()) return *i;
  // Here 3.0 becomes 3, while 3.5, NaN and infinity end in the error. The bounds lie just inside
  // the 64-bit range, beyond which the cast would be undefined.
  if (const double* d = v.AsDouble()) {
    // Template files may write whole numbers as 3.0.
    if (std::isfinite(*d) && std::trunc(*d) == *d && *d >= -9.2e18 && *d <= 9.2e18)
      return static_cast<std::int64_t>(*d);
  }
  throw ValueError(expected, v);
}

double DoubleFromValue(const Value& v, const std::string& expected) {
  if (const double* d = v.AsDouble()) return *d;
  // Integers beyond 2^53 may be rounded here.
  if (const std::int64_t* i = v.AsInt()) return static_cast<double>(*i);
  throw ValueError(expected, v);
}

std::int64_t EnumFromValue(const Value& v, const EnumInfo* info, const std::string& expected) {
  if (const std::string* name = v.AsString()) {
    std::int64_t out = 0;
    // Without an EnumInfo no string is accepted.
    if (info && info->Lookup(*name, out)) return out;
    throw ValueError(expected, "got " + v.Describe() + (info ? ", which is no member of " + info->name : ""));
  }
  // Numbers are not compared with the members, so one that no member has passes through.
  return IntFromValue(v, expected);
}

std::string FieldErrorText(std::string_view className, std::string_view field, const ValueError& e) {
  std::string text = "Field '";
  text += field;
  text += "' of ";
  text += className;
  text += ": ";
  text += e.what();
  return text;
}

}  // namespace engine
