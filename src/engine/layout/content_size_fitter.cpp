/*
 * Resizes a rect, one axis at a time, to the minimum or preferred size that LayoutUtility reports.
 * Setters and enabling only request a rebuild through SetDirty; the size itself is set when
 * SetLayoutHorizontal or SetLayoutVertical calls FitAlongAxis.
 */
#include "engine/layout/content_size_fitter.h"

#include "engine/layout/layout_rebuilder.h"
#include "engine/layout/layout_utility.h"
#include "engine/layout/rect_transform.h"
#include "engine/scene/scene_object.h"

namespace engine {

const EnumInfo& EnumInfoOf(ContentSizeFitter::FitMode) {
  static const EnumInfo g_info{"Engine.ContentSizeFitter.FitMode",
                               {{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}}};
  return g_info;
}

OMBRIX_DEFINE_TYPE(ContentSizeFitter, "Engine.ContentSizeFitter") {
  t.Property("m_horizontalFit", &ContentSizeFitter::HorizontalFit, &ContentSizeFitter::SetHorizontalFit);
  t.Property("m_verticalFit", &ContentSizeFitter::VerticalFit, &ContentSizeFitter::SetVerticalFit);
}

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
  if (m_horizontalFit == mode) return;
  m_horizontalFit = mode;
  SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
  if (m_verticalFit == mode) return;
  m_verticalFit = mode;
  SetDirty();
}

RectTransform* ContentSizeFitter::Rect() const {
  SceneObject* owner = Owner();
  // Null without an owner, so callers test the result before using it.
  return owner ? owner->GetTransform().AsRect() : nullptr;
}

void ContentSizeFitter::FitAlongAxis(int axis) {
  const FitMode mode = axis == 0 ? m_horizontalFit : m_verticalFit;
  RectTransform* rect = Rect();
  // An unconstrained axis returns before any size is asked for, so its present size stays.
  if (mode == FitMode::Unconstrained || !rect) return;
  const float size =
      mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis) : LayoutUtility::GetPreferredSize(*rect, axis);
  rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::SetDirty() {
  // While inactive or disabled, a changed mode is only stored; OnEnable marks the layout later.
  if (!IsActiveAndEnabled()) return;
  if (RectTransform* rect = Rect()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void ContentSizeFitter::OnEnable() {
  LayoutRebuilder::WatchController(*this);
  SetDirty();
}

void ContentSizeFitter::OnDisable() {
  LayoutRebuilder::UnwatchController(*this);
  // Marks directly, because SetDirty would drop the request whenever its active check fails.
  if (RectTransform* rect = Rect()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace engine
