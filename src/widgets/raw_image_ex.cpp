/*
 * Adds a grey state and textures loaded by content path to the raw image.
 */
#include "widgets/raw_image_ex.h"

#include "content/sprite_manager.h"
#include "widgets/ui_effect_ins.h"

namespace Framework {

OMBRIX_DEFINE_TYPE(RawImageEx, "Framework.RawImageEx") { t.Field("m_grayColor", &RawImageEx::m_grayColor); }

RawImageEx::RawImageEx() = default;
RawImageEx::~RawImageEx() = default;

void RawImageEx::Awake() {
  RawImage::Awake();
  if (m_grayColor) SetGray(true, 1);
}

void RawImageEx::SetGray(bool enable, float power) { UIEffectIns::SetGray(this, enable, power); }

void RawImageEx::SetTexture(const std::string& res, bool setNativeSize) {
  engine::Ref<RawImageEx> self(this);
  OmbrixAsset::SpriteManager::instance()->LoadTexture(res,
                                                      [self, setNativeSize](engine::Ref<engine::Texture2D> texture) {
                                                        // The load can finish after the image has gone, so
                                                        // the reference is tested before use.
                                                        if (!self) return;
                                                        // The qualified call picks the base overload that
                                                        // takes a texture, not the path overload, which
                                                        // would start another load.
                                                        self->engine::RawImage::SetTexture(texture);
                                                        // The native size comes from the texture, so this
                                                        // follows its assignment.
                                                        if (setNativeSize) self->SetNativeSize();
                                                      });
}

}  // namespace Framework
