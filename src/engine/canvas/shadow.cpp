/*
 * Adds one drop shadow to a graphic's mesh while the mesh is being built. ModifyMesh flattens the
 * helper's buffer into a triangle stream, ApplyShadowZeroAlloc doubles that list, and the result
 * replaces the buffer. The setters return early on an equal value, so the graphic's vertices are
 * marked dirty only by a real change.
 */
#include "engine/canvas/shadow.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/canvas/vertex_helper.h"

namespace engine {

OMBRIX_DEFINE_TYPE(Shadow, "Engine.Shadow") {
  t.Field("m_effectColor", &Shadow::m_effectColor);
  t.Field("m_effectDistance", &Shadow::m_effectDistance);
  t.Field("m_useGraphicAlpha", &Shadow::m_useGraphicAlpha);
}

void Shadow::SetEffectColor(const Color& c) {
  if (m_effectColor.Equals(c)) return;
  m_effectColor = c;
  SetGraphicVerticesDirty();
}

void Shadow::SetEffectDistance(const Vector2& d) {
  if (m_effectDistance.Equals(d)) return;
  m_effectDistance = d;
  SetGraphicVerticesDirty();
}

void Shadow::SetUseGraphicAlpha(bool use) {
  if (m_useGraphicAlpha == use) return;
  m_useGraphicAlpha = use;
  SetGraphicVerticesDirty();
}

void Shadow::ApplyShadowZeroAlloc(std::vector<UIVertex>& verts, Color32 color, int start, int end, float x,
                                  float y) const {
  const int count = static_cast<int>(verts.size());
  if (start < 0 || end < start || end > count)
    throw std::out_of_range("Shadow: the range [" + std::to_string(start) + ", " + std::to_string(end) +
                            ") is outside the " + std::to_string(count) + " vertices");
  // Grow geometrically so that many steps on one list (outlines) stay linear.
  const std::size_t needed = verts.size() + static_cast<std::size_t>(end - start);
  if (verts.capacity() < needed) verts.reserve(std::max(needed, verts.capacity() * 2));
  for (int i = start; i < end; ++i) {
    UIVertex v = verts[static_cast<std::size_t>(i)];
    // The untouched vertex goes to the end first; only then is the local v shifted, recoloured and
    // written back to its old slot, which is drawn earlier.
    verts.push_back(v);
    v.position.x += x;
    v.position.y += y;
    Color32 c = color;
    // Integer division rounds down: effect alpha 128 over vertex alpha 128 gives 16384 / 255 = 64.
    if (m_useGraphicAlpha) c.a = static_cast<std::uint8_t>(c.a * v.color.a / 255);
    v.color = c;
    verts[static_cast<std::size_t>(i)] = v;
  }
}

void Shadow::ApplyShadow(std::vector<UIVertex>& verts, Color32 color, int start, int end, float x, float y) const {
  ApplyShadowZeroAlloc(verts, color, start, end, x, y);
}

void Shadow::ModifyMesh(VertexHelper& vh) {
  if (!IsActiveAndEnabled()) return;
  std::vector<UIVertex> verts;
  vh.GetUIVertexStream(verts);
  ApplyShadowZeroAlloc(verts, Color32(m_effectColor), 0, static_cast<int>(verts.size()), m_effectDistance.x,
                       m_effectDistance.y);
  // AddUIVertexTriangleStream appends, so without this the original mesh would stay in the buffer
  // beside the shadowed one.
  vh.Clear();
  vh.AddUIVertexTriangleStream(verts);
}

}  // namespace engine
