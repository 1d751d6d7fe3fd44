// A half-line in 3D: an origin and a unit direction.
#pragma once

#include <iosfwd>

#include "engine/math/vector3.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::Forward();

  constexpr Ray() = default;
  // The direction is normalized (a zero direction stays zero).
  Ray(const Vector3& origin, const Vector3& direction) : origin(origin), direction(direction.Normalized()) {}

  // The point `distance` units along the ray.
  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

std::ostream& operator<<(std::ostream& os, const Ray& r);

}  // namespace engine
