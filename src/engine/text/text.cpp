/*
 * Turns a string and its layout options into quads textured from a font atlas. Setters write
 * through Assign, so only a real change marks the mesh, and mostly the layout too, dirty.
 * OnPopulateMesh then collects the settings, has the generator lay the string out in canvas pixels
 * and scales the vertices back to rect units. A second generator answers the preferred-size
 * queries, so measuring does not overwrite the layout cached for the mesh. Enabled texts are
 * listed per engine, and a font's atlas rebuild is passed on to those drawing with that font.
 */
#include "engine/text/text.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_update_registry.h"
#include "engine/canvas/vertex_helper.h"
#include "engine/graphics/texture2d.h"
#include "engine/layout/rect_transform.h"
#include "engine/scene/engine.h"
#include "engine/text/font.h"

namespace engine {

namespace {

// The engine's enabled texts, told when their font's atlas is rebuilt.
struct TrackedTexts {
  // Plain pointers that own nothing: Track() adds a text and Untrack() must take it out before it
  // dies.
  std::vector<Text*> texts;
  // How deep the rebuilt notification is nested: laying texts out again may
  // rebuild the atlas once more.
  int rebuiltDepth = 0;
};

// The atlas of a font used without an engine has no texts to tell.
void OnFontTextureRebuilt(Font& font) {
  TrackedTexts* tracked = Engine::FindCurrentService<TrackedTexts>();
  if (!tracked) return;
  ++tracked->rebuiltDepth;
  // Lowers the depth however the function is left. A depth stuck above zero would make later
  // notifications count as nested, and these only mark texts dirty.
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{tracked->rebuiltDepth};
  // The outermost notification goes round again while laying texts out
  // rebuilt the atlas meanwhile, so that no text keeps coordinates of an
  // atlas that is already gone; nested ones only mark texts dirty.
  const std::vector<Text*>& live = tracked->texts;
  // Depth 1 gets up to three rounds, a nested call just one. The cap ends the loop even if every
  // round rebuilds the atlas again.
  for (int round = 0; round < (tracked->rebuiltDepth == 1 ? 3 : 1); ++round) {
    const std::uint64_t generation = font.AtlasGeneration();
    // Iterates over a copy, because an update may enable or disable texts and so change the live
    // list.
    const std::vector<Text*> texts = live;
    for (Text* text : texts) {
      // A text untracked by an earlier one's update is skipped.
      if (std::find(live.begin(), live.end(), text) == live.end()) continue;
      // ActiveFont() rather than the text's own font, so that texts falling back to the default
      // font are told as well.
      if (text->ActiveFont().Get() == &font) text->NotifyFontTextureRebuilt();
    }
    if (font.AtlasGeneration() == generation) break;
  }
}

// Stores the value and returns true only if it differs, which lets setters skip needless rebuilds.
// A NaN float never equals itself, so it counts as a change each time.
template <class T>
bool Assign(T& field, T value) {
  if (field == value) return false;
  field = std::move(value);
  return true;
}

}  // namespace

// Writes go through the public setters, so a value set by property dirties the text just as a call
// from code does.
OMBRIX_DEFINE_TYPE(Text, "Engine.Text") {
  t.Property(
      "m_font", [](const Text& x) { return x.m_font; }, [](Text& x, Ref<engine::Font> f) { x.SetFont(f); });
  t.Property(
      "m_text", [](const Text& x) { return x.m_text; }, [](Text& x, std::string v) { x.SetText(std::move(v)); });
  t.Property("m_fontSize", &Text::FontSize, &Text::SetFontSize);
  t.Property("m_fontStyle", &Text::FontStyle, &Text::SetFontStyle);
  t.Property("m_lineSpacing", &Text::LineSpacing, &Text::SetLineSpacing);
  t.Property("m_richText", &Text::SupportRichText, &Text::SetSupportRichText);
  t.Property("m_alignment", &Text::Alignment, &Text::SetAlignment);
  t.Property("m_alignByGeometry", &Text::AlignByGeometry, &Text::SetAlignByGeometry);
  t.Property("m_horizontalOverflow", &Text::HorizontalOverflow, &Text::SetHorizontalOverflow);
  t.Property("m_verticalOverflow", &Text::VerticalOverflow, &Text::SetVerticalOverflow);
  t.Property("m_bestFit", &Text::ResizeTextForBestFit, &Text::SetResizeTextForBestFit);
  t.Property("m_minSize", &Text::ResizeTextMinSize, &Text::SetResizeTextMinSize);
  t.Property("m_maxSize", &Text::ResizeTextMaxSize, &Text::SetResizeTextMaxSize);
}

Text::Text() = default;
Text::~Text() { Untrack(); }

// The generators need no Invalidate() here: they compare text and settings with those of their
// last run.
void Text::TextChanged() {
  SetVerticesDirty();
  SetLayoutDirty();
}

void Text::SetText(std::string value) {
  if (Assign(m_text, std::move(value))) TextChanged();
}

Ref<engine::Font> Text::Font() const { return m_font ? m_font : Ref<engine::Font>(); }

void Text::SetFont(const Ref<engine::Font>& font) {
  // Compares raw references: a destroyed font still held differs from an empty one, which
  // LateUpdate() relies on to let go of it.
  if (m_font.Raw() == font.Raw()) return;
  m_font = font;
  m_generator.Invalidate();
  m_layoutGenerator.Invalidate();
  SetAllDirty();
}

Ref<engine::Font> Text::ActiveFont() const { return m_font ? m_font : engine::Font::Default(); }

void Text::SetFontSize(int size) {
  if (Assign(m_fontSize, size)) TextChanged();
}
void Text::SetFontStyle(engine::FontStyle style) {
  if (Assign(m_fontStyle, style)) TextChanged();
}
void Text::SetLineSpacing(float spacing) {
  if (Assign(m_lineSpacing, spacing)) TextChanged();
}
void Text::SetSupportRichText(bool on) {
  if (Assign(m_richText, on)) TextChanged();
}
void Text::SetAlignment(TextAnchor anchor) {
  if (Assign(m_alignment, anchor)) TextChanged();
}
void Text::SetAlignByGeometry(bool on) {
  if (Assign(m_alignByGeometry, on)) SetVerticesDirty();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
  if (Assign(m_horizontalOverflow, mode)) TextChanged();
}
void Text::SetVerticalOverflow(VerticalWrapMode mode) {
  if (Assign(m_verticalOverflow, mode)) TextChanged();
}
void Text::SetResizeTextForBestFit(bool on) {
  if (Assign(m_bestFit, on)) TextChanged();
}
void Text::SetResizeTextMinSize(int size) {
  if (Assign(m_minSize, size)) TextChanged();
}
void Text::SetResizeTextMaxSize(int size) {
  if (Assign(m_maxSize, size)) TextChanged();
}

float Text::PixelsPerUnit() const {
  const Ref<engine::Canvas> canvas = Canvas();
  if (!canvas) return 1.0f;
  const float scale = canvas->ScaleFactor();
  // A zero, negative or NaN scale becomes 1, since callers divide by this result.
  return scale > 0.0f ? scale : 1.0f;
}

TextGenerationSettings Text::GetGenerationSettings(Vector2 extents) const {
  TextGenerationSettings s;
  s.font = ActiveFont();
  s.color = Color();
  s.fontSize = m_fontSize;
  s.lineSpacing = m_lineSpacing;
  s.richText = m_richText;
  s.scaleFactor = PixelsPerUnit();
  s.fontStyle = m_fontStyle;
  s.textAnchor = m_alignment;
  s.alignByGeometry = m_alignByGeometry;
  s.resizeTextForBestFit = m_bestFit;
  s.resizeTextMinSize = m_minSize;
  s.resizeTextMaxSize = m_maxSize;
  // The mesh needs only the vertices; the preferred-size queries switch bounds on in their own
  // copy of the settings.
  s.updateBounds = false;
  s.horizontalOverflow = m_horizontalOverflow;
  s.verticalOverflow = m_verticalOverflow;
  s.generationExtents = extents;
  const Ref<RectTransform> rt = GetRectTransform();
  // Vertices come out relative to the pivot: with x 0.5 and a width of 200 units, the left edge
  // lies at -100.
  s.pivot = rt ? rt->Pivot() : Vector2(0.5f, 0.5f);
  s.generateOutOfBounds = false;
  return s;
}

float Text::PreferredWidth() {
  // Zero extents do no harm, as the generator forces horizontal overflow for this query. The
  // result is in pixels: 90 at scale 1.5 gives 60 units.
  const TextGenerationSettings s = GetGenerationSettings(Vector2(0.0f, 0.0f));
  return m_layoutGenerator.GetPreferredWidth(m_text, s) / s.scaleFactor;
}

float Text::PreferredHeight() {
  const Ref<RectTransform> rt = GetRectTransform();
  // The width matters because lines may wrap at it; the height can be 0 since the query forces
  // vertical overflow.
  const TextGenerationSettings s = GetGenerationSettings(Vector2(rt ? rt->GetRect().width : 0.0f, 0.0f));
  return m_layoutGenerator.GetPreferredHeight(m_text, s) / s.scaleFactor;
}

Ref<Texture2D> Text::MainTexture() const {
  if (const Ref<engine::Font> font = ActiveFont(); font && font->IsUsable()) {
    if (Ref<Texture2D> atlas = font->MaterialTexture()) return atlas;
  }
  return MaterialTextureOrWhite();
}

void Text::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  const Ref<engine::Font> font = ActiveFont();
  if (!font) return;
  // Without the pause, an atlas rebuild caused by populating would call back into this text and
  // invalidate the generator in the middle of its layout.
  const RebuildCallbackPause pause(*this);

