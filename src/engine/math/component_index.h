// Component access by index for the small value types (vectors and the
// quaternion): each lists its components in order, and an index outside
// them throws std::out_of_range naming the type and the valid range. Inline,
// since transforms reach components by index per point.
#pragma once

#include <array>
#include <cstddef>

namespace engine {

// "<type> index <index> is out of range 0..<count - 1>".
[[noreturn]] void ThrowComponentIndex(const char* type, int index, std::size_t count);

template <class T, std::size_t N>
constexpr float& ComponentAt(T& value, int index, const std::array<float T::*, N>& components, const char* type) {
  if (index < 0 || index >= static_cast<int>(N)) ThrowComponentIndex(type, index, N);
  return value.*components[static_cast<std::size_t>(index)];
}

}  // namespace engine
