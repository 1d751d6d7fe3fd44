#include "engine/math/vector4.h"

#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace engine {

float& Vector4::operator[](int index) {
  switch (index) {
    case 0:
      return x;
    case 1:
      return y;
    case 2:
      return z;
    case 3:
      return w;
  }
  throw std::out_of_range("Vector4 index " + std::to_string(index) + " is out of range 0..3");
}

float Vector4::operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

Vector4 Vector4::Normalized() const {
  const float m = Magnitude();
  return m > kEpsilon ? *this / m : Zero();
}

std::string Vector4::ToString() const {
  char buf[128];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f, %.2f)", x, y, z, w);
  return buf;
}

std::ostream& operator<<(std::ostream& os, const Vector4& v) { return os << v.ToString(); }

}  // namespace engine
