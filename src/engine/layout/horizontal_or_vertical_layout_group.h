// The common part of the horizontal and vertical layout groups: children in
// one row (or column) along the group's axis, `spacing` apart.
//
// Per axis, for each child: with childControl{Width,Height} the group sets
// the child's size from its layout sizes (LayoutUtility), otherwise it keeps
// the child's size (its min and preferred sizes are its size, its flexible
// size 0); childForceExpand{Width,Height} makes every child's flexible size
// at least 1; childScale{Width,Height} counts the child's local scale in
// the room it takes.
// Along the group's axis the children get their min sizes when the rect is
// at most the total min size, their preferred sizes when it is the total
// preferred size and sizes in between (linearly) when it is in between;
// room beyond the preferred total goes to the flexible children in
// proportion to their flexible sizes, and without any flexible child the
// row is placed by childAlignment. Across the axis each child fills the room
// inside the padding as far as its sizes allow (its preferred size when it
// is not flexible) and is aligned by childAlignment. reverseArrangement lays
// the children out from the last to the first.
#pragma once

#include "engine/layout/layout_group.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  OMBRIX_COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup)

  float Spacing() const noexcept { return m_spacing; }
  void SetSpacing(float v) { Set(m_spacing, v); }
  bool ChildForceExpandWidth() const noexcept { return m_childForceExpandWidth; }
  void SetChildForceExpandWidth(bool v) { Set(m_childForceExpandWidth, v); }
  bool ChildForceExpandHeight() const noexcept { return m_childForceExpandHeight; }
  void SetChildForceExpandHeight(bool v) { Set(m_childForceExpandHeight, v); }
  bool ChildControlWidth() const noexcept { return m_childControlWidth; }
  void SetChildControlWidth(bool v) { Set(m_childControlWidth, v); }
  bool ChildControlHeight() const noexcept { return m_childControlHeight; }
  void SetChildControlHeight(bool v) { Set(m_childControlHeight, v); }
  bool ChildScaleWidth() const noexcept { return m_childScaleWidth; }
  void SetChildScaleWidth(bool v) { Set(m_childScaleWidth, v); }
  bool ChildScaleHeight() const noexcept { return m_childScaleHeight; }
  void SetChildScaleHeight(bool v) { Set(m_childScaleHeight, v); }
  bool ReverseArrangement() const noexcept { return m_reverseArrangement; }
  void SetReverseArrangement(bool v) { Set(m_reverseArrangement, v); }

 protected:
  HorizontalOrVerticalLayoutGroup() = default;

  // Sums up the children's sizes on the axis; isVertical tells which axis is
  // the group's own.
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  struct ChildSizes {
    float min, preferred, flexible;
  };
  ChildSizes GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand) const;

  float m_spacing = 0;
  bool m_childForceExpandWidth = true;
  bool m_childForceExpandHeight = true;
  bool m_childControlWidth = true;
  bool m_childControlHeight = true;
  bool m_childScaleWidth = false;
  bool m_childScaleHeight = false;
  bool m_reverseArrangement = false;
};

}  // namespace engine
