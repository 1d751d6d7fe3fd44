// A raw image: a texture drawn over the rect as one quad, showing the part
// of the texture given by uvRect (normalised; (0, 0, 1, 1) is the whole).
// MainTexture: the texture, else the material's main texture, else the
// white texture.
#pragma once

#include "engine/canvas/maskable_graphic.h"
#include "engine/math/rect.h"

namespace engine {

class RawImage : public MaskableGraphic {
  OMBRIX_COMPONENT(RawImage, MaskableGraphic)
  RawImage();
  ~RawImage() override;

  Ref<Texture2D> Texture() const;
  // Dirties the material when the texture changes.
  void SetTexture(const Ref<Texture2D>& texture);
  Rect UvRect() const noexcept { return m_uvRect; }
  // Dirties the vertices when the rectangle changes.
  void SetUvRect(const Rect& uvRect);

  Ref<Texture2D> MainTexture() const override;
  // Rect size = texture size x uvRect size (nothing without a texture).
  void SetNativeSize() override;
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  Ref<Texture2D> m_texture;
  Rect m_uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
