#include "ui/ui_kelvo_sorting_order.h"

#include "ui/ui_base.h"

namespace Framework::UI {

OMBRIX_DEFINE_TYPE(UIKelvoSortingOrder, "Framework.UI.UIKelvoSortingOrder") {
  t.Field("m_renders", &UIKelvoSortingOrder::m_renders);
}

void UIKelvoSortingOrder::Awake() {
  m_renders = CollectRenderers();
  RegisterWithWindow();
}

void UIKelvoSortingOrder::SetSortingOrder(int order) {
  if (m_renders.empty()) m_renders = CollectRenderers();
  ApplyToRenderers(m_renders, order + offset());
}

void UIKelvoSortingOrder::UpdateSorting() {
  m_renders = CollectRenderers();
  if (ui()) {
    RegisterWithWindow();
    SetSortingOrder(WindowOrder());
  }
}

}  // namespace Framework::UI
