/*
 * Forwards sprites loaded by content path to the renderer that Awake found on the same object.
 */
#include "widgets/sprite_renderer_ex.h"

#include "content/sprite_manager.h"
#include "engine/scene/scene_object.h"

namespace Framework {

OMBRIX_DEFINE_TYPE(SpriteRendererEx, "Framework.SpriteRendererEx") {}

SpriteRendererEx::SpriteRendererEx() = default;
SpriteRendererEx::~SpriteRendererEx() = default;

void SpriteRendererEx::Awake() { m_spriteRenderer = GetComponent<engine::SpriteRenderer>(); }

void SpriteRendererEx::SetSprite(const std::string& res, bool /*setNativeSize*/) {
  engine::Ref<SpriteRendererEx> self(this);
  OmbrixAsset::SpriteManager::instance()->LoadSprite(res, [self](engine::Ref<engine::Sprite> sprite) {
    // Both references are tested when the sprite arrives, so a missing component or renderer drops
    // it.
    if (self && self->m_spriteRenderer) self->m_spriteRenderer->SetSprite(sprite);
  });
}

}  // namespace Framework
