/*
 * Holds a text component's string, font and layout settings. The setters store their value and do
 * nothing else, the mesh callback leaves the helper empty so no quads come from here, and the
 * lifecycle callbacks pass straight to MaskableGraphic.
 */
#include "engine/text.h"

#include "engine/texture2d.h"
#include "engine/vertex_helper.h"

namespace engine {

// Only the string is registered as a field; font, size and style are set through code.
OMBRIX_DEFINE_TYPE(Text, "Engine.Text") {
  t.Field("m_text", &Text::m_text);
}

Text::Text() = default;
Text::~Text() = default;

void Text::SetText(std::string value) { m_text = std::move(value); }
Ref<engine::Font> Text::Font() const { return m_font; }
// In class scope the name Font means the getter above, so the type has to be written engine::Font.
void Text::SetFont(const Ref<engine::Font>& font) { m_font = font; }
Ref<engine::Font> Text::ActiveFont() const { return m_font; }
void Text::SetFontSize(int size) { m_fontSize = size; }
void Text::SetFontStyle(engine::FontStyle style) { m_fontStyle = style; }
void Text::SetLineSpacing(float spacing) { m_lineSpacing = spacing; }
void Text::SetSupportRichText(bool on) { m_richText = on; }
void Text::SetAlignment(TextAnchor anchor) { m_alignment = anchor; }
void Text::SetAlignByGeometry(bool on) { m_alignByGeometry = on; }
void Text::SetHorizontalOverflow(HorizontalWrapMode mode) { m_horizontalOverflow = mode; }
void Text::SetVerticalOverflow(VerticalWrapMode mode) { m_verticalOverflow = mode; }
void Text::SetResizeTextForBestFit(bool on) { m_bestFit = on; }
void Text::SetResizeTextMinSize(int size) { m_minSize = size; }
void Text::SetResizeTextMaxSize(int size) { m_maxSize = size; }
float Text::PixelsPerUnit() const { return 1.0f; }
// Fills in the extents alone; the other settings keep the defaults of TextGenerationSettings.
TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
  TextGenerationSettings s;
  s.generationExtents = extents;
  return s;
}
float Text::PreferredWidth() { return 0.0f; }
float Text::PreferredHeight() { return 0.0f; }
Ref<Texture2D> Text::MainTexture() const { return MaterialTextureOrWhite(); }
void Text::OnPopulateMesh(VertexHelper& vh) { vh.Clear(); }
void Text::FontTextureChanged() {}
void Text::SetNativeSize() {}
void Text::OnEnable() { MaskableGraphic::OnEnable(); }
void Text::OnDisable() { MaskableGraphic::OnDisable(); }
void Text::OnDestroy() { MaskableGraphic::OnDestroy(); }
void Text::TextChanged() {}
void Text::Track() {}
void Text::Untrack() {}

}  // namespace engine
