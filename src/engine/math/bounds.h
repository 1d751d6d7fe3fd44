// An axis-aligned box: centre and extents (half the size on each axis).
#pragma once

#include <iosfwd>

#include "engine/math/vector3.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  // From the centre and the full size.
  constexpr Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}

  constexpr Vector3 Size() const { return extents * 2.0f; }
  constexpr void SetSize(const Vector3& size) { extents = size * 0.5f; }
  constexpr Vector3 Min() const { return center - extents; }
  constexpr Vector3 Max() const { return center + extents; }
  // Sets the box spanned by the two corners (min <= max expected).
  constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
  }
  // Inclusive on every face.
  constexpr bool Contains(const Vector3& p) const {
    const Vector3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  // Grows the box to include the point, or the other box.
  constexpr void Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(Min(), p), Vector3::Max(Max(), p)); }
  constexpr void Encapsulate(const Bounds& b) { SetMinMax(Vector3::Min(Min(), b.Min()), Vector3::Max(Max(), b.Max())); }
  // Grows the size by `amount` on every axis.
  constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
  // Whether the boxes share a point (touching faces count).
  constexpr bool Intersects(const Bounds& b) const {
    const Vector3 a0 = Min(), a1 = Max(), b0 = b.Min(), b1 = b.Max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
  }

  // Tolerant, as the vectors compare.
  friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
  }
};

std::ostream& operator<<(std::ostream& os, const Bounds& b);

}  // namespace engine
