/*
 * Applies a sorting order to the renderers held in m_renders; UpdateSorting collects them afresh
 * and, when it has a window, takes over that window's order.
 */
#include "ui/ui_kelvo_sorting_order.h"

#include "ui/ui_base.h"

namespace Framework::UI {

OMBRIX_DEFINE_TYPE(UIKelvoSortingOrder, "Framework.UI.UIKelvoSortingOrder") {
  t.Field("m_renders", &UIKelvoSortingOrder::m_renders);
}

void UIKelvoSortingOrder::Awake() { CollectAndRegister(m_renders); }

void UIKelvoSortingOrder::SetSortingOrder(int order) { ApplyToRenderers(m_renders, order); }

void UIKelvoSortingOrder::UpdateSorting() {
  m_renders = CollectRenderers();
  if (ui()) {
    RegisterWithWindow();
    SetSortingOrder(WindowOrder());
  }
}

}  // namespace Framework::UI
