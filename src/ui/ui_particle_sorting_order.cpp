/*
 * Plugs one list of renderers into the base class helpers: creation fills it and registers, and
 * each order change goes through it.
 */
#include "ui/ui_particle_sorting_order.h"

namespace Framework::UI {

OMBRIX_DEFINE_TYPE(UIParticleSortingOrder, "Framework.UI.UIParticleSortingOrder") {
  t.Field("m_renders", &UIParticleSortingOrder::m_renders);
}

void UIParticleSortingOrder::Awake() { CollectAndRegister(m_renders); }

void UIParticleSortingOrder::SetSortingOrder(int order) { ApplyToRenderers(m_renders, order); }

}  // namespace Framework::UI
