#include "engine/canvas/maskable_graphic.h"

#include "engine/scene/scene_shape.h"

namespace engine {

OMBRIX_DEFINE_TYPE(MaskableGraphic, "Engine.MaskableGraphic") {
  t.Property("m_maskable", &MaskableGraphic::Maskable, &MaskableGraphic::SetMaskable);
}

void MaskableGraphic::SetMaskable(bool maskable) {
  if (m_maskable == maskable) return;
  m_maskable = maskable;
  // Clips depend on it, as on the scene's shape.
  SceneShape::Changed();
  if (!maskable) CanvasRendererRef().DisableRectClipping();
  SetMaterialDirty();
}

}  // namespace engine
