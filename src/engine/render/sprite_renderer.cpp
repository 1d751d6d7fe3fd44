/*
 * Turns a sprite's pixel rectangle into one textured quad. Sizes become local units around the
 * pivot, flips adjust edges and texture coordinates, and the base class moves the result into
 * world space.
 */
#include "engine/render/sprite_renderer.h"

#include <utility>

namespace engine {

OMBRIX_DEFINE_TYPE(SpriteRenderer, "Engine.SpriteRenderer") {
  t.Property("m_sprite", &SpriteRenderer::Sprite, &SpriteRenderer::SetSprite);
  t.Field("m_color", &SpriteRenderer::m_color);
  t.Field("m_flipX", &SpriteRenderer::m_flipX);
  t.Field("m_flipY", &SpriteRenderer::m_flipY);
}

bool SpriteRenderer::BuildWorldMesh(WorldMesh& out) const {
  out.Clear();
  Ref<engine::Sprite> sprite = Sprite();
  Ref<Texture2D> texture = sprite ? sprite->Texture() : Ref<Texture2D>();
  // The mesh was cleared first, so a false return leaves it empty.
  if (!IsActiveAndEnabled() || !texture) return false;
  const float ppu = sprite->PixelsPerUnit();
  const engine::Rect& rect = sprite->Rect();
  const Vector2 pivot = sprite->Pivot();
  float x0 = -pivot.x / ppu, x1 = (rect.width - pivot.x) / ppu;
  float y0 = -pivot.y / ppu, y1 = (rect.height - pivot.y) / ppu;
  const Vector4 uv = sprite->OuterUV();
  Vector2 uvMin(uv.x, uv.y), uvMax(uv.z, uv.w);
  // A flip mirrors the quad across the pivot: the edges trade places and
  // sides, and the texture runs the other way.
  if (m_flipX) {
    // With edges -0.25 and 0.75, x1 becomes 0.25 and x0 becomes -0.75. Negating and swapping
    // together keeps x0 below x1.
    x0 = -std::exchange(x1, -x0);
    std::swap(uvMin.x, uvMax.x);
  }
  if (m_flipY) {
    y0 = -std::exchange(y1, -y0);
    std::swap(uvMin.y, uvMax.y);
  }
  AddLocalQuad(out, engine::Rect::MinMaxRect(x0, y0, x1, y1), uvMin, uvMax, Color32(m_color));
  out.texture = texture;
  out.material = SharedMaterial();
  return true;
}

}  // namespace engine
