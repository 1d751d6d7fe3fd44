/*
 * Recolours a graphic's mesh while it is built: each vertex position is mapped through a matrix
 * made from the rectangle, and the four corner colours are interpolated at the mapped point.
 */
#include "widgets/ui_corners_gradient.h"

#include "engine/layout/rect_transform.h"
#include "widgets/gradient_tint.h"
#include "widgets/ui_gradient_utils.h"

OMBRIX_DEFINE_TYPE(UICornersGradient, "UICornersGradient") {
  t.Field("m_topLeftColor", &UICornersGradient::m_topLeftColor);
  t.Field("m_topRightColor", &UICornersGradient::m_topRightColor);
  t.Field("m_bottomRightColor", &UICornersGradient::m_bottomRightColor);
  t.Field("m_bottomLeftColor", &UICornersGradient::m_bottomLeftColor);
}

void UICornersGradient::SetColors(const engine::Color& topLeft, const engine::Color& topRight,
                                  const engine::Color& bottomRight, const engine::Color& bottomLeft) {
  m_topLeftColor = topLeft;
  m_topRightColor = topRight;
  m_bottomRightColor = bottomRight;
  m_bottomLeftColor = bottomLeft;
  // Colours are read only in ModifyMesh, so new ones need a mesh rebuild to show.
  SetGraphicVerticesDirty();
}

void UICornersGradient::ModifyMesh(engine::VertexHelper& vh) {
  if (!IsActiveAndEnabled()) return;
  engine::Ref<engine::RectTransform> rt = GetComponent<engine::RectTransform>();
  if (!rt) return;
  const engine::Rect rect = rt->GetRect();
  if (rect.width == 0 || rect.height == 0) return;
  const Matrix2x3 m = UIGradientUtils::LocalPositionMatrix(rect, {1, 0});
  widgets::MultiplyColors(vh, [&](int, engine::Vector2 position) {
    // The corners go in bottom row first, left before right, unlike the clockwise order of
    // SetColors; swapping two arguments would flip or twist the gradient.
    return UIGradientUtils::Bilerp(m_bottomLeftColor, m_bottomRightColor, m_topLeftColor, m_topRightColor,
                                   m * position);
  });
}
