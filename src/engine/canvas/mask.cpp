#include "engine/canvas/mask.h"

#include "engine/canvas/graphic.h"
#include "engine/scene/scene_object.h"

namespace engine {

OMBRIX_DEFINE_TYPE(Mask, "Engine.Mask") { t.Field("m_showMaskGraphic", &Mask::m_showMaskGraphic); }

Ref<Graphic> Mask::GetGraphic() const { return GetComponent<Graphic>(); }

bool Mask::MaskEnabled() const { return IsActiveAndEnabled() && GetGraphic(); }

}  // namespace engine
