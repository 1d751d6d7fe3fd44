/*
 * Throws the out-of-range error for ComponentAt, keeping the string building out of that small
 * inline accessor.
 */
#include "engine/math/component_index.h"

#include <stdexcept>
#include <string>

namespace engine {

void ThrowComponentIndex(const char* type, int index, std::size_t count) {
  throw std::out_of_range(std::string(type) + " index " + std::to_string(index) + " is out of range 0.." +
                          std::to_string(count - 1));
}

}  // namespace engine
