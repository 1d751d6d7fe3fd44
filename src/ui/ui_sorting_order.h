// UISortingOrder: the base of the components that keep content inside a
// window that its canvas does not draw (a nested canvas, particle systems,
// skeletal animations) just above the window: each applies the window's
// current sorting order plus m_offset, and follows the window when it is
// registered with it (UIBase::AddSortingOrder; the window passes every new
// order to its registered components in registration order).
//
//   Start       when m_ui is not set, the first UIBase on the object or its
//               ancestors becomes the window; with a window, SetSortingOrder
//               with the window canvas's current order. Start does not
//               register the component.
//   OnEnable    with a known window, DelaySetSortingOrder: at the end of the
//               frame the window canvas's order is applied again, so content
//               activated later catches up with orders set meanwhile.
//
// A component is registered at most once and never leaves the window's list.
#pragma once

#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/behaviour.h"

namespace Framework::UI {

class UIBase;

class UISortingOrder : public engine::Behaviour {
  OMBRIX_COMPONENT(UISortingOrder, engine::Behaviour)

  ~UISortingOrder() override;

  // Applies order + m_offset to what the component sorts.
  virtual void SetSortingOrder(int order) = 0;

  // The window followed; empty when none is known (or it was destroyed).
  engine::Ref<UIBase> ui() const;
  void SetUi(const engine::Ref<UIBase>& ui);
  int offset() const noexcept { return m_offset; }
  void SetOffset(int offset) noexcept { m_offset = offset; }

  // Waits until the end of the frame, then applies the window canvas's
  // current order if the window is still there.
  void DelaySetSortingOrder();

 protected:
  UISortingOrder();

  void Awake() override {}
  void Start() override;
  void OnEnable() final;

  // The current sorting order of the window's canvas (0 without a canvas).
  int WindowOrder() const;
  // Registers with the window, if there is one (the window keeps one entry
  // per component).
  void RegisterWithWindow();

  // For the renderer kinds: every renderer of the object and its
  // descendants, inactive ones included.
  std::vector<engine::Ref<engine::Renderer>> CollectRenderers() const;
  // Their creation step: collects the renderers and registers with a window
  // set in the editor.
  void CollectAndRegister(std::vector<engine::Ref<engine::Renderer>>& renders);
  // Their SetSortingOrder: order + m_offset to every renderer that is not
  // missing or destroyed, collecting them first while there are none.
  void ApplyToRenderers(std::vector<engine::Ref<engine::Renderer>>& renders, int order) const;

 private:
  engine::Ref<UIBase> m_ui;
  int m_offset = 1;
};

}  // namespace Framework::UI
