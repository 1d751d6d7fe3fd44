// A component that replaces the material a graphic renders with. The graphic
// passes its material through every enabled component of its scene object
// that implements this, in component order (Graphic::MaterialForRendering).
#pragma once

#include "engine/base/ref_counted.h"

namespace engine {

class Material;

class IMaterialModifier {
 public:
  virtual ~IMaterialModifier() = default;
  // The material to use instead of baseMaterial (may be baseMaterial itself).
  virtual Ref<Material> GetModifiedMaterial(const Ref<Material>& baseMaterial) = 0;
};

}  // namespace engine
