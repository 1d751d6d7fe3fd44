/*
 * Tints text glyph by glyph, blending four corner colours by each vertex's place in its quad.
 * SetColors stores the colours and marks the vertices dirty, and ModifyMesh then multiplies the
 * tint into the mesh's colours.
 */
#include "widgets/ui_text_corners_gradient.h"

#include "widgets/gradient_tint.h"
#include "widgets/ui_gradient_utils.h"

OMBRIX_DEFINE_TYPE(UITextCornersGradient, "UITextCornersGradient") {
  t.Field("m_topLeftColor", &UITextCornersGradient::m_topLeftColor);
  t.Field("m_topRightColor", &UITextCornersGradient::m_topRightColor);
  t.Field("m_bottomRightColor", &UITextCornersGradient::m_bottomRightColor);
  t.Field("m_bottomLeftColor", &UITextCornersGradient::m_bottomLeftColor);
}

void UITextCornersGradient::SetColors(const engine::Color& topLeft, const engine::Color& topRight,
                                      const engine::Color& bottomRight, const engine::Color& bottomLeft) {
  m_topLeftColor = topLeft;
  m_topRightColor = topRight;
  m_bottomRightColor = bottomRight;
  m_bottomLeftColor = bottomLeft;
  SetGraphicVerticesDirty();
}

void UITextCornersGradient::ModifyMesh(engine::VertexHelper& vh) {
  if (!IsActiveAndEnabled()) return;
  const auto& corners = UIGradientUtils::VerticePositions();
  widgets::MultiplyColors(vh, [&](int i, engine::Vector2) {
    // The vertex's real position is ignored; only its index counts. Vertex 6 gives 6 % 4 = 2, the
    // bottom-right corner of the second glyph. Bilerp takes the bottom pair before the top pair,
    // unlike SetColors.
    return UIGradientUtils::Bilerp(m_bottomLeftColor, m_bottomRightColor, m_topLeftColor, m_topRightColor,
                                   corners[std::size_t(i % 4)]);
  });
}
