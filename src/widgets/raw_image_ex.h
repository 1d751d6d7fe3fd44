// Framework.RawImageEx: the game's raw image. With m_grayColor it greys
// itself (power 1) when it awakes; SetGray follows the grey rule of
// UIEffectIns; SetTexture (and SetSprite, the same) shows a texture from a
// content path once the sprite loader delivers it, then, with
// setNativeSize, takes its native size.
#pragma once

#include <string>

#include "engine/canvas/raw_image.h"

namespace Framework {

class RawImageEx : public engine::RawImage {
  OMBRIX_COMPONENT(RawImageEx, engine::RawImage)
  RawImageEx();
  ~RawImageEx() override;

  void SetGray(bool enable, float power);
  void SetTexture(const std::string& res, bool setNativeSize);
  void SetSprite(const std::string& res, bool setNativeSize) { SetTexture(res, setNativeSize); }
  using engine::RawImage::SetTexture;

  bool grayColor() const noexcept { return m_grayColor; }
  void SetGrayColor(bool gray) noexcept { m_grayColor = gray; }

 protected:
  void Awake() override;

 private:
  bool m_grayColor = false;
};

}  // namespace Framework
