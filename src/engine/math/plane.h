// An infinite plane: a unit normal and the signed distance from the origin,
// so that a point p lies on it when Dot(normal, p) + distance == 0. The
// normal side is the positive side.
#pragma once

#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace engine {

struct Plane {
  Vector3 normal = Vector3::Up();
  float distance = 0.0f;

  constexpr Plane() = default;
  // The normal is normalized.
  Plane(const Vector3& normal, float distance) : normal(normal.Normalized()), distance(distance) {}
  // The plane with this normal through `point`.
  Plane(const Vector3& normal, const Vector3& point);
  // The plane through three points, normal by the left-hand rule (a, b, c
  // clockwise seen from the normal side).
  static Plane FromPoints(const Vector3& a, const Vector3& b, const Vector3& c);

  // Signed distance: positive on the normal side.
  float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
  bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
  Vector3 ClosestPointOnPlane(const Vector3& point) const { return point - normal * GetDistanceToPoint(point); }

  // Where the ray meets the plane: true with `enter` = the distance along
  // the ray when it hits in front of its origin (or at it). A ray parallel
  // to the plane gives false with enter 0; a plane behind the ray gives
  // false with the (negative) distance in `enter`, so callers that want
  // the whole line can still use it.
  bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
