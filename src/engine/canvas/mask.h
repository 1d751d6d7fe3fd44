// A mask shaped by the graphic on its object. The engine draws no stencil:
// a Mask is approximated by its rectangle and clips the maskable graphics
// below it exactly as a RectMask2D does (see rect_mask_2d.h), so a sprite
// with transparent or rounded parts masks as its full rect. The masking
// graphic itself is not clipped by its own Mask; it is drawn unless
// m_showMaskGraphic is false. A Mask on an object without a graphic does
// nothing.
#pragma once

#include "engine/scene/behaviour.h"

namespace engine {

class Graphic;

class Mask : public Behaviour {
  OMBRIX_COMPONENT(Mask, Behaviour)
  Mask() = default;

  bool ShowMaskGraphic() const noexcept { return m_showMaskGraphic; }
  // A change counts as a change of the scene's shape: clips depend on it.
  void SetShowMaskGraphic(bool show);
  // The graphic on this object (empty when none).
  Ref<Graphic> GetGraphic() const;
  // Enabled and active with a graphic.
  bool MaskEnabled() const;

 private:
  bool m_showMaskGraphic = true;
};

}  // namespace engine
