/*
 * Keeps a nested canvas at a fixed distance from its window's order. Start prepares the canvas and
 * registers; later window changes arrive through SetSortingOrder.
 */
#include "ui/ui_child_sorting_order.h"

#include "engine/scene/scene_object.h"
#include "ui/ui_base.h"

namespace Framework::UI {

OMBRIX_DEFINE_TYPE(UIChildSortingOrder, "Framework.UI.UIChildSortingOrder") {
  t.Field("m_canvas", &UIChildSortingOrder::m_canvas);
}

void UIChildSortingOrder::SetSortingOrder(int order) {
  if (m_canvas) m_canvas->SetSortingOrder(order + offset());
}

void UIChildSortingOrder::Start() {
  UISortingOrder::Start();
  m_canvas = Owner()->GetComponent<engine::Canvas>();
  if (!m_canvas) m_canvas = Owner()->AddComponent<engine::Canvas>();
  m_canvas->SetOverrideSorting(true);
  if (ui()) {
    RegisterWithWindow();
    // Registration only brings later changes, so the present order is applied here.
    SetSortingOrder(WindowOrder());
  }
}

}  // namespace Framework::UI
