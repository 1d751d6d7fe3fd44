/*
 * Builds planes with a unit normal and intersects them with rays.
 */
#include "engine/math/plane.h"

#include <cmath>

namespace engine {

// Dot reads the member normal, already normalized because it is declared before distance; the raw
// n would scale the distance.
Plane::Plane(const Vector3& n, const Vector3& point) : normal(n.Normalized()), distance(-Vector3::Dot(normal, point)) {}

Plane Plane::FromPoints(const Vector3& a, const Vector3& b, const Vector3& c) {
  return Plane(Vector3::Cross(b - a, c - a), a);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  const float along = Vector3::Dot(ray.direction, normal);
  const float height = -Vector3::Dot(ray.origin, normal) - distance;
  if (std::fabs(along) < kEpsilon) {
    enter = 0.0f;
    return false;
  }
  // From y = 5 straight down onto the plane y = 2: -3 / -1 = 3.
  enter = height / along;
  return enter >= 0.0f;
}

}  // namespace engine
