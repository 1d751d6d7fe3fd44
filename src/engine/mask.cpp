/*
 * Registers Mask's m_showMaskGraphic field under the type name "Engine.Mask"; MaskEnabled answers
 * false for every mask.
 */
#include "engine/mask.h"

#include <stdexcept>

namespace engine {

OMBRIX_DEFINE_TYPE(Mask, "Engine.Mask") { t.Field("m_showMaskGraphic", &Mask::m_showMaskGraphic); }

Ref<Graphic> Mask::GetGraphic() const { throw std::logic_error("Mask::GetGraphic: not built yet"); }
bool Mask::MaskEnabled() const { return false; }

}  // namespace engine