  const Ref<RectTransform> rt = GetRectTransform();
  const Vector2 extents = rt ? rt->GetRect().Size() : Vector2(0.0f, 0.0f);
  const TextGenerationSettings settings = GetGenerationSettings(extents);
  m_generator.PopulateWithErrors(m_text, settings, this);

  const std::vector<UIVertex>& verts = m_generator.Verts();
  const float unitsPerPixel = 1.0f / settings.scaleFactor;
  Vector2 offset(0.0f, 0.0f);
  if (!verts.empty()) {
    // The first vertex alone decides the shift, and all quads move by it, which keeps glyph
    // spacing intact. If 10.3 is adjusted to 10, everything moves by -0.3.
    const Vector2 first(verts[0].position.x * unitsPerPixel, verts[0].position.y * unitsPerPixel);
    offset = PixelAdjustPoint(first) - first;
  }
  std::array<UIVertex, 4> quad;
  // Written as i + 3 < size because size - 3 would wrap around for an empty, unsigned size.
  for (std::size_t i = 0; i + 3 < verts.size(); i += 4) {
    for (std::size_t c = 0; c < 4; ++c) {
      quad[c] = verts[i + c];
      quad[c].position.x = quad[c].position.x * unitsPerPixel + offset.x;
      quad[c].position.y = quad[c].position.y * unitsPerPixel + offset.y;
      quad[c].position.z *= unitsPerPixel;
    }
    vh.AddUIVertexQuad(quad);
  }
}

