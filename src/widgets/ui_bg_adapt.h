// Framework.UI.UIBgAdapt: fits a background to the UI root once, when it
// awakes (BgAdapt): the rectangle is centred in its parent, then either
// covers the root uniformly (m_sameScale: its authored size scaled by the
// larger of the two ratios root / size, plus 2 units on each axis that hide
// seams at the screen's edges) or takes the root's width (m_adaptX) and
// height (m_adaptY), keeping its own size on the other axes. Without a
// window manager, or with an authored size of zero, nothing changes.
#pragma once

#include "engine/scene/behaviour.h"

namespace Framework::UI {

class UIBgAdapt : public engine::Behaviour {
  OMBRIX_COMPONENT(UIBgAdapt, engine::Behaviour)
  UIBgAdapt() = default;

  void BgAdapt();

  void SetMode(bool sameScale, bool adaptX, bool adaptY) noexcept {
    m_sameScale = sameScale, m_adaptX = adaptX, m_adaptY = adaptY;
  }

 protected:
  void Awake() override { BgAdapt(); }

 private:
  bool m_sameScale = false;
  bool m_adaptX = false;
  bool m_adaptY = false;
};

}  // namespace Framework::UI
