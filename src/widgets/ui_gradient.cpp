/*
 * Recolours a mesh by mapping each vertex into the rectangle's normalised, turned space and using
 * the resulting y as the weight between the two colours.
 */
#include "widgets/ui_gradient.h"

#include "engine/canvas/graphic.h"
#include "engine/layout/rect_transform.h"
#include "widgets/gradient_tint.h"
#include "widgets/ui_gradient_utils.h"

OMBRIX_DEFINE_TYPE(UIGradient, "UIGradient") {
  t.Field("m_color1", &UIGradient::m_color1);
  t.Field("m_color2", &UIGradient::m_color2);
  t.Field("m_angle", &UIGradient::m_angle);
  t.Field("m_ignoreRatio", &UIGradient::m_ignoreRatio);
}

void UIGradient::ModifyMesh(engine::VertexHelper& vh) {
  if (!IsActiveAndEnabled()) return;
  engine::Ref<engine::RectTransform> rt = GetComponent<engine::RectTransform>();
  if (!rt) return;
  const engine::Rect rect = rt->GetRect();
  // The aspect ratio and the matrix divide by these sides.
  if (rect.width == 0 || rect.height == 0) return;
  engine::Vector2 dir = UIGradientUtils::RotationDir(m_angle);
  if (!m_ignoreRatio) dir = UIGradientUtils::CompensateAspectRatio(rect, dir);
  const Matrix2x3 m = UIGradientUtils::LocalPositionMatrix(rect, dir);
  // At angle 0 a vertex on the bottom edge gives y = 0 and m_color2, one on the top edge y = 1 and
  // m_color1.
  widgets::MultiplyColors(
      vh, [&](int, engine::Vector2 position) { return engine::Color::Lerp(m_color2, m_color1, (m * position).y); });
}

void UIGradient::SetDirty() {
  if (engine::Ref<engine::Graphic> graphic = GraphicOf()) {
    graphic->SetLayoutDirty();
    graphic->SetVerticesDirty();
    graphic->SetMaterialDirty();
  }
}
