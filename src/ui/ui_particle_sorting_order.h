// UIParticleSortingOrder: the renderers of an object and its descendants
// (inactive ones included) sort at the window's order + m_offset. They are
// collected when the component is created; a window set in the editor is
// registered with then, so the renderers follow its later order changes. A
// window found only before the first frame update is applied then and on
// every re-enable, but not followed. Missing or destroyed renderers are
// passed over.
#pragma once

#include <vector>

#include "engine/render/renderer.h"
#include "ui/ui_sorting_order.h"

namespace Framework::UI {

class UIParticleSortingOrder : public UISortingOrder {
  OMBRIX_COMPONENT(UIParticleSortingOrder, UISortingOrder)

  UIParticleSortingOrder() = default;

  void SetSortingOrder(int order) override;
  const std::vector<engine::Ref<engine::Renderer>>& renders() const noexcept { return m_renders; }

 protected:
  void Awake() override;

 private:
  std::vector<engine::Ref<engine::Renderer>> m_renders;
};

}  // namespace Framework::UI