void Text::NotifyFontTextureRebuilt() {
  if (!m_disableFontTextureRebuiltCallback) FontTextureChanged();
}

void Text::FontTextureChanged() {
  if (!IsAlive()) return;
  m_generator.Invalidate();
  m_layoutGenerator.Invalidate();
  if (!IsActiveAndEnabled()) return;
  const TrackedTexts* tracked = Engine::FindCurrentService<TrackedTexts>();
  // Marking dirty may come too late for this frame once the canvas update is rebuilding, so the
  // mesh is remade at once. In a nested notification (depth 2 or more) it is only marked, which
  // keeps rebuilds from recursing through UpdateGeometry().
  if ((!tracked || tracked->rebuiltDepth <= 1) &&
      (CanvasUpdateRegistry::IsRebuildingGraphics() || CanvasUpdateRegistry::IsRebuildingLayout())) {
    UpdateGeometry();
  } else {
    SetVerticesDirty();
  }
}

void Text::OnEnable() {
  MaskableGraphic::OnEnable();
  // While disabled the text is in no list and hears of no atlas rebuild, so the old layout is not
  // reused.
  m_generator.Invalidate();
  Track();
}

void Text::OnDisable() {
  Untrack();
  MaskableGraphic::OnDisable();
}

void Text::OnDestroy() {
  Untrack();
  MaskableGraphic::OnDestroy();
}

void Text::LateUpdate() {
  MaskableGraphic::LateUpdate();
  // Its quads point into the destroyed font's atlas: draw with the default.
  if (m_font.Raw() && !m_font.IsAlive()) SetFont({});
}

void Text::Track() {
  // The font event is the process's and is listened to once; it tells the
  // running engine's texts.
  static const bool g_listening = [] {
    engine::Font::TextureRebuilt().AddListener(&OnFontTextureRebuilt);
    return true;
  }();
  (void)g_listening;
  if (m_tracked) return;
  Engine::CurrentService<TrackedTexts>().texts.push_back(this);
  m_tracked = true;
}

// A text of an engine that is gone is in no list.
void Text::Untrack() {
  // Disabling, destroying and the destructor all come here; the flag makes repeated calls do
  // nothing.
  if (!m_tracked) return;
  m_tracked = false;
  if (TrackedTexts* tracked = Engine::FindCurrentService<TrackedTexts>()) std::erase(tracked->texts, this);
}

}  // namespace engine
