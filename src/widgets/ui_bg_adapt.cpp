/*
 * Derives a size for the background from the UI root and writes it after pinning the rectangle to
 * its parent's centre.
 */
#include "widgets/ui_bg_adapt.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/layout/rect_transform.h"
#include "widgets/ui_root_size.h"

namespace Framework::UI {

OMBRIX_DEFINE_TYPE(UIBgAdapt, "Framework.UI.UIBgAdapt") {
  t.Field("m_sameScale", &UIBgAdapt::m_sameScale);
  t.Field("m_adaptX", &UIBgAdapt::m_adaptX);
  t.Field("m_adaptY", &UIBgAdapt::m_adaptY);
}

void UIBgAdapt::BgAdapt() {
  const std::optional<engine::Vector2> root = UIRootSize();
  engine::Ref<engine::RectTransform> rect = GetComponent<engine::RectTransform>();
  if (!root || !rect) return;
  // Read before the anchors move, because a stretched rectangle's size depends on them.
  const engine::Vector2 s = rect->Size();
  if (s.x == 0 || s.y == 0) {
    engine::Log::Warning(DebugName() + ": a background of size " + s.ToString() + " cannot be fitted");
    return;
  }
  rect->SetAnchorMin({0.5f, 0.5f});
  rect->SetAnchorMax({0.5f, 0.5f});
  rect->SetAnchoredPosition({0, 0});
  engine::Vector2 size;
  if (m_sameScale) {
    // Root 1920x1080 and size 1000x500 give max(0.92, 1.16) + 1 = 2.16, so the result is
    // 2162x1082.
    const float k = std::max((root->x - s.x) / s.x, (root->y - s.y) / s.y) + 1;
    size = {s.x * k + 2, s.y * k + 2};
  } else {
    size = {m_adaptX ? root->x : s.x, m_adaptY ? root->y : s.y};
  }
  // With both anchors on one point, the size delta is the size itself.
  rect->SetSizeDelta(size);
}

}  // namespace Framework::UI
