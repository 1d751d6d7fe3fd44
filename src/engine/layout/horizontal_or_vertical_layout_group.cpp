/*
 * Computes the sizes and positions of children in a single row or column. CalcAlongAxis adds up
 * the children's sizes and stores the totals; SetChildrenAlongAxis reads those totals back to
 * share out the real size, so it needs a calculation for the same axis first. Both get their
 * numbers from GetChildSizes, which keeps totals and placement consistent. The axis argument is 0
 * for width and 1 for height, while isVertical gives the direction of the group.
 */
#include "engine/layout/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "engine/layout/layout_utility.h"
#include "engine/layout/rect_transform.h"

namespace engine {

OMBRIX_DEFINE_TYPE(HorizontalOrVerticalLayoutGroup, "Engine.HorizontalOrVerticalLayoutGroup") {
  using G = HorizontalOrVerticalLayoutGroup;
  t.Property("m_spacing", &G::Spacing, &G::SetSpacing);
  t.Property("m_childForceExpandWidth", &G::ChildForceExpandWidth, &G::SetChildForceExpandWidth);
  t.Property("m_childForceExpandHeight", &G::ChildForceExpandHeight, &G::SetChildForceExpandHeight);
  t.Property("m_childControlWidth", &G::ChildControlWidth, &G::SetChildControlWidth);
  t.Property("m_childControlHeight", &G::ChildControlHeight, &G::SetChildControlHeight);
  t.Property("m_childScaleWidth", &G::ChildScaleWidth, &G::SetChildScaleWidth);
  t.Property("m_childScaleHeight", &G::ChildScaleHeight, &G::SetChildScaleHeight);
  t.Property("m_reverseArrangement", &G::ReverseArrangement, &G::SetReverseArrangement);
}

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child,
                                                                                           int axis, bool controlSize,
                                                                                           bool forceExpand) const {
  ChildSizes s{};
  if (controlSize) {
    const LayoutSizes sizes = LayoutUtility::GetLayoutSizes(child, axis);
    s.min = sizes.min;
    s.preferred = sizes.preferred;
    s.flexible = sizes.flexible;
  } else {
    // Equal min and preferred sizes mean that interpolating between them later cannot change the
    // child's size.
    s.min = s.preferred = child.SizeDelta()[axis];
    s.flexible = 0;
  }
  // Raises the value but does not replace it: 0 becomes 1, while 3 stays 3.
  if (forceExpand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float padding = static_cast<float>(axis == 0 ? m_padding.Horizontal() : m_padding.Vertical());
  const bool controlSize = axis == 0 ? m_childControlWidth : m_childControlHeight;
  const bool useScale = axis == 0 ? m_childScaleWidth : m_childScaleHeight;
  const bool forceExpand = axis == 0 ? m_childForceExpandWidth : m_childForceExpandHeight;
  // True when the handled axis is not the group's own: a column handling width, or a row handling
  // height.
  const bool across = isVertical != (axis == 1);

  float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
  for (const Ref<RectTransform>& child : RectChildren()) {
    if (!child) continue;
    ChildSizes s = GetChildSizes(*child, axis, controlSize, forceExpand);
    if (useScale) {
      const float scale = child->LocalScale()[axis];
      s.min *= scale;
      s.preferred *= scale;
      s.flexible *= scale;
    }
    if (across) {
      // Across the axis the largest child decides, not the sum: padding 20 with children of 50 and
      // 80 gives 100.
      totalMin = std::max(s.min + padding, totalMin);
      totalPreferred = std::max(s.preferred + padding, totalPreferred);
      totalFlexible = std::max(s.flexible, totalFlexible);
    } else {
      totalMin += s.min + m_spacing;
      totalPreferred += s.preferred + m_spacing;
      totalFlexible += s.flexible;
    }
  }
  // The loop added a spacing after each child, but there is none after the last.
  if (!across && !RectChildren().empty()) {
    totalMin -= m_spacing;
    totalPreferred -= m_spacing;
  }
  // Keeps preferred at or above min, so the interpolation in SetChildrenAlongAxis has no negative
  // range.
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const RectTransform* own = Rect();
  if (!own) return;
  const float size = own->Size()[axis];
  const float padding = static_cast<float>(axis == 0 ? m_padding.Horizontal() : m_padding.Vertical());
  const bool controlSize = axis == 0 ? m_childControlWidth : m_childControlHeight;
  const bool useScale = axis == 0 ? m_childScaleWidth : m_childScaleHeight;
  const bool forceExpand = axis == 0 ? m_childForceExpandWidth : m_childForceExpandHeight;
  const float alignment = GetAlignmentOnAxis(axis);
  const bool across = isVertical != (axis == 1);

  // A copy, so that reversing does not disturb the group's own list.
  std::vector<Ref<RectTransform>> children = RectChildren();
  if (m_reverseArrangement) std::reverse(children.begin(), children.end());

  if (across) {
    const float inner = size - padding;
    for (const Ref<RectTransform>& child : children) {
      if (!child) continue;
      const ChildSizes s = GetChildSizes(*child, axis, controlSize, forceExpand);
      const float scale = useScale ? child->LocalScale()[axis] : 1.0f;
      // The room inside the padding, but at least the min size and at most
      // the preferred size of a child that does not flex.
      const float upper = s.flexible > 0 ? size : s.preferred;
      // With size 200 and padding 20, a child of min 50 and preferred 100 gets 100, or 180 if
      // flexible. A min of 250 wins even though it overflows.
      const float required = inner < s.min ? s.min : (inner > upper ? upper : inner);
      const float start = GetStartOffset(axis, required * scale);
      if (controlSize) {
        SetChildAlongAxis(*child, axis, start, required, scale);
      } else {
        const float offsetInCell = (required - child->SizeDelta()[axis]) * alignment;
        SetChildAlongAxis(*child, axis, start + offsetInCell, scale);
      }
    }
    return;
  }

  float pos = static_cast<float>(axis == 0 ? m_padding.left : m_padding.top);
  float flexibleMultiplier = 0;
  const float totalMin = GetTotalMinSize(axis);
  const float totalPreferred = GetTotalPreferredSize(axis);
  const float totalFlexible = GetTotalFlexibleSize(axis);
  const float surplus = size - totalPreferred;
  if (surplus > 0) {
    // Without flexible children the surplus moves the whole row by its alignment; otherwise it is
    // divided, so a surplus of 100 over flexible sizes 1 and 3 gives 25 and 75.
    if (totalFlexible == 0)
      pos = GetStartOffset(axis, totalPreferred - padding);
    else if (totalFlexible > 0)
      flexibleMultiplier = surplus / totalFlexible;
  }
  float minMaxLerp = 0;
  // The test avoids dividing by zero. With totals 100 and 200 and size 150 the factor is 0.5, so a
  // child of min 20 and preferred 60 gets 40.
  if (totalMin != totalPreferred) minMaxLerp = std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f);

  for (const Ref<RectTransform>& child : children) {
    if (!child) continue;
    const ChildSizes s = GetChildSizes(*child, axis, controlSize, forceExpand);
    const float scale = useScale ? child->LocalScale()[axis] : 1.0f;
    float childSize = s.min + (s.preferred - s.min) * minMaxLerp;
    childSize += s.flexible * flexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(*child, axis, pos, childSize, scale);
    } else {
      // The child keeps its size and is aligned inside the slot computed for it.
      const float offsetInCell = (childSize - child->SizeDelta()[axis]) * alignment;
      SetChildAlongAxis(*child, axis, pos + offsetInCell, scale);
    }
    // Advances by the scaled size, matching the scaled totals: at scale 2, a 50 wide child uses
    // 100.
    pos += childSize * scale + m_spacing;
  }
}

}  // namespace engine
