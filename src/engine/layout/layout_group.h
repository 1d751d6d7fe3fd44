// The base of the components that place the children of their rect (the
// horizontal, vertical and grid layout groups).
//
// The children laid out are the active children with a rect transform that
// no enabled ILayoutIgnorer takes out (LayoutElement.ignoreLayout), in
// sibling order. A group takes each child's anchors to the parent's upper
// left corner and sets its anchored position (and, where it controls it, its
// size) on each axis. Padding is kept clear inside the group's rect; where
// the children need less room than there is, childAlignment places them
// (upper/middle/lower, left/center/right).
//
// A group also is a layout element: its min, preferred and flexible sizes are
// those its children need (with padding), so groups nest and a
// ContentSizeFitter can size a group's rect to its content.
//
// A disabled group (or one on an inactive object) does not move its children;
// enabling it lays them out at the next canvas update. Any change of a
// setting marks the layout for rebuild.
#pragma once

#include <vector>

#include "engine/layout/layout_element.h"
#include "engine/layout/rect_offset.h"
#include "engine/layout/text_anchor.h"
#include "engine/math/vector2.h"
#include "engine/scene/behaviour.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutGroup {
  OMBRIX_COMPONENT(LayoutGroup, Behaviour)
  ~LayoutGroup() override;

  const RectOffset& Padding() const noexcept { return m_padding; }
  void SetPadding(const RectOffset& padding);
  TextAnchor ChildAlignment() const noexcept { return m_childAlignment; }
  void SetChildAlignment(TextAnchor alignment);

  // Collects the children; subclasses add their horizontal sizes.
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override = 0;
  float MinWidth() override { return m_totalMinSize.x; }
  float PreferredWidth() override { return m_totalPreferredSize.x; }
  float FlexibleWidth() override { return m_totalFlexibleSize.x; }
  float MinHeight() override { return m_totalMinSize.y; }
  float PreferredHeight() override { return m_totalPreferredSize.y; }
  float FlexibleHeight() override { return m_totalFlexibleSize.y; }
  int LayoutPriority() override { return 0; }

  // The children of the last CalculateLayoutInputHorizontal.
  const std::vector<Ref<RectTransform>>& RectChildren() const noexcept { return m_rectChildren; }

  // Marks this group's layout for rebuild (when it is active and enabled).
  void SetDirty();

 protected:
  LayoutGroup();

  void OnEnable() override;
  void OnDisable() override;

  // The group's own rect transform; null when the object has a plain one.
  RectTransform* Rect() const;

  float GetTotalMinSize(int axis) const { return m_totalMinSize[axis]; }
  float GetTotalPreferredSize(int axis) const { return m_totalPreferredSize[axis]; }
  float GetTotalFlexibleSize(int axis) const { return m_totalFlexibleSize[axis]; }
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);

  // Where a block of `requiredSpaceWithoutPadding` starts on the axis, from
  // the left (axis 0) or top (axis 1) edge: the padding plus the surplus
  // room times the alignment.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // 0, 0.5 or 1: left/center/right on axis 0, upper/middle/lower on axis 1.
  float GetAlignmentOnAxis(int axis) const;

  // Places a child `pos` units from the left (axis 0) or top (axis 1) edge,
  // keeping its size on the axis; the size used for placing is multiplied by
  // scaleFactor (the child's scale, when the group accounts for it).
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor = 1.0f);
  // The same, giving the child `size` on the axis.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scaleFactor);

  // Sets a setting and marks the layout dirty when it changed.
  template <class T>
  void Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    SetDirty();
  }

  RectOffset m_padding;
  TextAnchor m_childAlignment = TextAnchor::UpperLeft;

 private:
  std::vector<Ref<RectTransform>> m_rectChildren;
  Vector2 m_totalMinSize;
  Vector2 m_totalPreferredSize;
  Vector2 m_totalFlexibleSize;
};

}  // namespace engine
