// A graphic that masks above it may clip: a RectMask2D or Mask on an
// ancestor gives it a clip rectangle in its canvas renderer (the canvas
// update computes the clips, see rect_mask_2d.h and mask.h). A graphic that is
// not maskable is never clipped.
#pragma once

#include "engine/canvas/graphic.h"

namespace engine {

class MaskableGraphic : public Graphic {
  OMBRIX_COMPONENT(MaskableGraphic, Graphic)
  MaskableGraphic() = default;

  bool Maskable() const noexcept { return m_maskable; }
  // Turning it off drops the current clip at once.
  void SetMaskable(bool maskable);

 private:
  bool m_maskable = true;
};

}  // namespace engine
