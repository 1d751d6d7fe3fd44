/*
 * Computes one scale factor from the screen's size or density and hands it to the root canvas on
 * the same object, with the reference pixels per unit. Handle reads the screen and passes its size
 * to ComputeScaleFactor, which uses only its arguments and the fields, except in the physical size
 * mode, where it asks the screen for its DPI. The setters only store, so a new setting takes
 * effect at the next Handle.
 */
#include "engine/canvas/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"

namespace engine {

const EnumInfo& EnumInfoOf(ScaleMode) {
  static const EnumInfo info{"Engine.ScaleMode",
                             {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}, {"ConstantPhysicalSize", 2}}};
  return info;
}

const EnumInfo& EnumInfoOf(ScreenMatchMode) {
  static const EnumInfo info{"Engine.ScreenMatchMode", {{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}}};
  return info;
}

OMBRIX_DEFINE_TYPE(CanvasScaler, "Engine.CanvasScaler") {
  t.Field("m_uiScaleMode", &CanvasScaler::m_uiScaleMode);
  t.Field("m_referenceResolution", &CanvasScaler::m_referenceResolution);
  t.Field("m_screenMatchMode", &CanvasScaler::m_screenMatchMode);
  t.Field("m_matchWidthOrHeight", &CanvasScaler::m_matchWidthOrHeight);
  t.Field("m_scaleFactor", &CanvasScaler::m_scaleFactor);
  t.Field("m_referencePixelsPerUnit", &CanvasScaler::m_referencePixelsPerUnit);
  t.Field("m_defaultSpriteDPI", &CanvasScaler::m_defaultSpriteDPI);
}

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
  switch (m_uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
      return m_scaleFactor;
    case ScaleMode::ScaleWithScreenSize: {
      const Vector2& ref = m_referenceResolution;
      // The negated comparisons also turn away NaN. Past this line both sizes are positive, so
      // neither division is by zero.
      if (!(ref.x > 0.0f) || !(ref.y > 0.0f) || !(screenWidth > 0.0f) || !(screenHeight > 0.0f)) return 1.0f;
      const float w = screenWidth / ref.x;
      const float h = screenHeight / ref.y;
      switch (m_screenMatchMode) {
        case engine::ScreenMatchMode::Expand:
          return std::min(w, h);
        case engine::ScreenMatchMode::Shrink:
          return std::max(w, h);
        case engine::ScreenMatchMode::MatchWidthOrHeight:
        default: {
          // Blending the logarithms makes doubling and halving cancel out. For an 800 x 600
          // reference and a 1600 x 300 screen, w is 2 and h is 0.5; match 0.5 gives 2 ^ 0 = 1,
          // where a plain average would give 1.25.
          const float match = std::clamp(m_matchWidthOrHeight, 0.0f, 1.0f);
          const float logW = std::log2(w);
          return std::exp2(logW + (std::log2(h) - logW) * match);
        }
      }
    }
    case ScaleMode::ConstantPhysicalSize:
      return m_defaultSpriteDPI > 0.0f ? Screen::Dpi() / m_defaultSpriteDPI : 1.0f;
  }
  // Reached only when the mode holds a number outside the three enumerators.
  return 1.0f;
}

void CanvasScaler::OnEnable() {
  if (Ref<Canvas> canvas = GetComponent<Canvas>()) canvas->UpdateRootCanvas();
}

void CanvasScaler::Handle() {
  Ref<Canvas> canvas = GetComponent<Canvas>();
  if (!canvas || !canvas->IsRootCanvas()) return;
  canvas->SetScaleFactor(ComputeScaleFactor(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())));
  canvas->SetReferencePixelsPerUnit(m_referencePixelsPerUnit);
}

}  // namespace engine
