/*
 * Surrounds text with displaced, recoloured copies on a rectangular grid: the setters mark the
 * vertices dirty, and ModifyVertices reserves the room first, then makes one shadow pass per grid
 * cell except the centre.
 */
#include "widgets/box_outline.h"

#include <algorithm>

namespace VertexEffects {

OMBRIX_DEFINE_TYPE(BoxOutline, "VertexEffects.BoxOutline") {
  t.Field("m_halfSampleCountX", &BoxOutline::m_halfSampleCountX);
  t.Field("m_halfSampleCountY", &BoxOutline::m_halfSampleCountY);
}

void BoxOutline::SetHalfSampleCountX(int count) {
  m_halfSampleCountX = std::clamp(count, 1, maxHalfSampleCount);
  SetGraphicVerticesDirty();
}

void BoxOutline::SetHalfSampleCountY(int count) {
  m_halfSampleCountY = std::clamp(count, 1, maxHalfSampleCount);
  SetGraphicVerticesDirty();
}

void BoxOutline::ModifyVertices(std::vector<engine::UIVertex>& verts) {
  if (!IsActiveAndEnabled()) return;
  // Authored values reach the fields without the setters' clamp.
  const int hx = std::clamp(m_halfSampleCountX, 1, maxHalfSampleCount);
  const int hy = std::clamp(m_halfSampleCountY, 1, maxHalfSampleCount);
  // With hx = 2 and hy = 1 this is 5 x 3 = 15 cells: 14 copies plus the text itself.
  const std::size_t cells = std::size_t(2 * hx + 1) * std::size_t(2 * hy + 1);
  if (!FitsCopies(verts.size(), cells - 1)) return;
  verts.reserve(verts.size() * cells);
  // Taken before the loop: each pass handles a window of this many vertices, starting where the
  // last one ended.
  const int n = static_cast<int>(verts.size());
  const engine::Color32 colour(EffectColor());
  const float dx = EffectDistance().x / float(hx), dy = EffectDistance().y / float(hy);
  int k = 0;
  for (int x = -hx; x <= hx; ++x)
    for (int y = -hy; y <= hy; ++y) {
      if (x == 0 && y == 0) continue;
      ApplyShadowZeroAlloc(verts, colour, k, k + n, dx * float(x), dy * float(y));
      k += n;
    }
}

}  // namespace VertexEffects
