// VertexEffects.BoxOutline: shadow copies of the text on a grid around it,
// (2 hx + 1) x (2 hy + 1) - 1 of them (8 with the defaults), spread over the
// effect distance; the text itself is drawn last, above them. The half
// sample counts are kept within 1 .. maxHalfSampleCount.
#pragma once

#include "widgets/modified_shadow.h"

namespace VertexEffects {

class BoxOutline : public ModifiedShadow {
  OMBRIX_COMPONENT(BoxOutline, ModifiedShadow)
  BoxOutline() = default;

  static constexpr int maxHalfSampleCount = 20;

  int halfSampleCountX() const noexcept { return m_halfSampleCountX; }
  void SetHalfSampleCountX(int count);
  int halfSampleCountY() const noexcept { return m_halfSampleCountY; }
  void SetHalfSampleCountY(int count);

  void ModifyVertices(std::vector<engine::UIVertex>& verts) override;

 private:
  int m_halfSampleCountX = 1;
  int m_halfSampleCountY = 1;
};

}  // namespace VertexEffects
