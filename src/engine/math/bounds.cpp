/*
 * Streams a box's centre and half sizes, adding no newline.
 */
#include "engine/math/bounds.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& os, const Bounds& b) {
  return os << "Center: " << b.center << ", Extents: " << b.extents;
}

}  // namespace engine
