// UIChildSortingOrder: a nested canvas inside a window sorts at the window's
// order + m_offset. Before its first frame update it takes the object's
// canvas (adding one), switches on its override sorting and, when it has a
// window, registers with it and applies the window canvas's current order.
// While it has no canvas, SetSortingOrder does nothing.
#pragma once

#include "engine/canvas/canvas.h"
#include "ui/ui_sorting_order.h"

namespace Framework::UI {

class UIChildSortingOrder : public UISortingOrder {
  OMBRIX_COMPONENT(UIChildSortingOrder, UISortingOrder)

  UIChildSortingOrder() = default;

  void SetSortingOrder(int order) override;
  const engine::Ref<engine::Canvas>& canvas() const noexcept { return m_canvas; }

 protected:
  void Start() override;

 private:
  engine::Ref<engine::Canvas> m_canvas;
};

}  // namespace Framework::UI
