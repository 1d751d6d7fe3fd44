/*
 * Adds greying and loading by path to the engine image; SetSprite hands the loader a callback that
 * applies the sprite on arrival.
 */
#include "widgets/image_ex.h"

#include "content/sprite_manager.h"
#include "widgets/ui_effect_ins.h"

namespace Framework {

OMBRIX_DEFINE_TYPE(ImageEx, "Framework.ImageEx") { t.Field("m_grayColor", &ImageEx::m_grayColor); }

ImageEx::ImageEx() = default;
ImageEx::~ImageEx() = default;

void ImageEx::Awake() {
  Image::Awake();
  if (m_grayColor) SetGray(true, 1);
}

void ImageEx::SetGray(bool enable, float power) { UIEffectIns::SetGray(this, enable, power); }

void ImageEx::SetSprite(const std::string& res, bool setNativeSize) {
  // The callback holds a Ref rather than `this`, so it can tell whether the image still exists.
  engine::Ref<ImageEx> self(this);
  OmbrixAsset::SpriteManager::instance()->LoadSprite(res, [self, setNativeSize](engine::Ref<engine::Sprite> sprite) {
    if (!self) return;  // destroyed while the image was loading
    self->engine::Image::SetSprite(sprite);
    // Comes after the sprite is set, since the native size is taken from it.
    if (setNativeSize) self->SetNativeSize();
  });
}

}  // namespace Framework
