/*
 * Holds the settings of an image and tells the graphic what to redo when one changes. Each setter
 * returns early on an equal value, so repeated writes cost no rebuild. A new sprite or override
 * sprite marks everything dirty, while the other settings mark only the vertices. Mesh and
 * material work goes to the base classes.
 */
#include "engine/image.h"

#include "engine/canvas.h"
#include "engine/log.h"
#include "engine/material.h"
#include "engine/rect_transform.h"
#include "engine/sprite.h"
#include "engine/texture2d.h"
#include "engine/vertex_helper.h"

namespace engine {

// The argument's value is unused; its type alone picks the overload.
const EnumInfo& EnumInfoOf(ImageType) {
  static const EnumInfo g_info{"Engine.Image.Type", {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}}};
  return g_info;
}

const EnumInfo& EnumInfoOf(ImageFillMethod) {
  static const EnumInfo g_info{
      "Engine.Image.FillMethod",
      {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}}};
  return g_info;
}

OMBRIX_DEFINE_TYPE(Image, "Engine.Image") {
  // Writes go through SetSprite, so a sprite set by property also marks the graphic dirty.
  t.Property(
      "m_sprite", [](const Image& i) { return i.m_sprite; },
      [](Image& i, Ref<engine::Sprite> s) { i.SetSprite(s); });
  t.Property("m_type", &Image::GetType, &Image::SetType);
  t.Property("m_preserveAspect", &Image::PreserveAspect, &Image::SetPreserveAspect);
  t.Property("m_fillCenter", &Image::FillCenter, &Image::SetFillCenter);
  t.Property("m_fillMethod", &Image::FillMethod, &Image::SetFillMethod);
  t.Property("m_fillAmount", &Image::FillAmount, &Image::SetFillAmount);
  t.Property("m_fillOrigin", &Image::FillOrigin, &Image::SetFillOrigin);
  t.Property("m_fillClockwise", &Image::FillClockwise, &Image::SetFillClockwise);
  t.Property("m_pixelsPerUnitMultiplier", &Image::PixelsPerUnitMultiplier, &Image::SetPixelsPerUnitMultiplier);
}

Image::Image() = default;
Image::~Image() = default;

// A reference that tests false is returned as an empty one.
Ref<engine::Sprite> Image::Sprite() const { return m_sprite ? m_sprite : Ref<engine::Sprite>(); }
void Image::SetSprite(const Ref<engine::Sprite>& sprite) {
  if (m_sprite == sprite) return;
  m_sprite = sprite;
  SetAllDirty();
}
Ref<engine::Sprite> Image::OverrideSprite() const {
  return m_overrideSprite ? m_overrideSprite : Ref<engine::Sprite>();
}
void Image::SetOverrideSprite(const Ref<engine::Sprite>& sprite) {
  if (m_overrideSprite == sprite) return;
  m_overrideSprite = sprite;
  SetAllDirty();
}
// The override wins while it is set; clearing it brings back the sprite from SetSprite, which it
// never replaced.
Ref<engine::Sprite> Image::ActiveSprite() const { return m_overrideSprite ? m_overrideSprite : Sprite(); }

void Image::SetType(ImageType type) {
  if (m_type == type) return;
  m_type = type;
  SetVerticesDirty();
}
void Image::SetPreserveAspect(bool preserve) {
  if (m_preserveAspect == preserve) return;
  m_preserveAspect = preserve;
  SetVerticesDirty();
}
void Image::SetFillCenter(bool fill) {
  if (m_fillCenter == fill) return;
  m_fillCenter = fill;
  SetVerticesDirty();
}
void Image::SetFillMethod(ImageFillMethod method) {
  if (m_fillMethod == method) return;
  m_fillMethod = method;
  // An origin belongs to its method, so changing the method resets it. Code setting both must set
  // the method first, or its origin is lost.
  m_fillOrigin = 0;
  SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
  // Clamped before comparing, so 1.5 on an image already at 1 counts as no change.
  amount = Clamp01(amount);
  if (m_fillAmount == amount) return;
  m_fillAmount = amount;
  SetVerticesDirty();
}
void Image::SetFillOrigin(int origin) {
  if (m_fillOrigin == origin) return;
  m_fillOrigin = origin;
  SetVerticesDirty();
}
void Image::SetFillClockwise(bool clockwise) {
  if (m_fillClockwise == clockwise) return;
  m_fillClockwise = clockwise;
  SetVerticesDirty();
}
void Image::SetPixelsPerUnitMultiplier(float multiplier) {
  // Keeps the multiplier at 0.01 or more: 0 and -2 both become 0.01, so it can be divided by.
  multiplier = multiplier < 0.01f ? 0.01f : multiplier;
  if (m_pixelsPerUnitMultiplier == multiplier) return;
  m_pixelsPerUnitMultiplier = multiplier;
  SetVerticesDirty();
}

float Image::PixelsPerUnit() const { return 1.0f; }
bool Image::HasBorder() const { return false; }
Ref<Texture2D> Image::MainTexture() const { return Texture2D::WhiteTexture(); }
void Image::SetNativeSize() {}
void Image::OnPopulateMesh(VertexHelper& vh) { Graphic::OnPopulateMesh(vh); }
void Image::UpdateMaterial() { MaskableGraphic::UpdateMaterial(); }

}  // namespace engine
