/*
 * Registers the mask's property and reports each flip of it as a scene shape change, which makes
 * RectMask2D::ClipAll walk the canvases again and set the graphic's cull flag anew.
 */
#include "engine/canvas/mask.h"

#include "engine/canvas/graphic.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_shape.h"

namespace engine {

OMBRIX_DEFINE_TYPE(Mask, "Engine.Mask") {
  t.Property("m_showMaskGraphic", &Mask::ShowMaskGraphic, &Mask::SetShowMaskGraphic);
}

void Mask::SetShowMaskGraphic(bool show) {
  if (m_showMaskGraphic == show) return;
  m_showMaskGraphic = show;
  SceneShape::Changed();
}

Ref<Graphic> Mask::GetGraphic() const { return GetComponent<Graphic>(); }

bool Mask::MaskEnabled() const { return IsActiveAndEnabled() && GetGraphic(); }

}  // namespace engine
