// A text graphic: a string laid out by a TextGenerator in the rect and drawn
// from its font's atlas.
//
// Without a font of its own the text uses Font::Default(). The layout runs in
// canvas pixels: the rect's size and the font size are multiplied by
// PixelsPerUnit() (the canvas scale factor, 1 without a canvas) and the
// resulting vertices divided by it again; when the canvas is pixel perfect
// the quads move so that the first vertex sits on the pixel grid.
//
// When a font's atlas is rebuilt (Font::TextureRebuilt) every enabled text
// using that font calls FontTextureChanged(), which lays it out again, unless
// m_disableFontTextureRebuiltCallback is set (a subclass sets it while it
// populates, since populating may itself rebuild the atlas).
//
// A font destroyed while the text shows it counts as no font: before the
// frame's canvas update the text lets go of it and is drawn again with
// Font::Default() (a subclass overriding LateUpdate calls Text::LateUpdate).
#pragma once

#include <string>
#include <utility>

#include "engine/canvas/maskable_graphic.h"
#include "engine/layout/layout_element.h"
#include "engine/text/text_generation_settings.h"
#include "engine/text/text_generator.h"

namespace engine {

class Text : public MaskableGraphic, public ILayoutElement {
  OMBRIX_COMPONENT(Text, MaskableGraphic)
  Text();
  ~Text() override;

  const std::string& text() const noexcept { return m_text; }
  void SetText(std::string value);

  // The font set on the text (may be empty); ActiveFont() is the one used.
  Ref<engine::Font> Font() const;
  void SetFont(const Ref<engine::Font>& font);
  Ref<engine::Font> ActiveFont() const;

  int FontSize() const noexcept { return m_fontSize; }
  void SetFontSize(int size);
  engine::FontStyle FontStyle() const noexcept { return m_fontStyle; }
  void SetFontStyle(engine::FontStyle style);
  float LineSpacing() const noexcept { return m_lineSpacing; }
  void SetLineSpacing(float spacing);
  bool SupportRichText() const noexcept { return m_richText; }
  void SetSupportRichText(bool on);
  TextAnchor Alignment() const noexcept { return m_alignment; }
  void SetAlignment(TextAnchor anchor);
  bool AlignByGeometry() const noexcept { return m_alignByGeometry; }
  void SetAlignByGeometry(bool on);
  HorizontalWrapMode HorizontalOverflow() const noexcept { return m_horizontalOverflow; }
  void SetHorizontalOverflow(HorizontalWrapMode mode);
  VerticalWrapMode VerticalOverflow() const noexcept { return m_verticalOverflow; }
  void SetVerticalOverflow(VerticalWrapMode mode);
  bool ResizeTextForBestFit() const noexcept { return m_bestFit; }
  void SetResizeTextForBestFit(bool on);
  int ResizeTextMinSize() const noexcept { return m_minSize; }
  void SetResizeTextMinSize(int size);
  int ResizeTextMaxSize() const noexcept { return m_maxSize; }
  void SetResizeTextMaxSize(int size);

  // Canvas pixels per rect unit: the canvas's scale factor, 1 without one.
  float PixelsPerUnit() const;
  // Settings for a layout in a rect of `extents` (rect units) at
  // PixelsPerUnit().
  TextGenerationSettings GetGenerationSettings(Vector2 extents) const;

  // The generator of the drawn mesh, and a second one for layout queries.
  TextGenerator& CachedTextGenerator() noexcept { return m_generator; }
  TextGenerator& CachedTextGeneratorForLayout() noexcept { return m_layoutGenerator; }

  // Layout: the size the text wants in rect units (unwrapped for the width;
  // wrapped at the rect's width for the height); no minimum, no flexible
  // size, priority 0.
  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float MinWidth() override { return 0.0f; }
  float PreferredWidth() override;
  float FlexibleWidth() override { return -1.0f; }
  float MinHeight() override { return 0.0f; }
  float PreferredHeight() override;
  float FlexibleHeight() override { return -1.0f; }
  int LayoutPriority() override { return 0; }

  // The font's atlas (the material's texture when there is no usable font).
  Ref<Texture2D> MainTexture() const override;
  void OnPopulateMesh(VertexHelper& vh) override;
  // Lays the text out again after its font's atlas was rebuilt: at once
  // while the canvas update is rebuilding graphics (this frame's mesh must
  // not keep stale atlas coordinates), else by marking it dirty.
  virtual void FontTextureChanged();
  // Called for the notification: FontTextureChanged() unless suppressed.
  void NotifyFontTextureRebuilt();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;

  // While set, a rebuilt font atlas does not call FontTextureChanged().
  bool m_disableFontTextureRebuiltCallback = false;
  // Sets it for as long as it lives and puts back what it was: populating
  // requests the text's glyphs, which may rebuild the atlas, and the
  // generator takes care of its own glyphs.
  class RebuildCallbackPause {
   public:
    explicit RebuildCallbackPause(Text& text)
        : m_flag(text.m_disableFontTextureRebuiltCallback), m_was(std::exchange(m_flag, true)) {}
    ~RebuildCallbackPause() { m_flag = m_was; }
    RebuildCallbackPause(const RebuildCallbackPause&) = delete;
    RebuildCallbackPause& operator=(const RebuildCallbackPause&) = delete;

   private:
    bool& m_flag;
    bool m_was;
  };

  TextGenerator m_generator;
  TextGenerator m_layoutGenerator;

  Ref<engine::Font> m_font;
  std::string m_text;
  int m_fontSize = 14;
  engine::FontStyle m_fontStyle{};
  float m_lineSpacing = 1.0f;
  bool m_richText = true;
  TextAnchor m_alignment = TextAnchor::UpperLeft;
  bool m_alignByGeometry = false;
  HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Truncate;
  bool m_bestFit = false;
  int m_minSize = 10;
  int m_maxSize = 40;

 private:
  // The layout and the mesh of the text changed.
  void TextChanged();
  // Enabled texts are listed for the font-texture-rebuilt notification.
  void Track();
  void Untrack();
  bool m_tracked = false;
};

}  // namespace engine
