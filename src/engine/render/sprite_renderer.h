// Draws a sprite as a quad in the object's plane: the sprite's rect /
// pixelsPerUnit around its pivot, tinted by the colour, mirrored across the
// pivot by the flips.
#pragma once

#include "engine/graphics/sprite.h"
#include "engine/math/color.h"
#include "engine/render/renderer.h"

namespace engine {

class SpriteRenderer final : public Renderer {
  OMBRIX_COMPONENT(SpriteRenderer, Renderer)
  SpriteRenderer() = default;

  Ref<engine::Sprite> Sprite() const { return m_sprite ? m_sprite : Ref<engine::Sprite>(); }
  void SetSprite(const Ref<engine::Sprite>& sprite) { m_sprite = sprite; }
  const engine::Color& Color() const noexcept { return m_color; }
  void SetColor(const engine::Color& colour) noexcept { m_color = colour; }
  bool FlipX() const noexcept { return m_flipX; }
  void SetFlipX(bool flip) noexcept { m_flipX = flip; }
  bool FlipY() const noexcept { return m_flipY; }
  void SetFlipY(bool flip) noexcept { m_flipY = flip; }

  // False without a sprite or when the sprite's texture is gone.
  bool BuildWorldMesh(WorldMesh& out) const override;

 private:
  Ref<engine::Sprite> m_sprite;
  engine::Color m_color = engine::Color::White();
  bool m_flipX = false;
  bool m_flipY = false;
};

}  // namespace engine
