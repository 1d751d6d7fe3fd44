// Framework.ImageEx: the game's image. With m_grayColor it greys itself
// (power 1) when it awakes; SetGray follows the grey rule of UIEffectIns;
// SetSprite shows an image from a content path once the sprite loader
// (SpriteManager) delivers it, then, with setNativeSize, takes its native
// size. A path that fails to load leaves the image as it is.
#pragma once

#include <string>

#include "engine/canvas/image.h"

namespace Framework {

class ImageEx : public engine::Image {
  OMBRIX_COMPONENT(ImageEx, engine::Image)
  ImageEx();
  ~ImageEx() override;

  void SetGray(bool enable, float power);
  void SetSprite(const std::string& res, bool setNativeSize);
  using engine::Image::SetSprite;

  bool grayColor() const noexcept { return m_grayColor; }
  void SetGrayColor(bool gray) noexcept { m_grayColor = gray; }

 protected:
  void Awake() override;

 private:
  bool m_grayColor = false;
};

}  // namespace Framework
