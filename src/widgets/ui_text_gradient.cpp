/*
 * Tints each glyph quad with a two-colour gradient at an angle, using the vertex index rather than
 * its position in the text.
 */
#include "widgets/ui_text_gradient.h"

#include "widgets/gradient_tint.h"
#include "widgets/ui_gradient_utils.h"

OMBRIX_DEFINE_TYPE(UITextGradient, "UITextGradient") {
  t.Field("m_color1", &UITextGradient::m_color1);
  t.Field("m_color2", &UITextGradient::m_color2);
  t.Field("m_angle", &UITextGradient::m_angle);
}

void UITextGradient::SetColors(const engine::Color& color1, const engine::Color& color2) {
  m_color1 = color1;
  m_color2 = color2;
  SetGraphicVerticesDirty();
}

void UITextGradient::ModifyMesh(engine::VertexHelper& vh) {
  if (!IsActiveAndEnabled()) return;
  // Built on a unit rectangle, so one matrix serves every glyph whatever its size.
  const Matrix2x3 m =
      UIGradientUtils::LocalPositionMatrix(engine::Rect(0, 0, 1, 1), UIGradientUtils::RotationDir(m_angle));
  const auto& corners = UIGradientUtils::VerticePositions();
  widgets::MultiplyColors(vh, [&](int i, engine::Vector2) {
    // A y of 0 gives m_color2 and 1 gives m_color1; 0.25 is a quarter of the way from m_color2.
    return engine::Color::Lerp(m_color2, m_color1, (m * corners[std::size_t(i % 4)]).y);
  });
}
