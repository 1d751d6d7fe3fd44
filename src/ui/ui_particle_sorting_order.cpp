#include "ui/ui_particle_sorting_order.h"

namespace Framework::UI {

OMBRIX_DEFINE_TYPE(UIParticleSortingOrder, "Framework.UI.UIParticleSortingOrder") {
  t.Field("m_renders", &UIParticleSortingOrder::m_renders);
}

void UIParticleSortingOrder::Awake() {
  m_renders = CollectRenderers();
  RegisterWithWindow();
}

void UIParticleSortingOrder::SetSortingOrder(int order) {
  if (m_renders.empty()) m_renders = CollectRenderers();
  ApplyToRenderers(m_renders, order + offset());
}

}  // namespace Framework::UI
