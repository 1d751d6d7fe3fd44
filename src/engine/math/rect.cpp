/*
 * Formats a Rect as text; streaming goes through ToString. snprintf truncates at the buffer size,
 * so huge values lose their tail.
 */
#include "engine/math/rect.h"

#include <cstdio>
#include <ostream>

namespace engine {

std::string Rect::ToString() const {
  char buf[128];
  std::snprintf(buf, sizeof buf, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", x, y, width, height);
  return buf;
}

std::ostream& operator<<(std::ostream& os, const Rect& r) { return os << r.ToString(); }

}  // namespace engine
