/*
 * Draws one textured quad over the graphic's rect. The setters ignore equal values and otherwise
 * mark what depends on the field dirty; OnPopulateMesh later reads the new state.
 */
#include "engine/canvas/raw_image.h"

#include "engine/canvas/vertex_helper.h"
#include "engine/graphics/texture2d.h"

namespace engine {

OMBRIX_DEFINE_TYPE(RawImage, "Engine.RawImage") {
  t.Property(
      "m_texture", [](const RawImage& r) { return r.m_texture; },
      [](RawImage& r, Ref<Texture2D> texture) { r.SetTexture(texture); });
  t.Property("m_uvRect", &RawImage::UvRect, &RawImage::SetUvRect);
}

RawImage::RawImage() = default;
RawImage::~RawImage() = default;

Ref<Texture2D> RawImage::Texture() const { return m_texture ? m_texture : Ref<Texture2D>(); }

void RawImage::SetTexture(const Ref<Texture2D>& texture) {
  if (m_texture == texture) return;
  m_texture = texture;
  SetVerticesDirty();
  SetMaterialDirty();
}

void RawImage::SetUvRect(const Rect& uvRect) {
  if (m_uvRect == uvRect) return;
  m_uvRect = uvRect;
  // The UV rectangle is used in the vertices alone, so the material stays as it is.
  SetVerticesDirty();
}

Ref<Texture2D> RawImage::MainTexture() const {
  if (m_texture) return m_texture;
  return MaterialTextureOrWhite();
}

void RawImage::SetNativeSize() {
  const Ref<Texture2D> texture = Texture();
  if (!texture) return;
  // A 256 x 128 texture with a uvRect 0.5 wide and 1 high gives 128 x 128, so the visible part
  // keeps its pixel size.
  ApplyNativeSize(Vector2(static_cast<float>(texture->width()) * m_uvRect.width,
                          static_cast<float>(texture->height()) * m_uvRect.height));
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
  const Rect r = GetPixelAdjustedRect();
  vh.Clear();
  AddQuad(vh, r.Min(), r.Max(), Color32(Color()), m_uvRect.Min(), m_uvRect.Max());
}

}  // namespace engine
