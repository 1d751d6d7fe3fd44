// Sets the scale factor of the root canvas on its object, once per frame in
// the "CanvasUpdate" stage and at once when the scaler is enabled (then the
// canvas also places its rect; nested canvases are never scaled):
//   ConstantPixelSize     m_scaleFactor.
//   ScaleWithScreenSize   from the screen size against
//                         m_referenceResolution (w, h):
//     MatchWidthOrHeight  2 ^ lerp(log2(w / refW), log2(h / refH), match)
//     Expand              min(w / refW, h / refH)
//     Shrink              max(w / refW, h / refH)
//   ConstantPhysicalSize  Screen::Dpi() / m_defaultSpriteDPI (one canvas
//                         unit is one sprite pixel of that density).
// It also sets the canvas's referencePixelsPerUnit to its own.
#pragma once

#include "engine/math/vector2.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/field.h"

namespace engine {

class Canvas;

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
const EnumInfo& EnumInfoOf(ScaleMode);
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
const EnumInfo& EnumInfoOf(ScreenMatchMode);

class CanvasScaler : public Behaviour {
  OMBRIX_COMPONENT(CanvasScaler, Behaviour)
  CanvasScaler() = default;

  ScaleMode UiScaleMode() const noexcept { return m_uiScaleMode; }
  void SetUiScaleMode(ScaleMode mode) noexcept { m_uiScaleMode = mode; }
  const Vector2& ReferenceResolution() const noexcept { return m_referenceResolution; }
  void SetReferenceResolution(const Vector2& r) noexcept { m_referenceResolution = r; }
  engine::ScreenMatchMode ScreenMatchMode() const noexcept { return m_screenMatchMode; }
  void SetScreenMatchMode(engine::ScreenMatchMode mode) noexcept { m_screenMatchMode = mode; }
  float MatchWidthOrHeight() const noexcept { return m_matchWidthOrHeight; }
  void SetMatchWidthOrHeight(float match) noexcept { m_matchWidthOrHeight = match; }
  float ScaleFactor() const noexcept { return m_scaleFactor; }
  void SetScaleFactor(float f) noexcept { m_scaleFactor = f; }
  float ReferencePixelsPerUnit() const noexcept { return m_referencePixelsPerUnit; }
  void SetReferencePixelsPerUnit(float ppu) noexcept { m_referencePixelsPerUnit = ppu; }
  float DefaultSpriteDPI() const noexcept { return m_defaultSpriteDPI; }
  void SetDefaultSpriteDPI(float dpi) noexcept { m_defaultSpriteDPI = dpi; }

  // The scale factor for a screen of this size (see above). A reference
  // size or density that is not above 0 gives 1.
  float ComputeScaleFactor(float screenWidth, float screenHeight) const;
  // Applies the factor for the engine's screen to the canvas on this object
  // when it is a root canvas; nothing otherwise.
  void Handle();

 protected:
  void OnEnable() override;

 private:
  ScaleMode m_uiScaleMode = ScaleMode::ConstantPixelSize;
  Vector2 m_referenceResolution{800.0f, 600.0f};
  engine::ScreenMatchMode m_screenMatchMode = engine::ScreenMatchMode::MatchWidthOrHeight;
  float m_matchWidthOrHeight = 0.0f;
  float m_scaleFactor = 1.0f;
  float m_referencePixelsPerUnit = 100.0f;
  float m_defaultSpriteDPI = 96.0f;
};

}  // namespace engine
