// Framework.SpriteRendererEx: loads sprites from content paths into the
// sprite renderer on its object (taken when it awakes). setNativeSize has no
// effect on a sprite renderer.
#pragma once

#include <string>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/behaviour.h"

namespace Framework {

class SpriteRendererEx : public engine::Behaviour {
  OMBRIX_COMPONENT(SpriteRendererEx, engine::Behaviour)
  SpriteRendererEx();
  ~SpriteRendererEx() override;

  void SetSprite(const std::string& res, bool setNativeSize);
  const engine::Ref<engine::SpriteRenderer>& spriteRenderer() const noexcept { return m_spriteRenderer; }

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::SpriteRenderer> m_spriteRenderer;
};

}  // namespace Framework
