// One vertex of a UI mesh as graphics build it: position in the graphic's
// local space, normal, tangent, colour and four texture coordinate sets.
#pragma once

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

struct UIVertex {
  Vector3 position;
  Vector3 normal{0.0f, 0.0f, -1.0f};
  Vector4 tangent{1.0f, 0.0f, 0.0f, -1.0f};
  Color32 color{255, 255, 255, 255};
  Vector4 uv0;
  Vector4 uv1;
  Vector4 uv2;
  Vector4 uv3;

  // A vertex with every attribute at its default: at the origin, white.
  static const UIVertex simpleVert;

  // Exact comparison of every attribute.
  bool Equals(const UIVertex& o) const {
    return position.Equals(o.position) && normal.Equals(o.normal) && tangent.Equals(o.tangent) && color == o.color &&
           uv0.Equals(o.uv0) && uv1.Equals(o.uv1) && uv2.Equals(o.uv2) && uv3.Equals(o.uv3);
  }
};

inline const UIVertex UIVertex::simpleVert{};

}  // namespace engine
