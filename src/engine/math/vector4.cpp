/*
 * Formats a Vector4 as text in a fixed stack buffer, truncating overlong output; the stream
 * operator prints the same string.
 */
#include "engine/math/vector4.h"

#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace engine {

std::string Vector4::ToString() const {
  char buf[128];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f, %.2f)", x, y, z, w);
  return buf;
}

std::ostream& operator<<(std::ostream& os, const Vector4& v) { return os << v.ToString(); }

}  // namespace engine
