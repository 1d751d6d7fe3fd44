/*
 * Describes the scaler to the type system, with names for its two enums and for its fields, and
 * supplies its scale factor from the stored m_scaleFactor.
 */
#include "engine/canvas_scaler.h"

namespace engine {

// The unnamed parameter only selects the overload. The table is built on the first call and shared
// by later ones, so the returned reference stays valid.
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

float CanvasScaler::ComputeScaleFactor(float, float) const { return m_scaleFactor; }
void CanvasScaler::Handle() {}

}  // namespace engine
