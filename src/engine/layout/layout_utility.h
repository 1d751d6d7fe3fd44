// The layout sizes of an object: what its enabled ILayoutElement components
// say, by priority (see layout_element.h).
//
// For each size the elements with an opinion (a value of 0 or more) count;
// of those, the ones with the highest LayoutPriority, and among them the
// largest value. Without any opinion: 0 for min and preferred sizes, 0 for
// flexible ones. The preferred size is never below the min size.
// Axis 0 is horizontal (width), 1 vertical (height).
#pragma once

#include <functional>

namespace engine {

class ILayoutElement;
class RectTransform;

// The three layout sizes of an object on one axis.
struct LayoutSizes {
  float min = 0, preferred = 0, flexible = 0;
};

class LayoutUtility {
 public:
  // Min, preferred and flexible size at once (one walk over the elements),
  // each as the getters below give it.
  static LayoutSizes GetLayoutSizes(RectTransform& rect, int axis);

  static float GetMinSize(RectTransform& rect, int axis);
  static float GetPreferredSize(RectTransform& rect, int axis);
  static float GetFlexibleSize(RectTransform& rect, int axis);

  static float GetMinWidth(RectTransform& rect) { return GetMinSize(rect, 0); }
  static float GetPreferredWidth(RectTransform& rect) { return GetPreferredSize(rect, 0); }
  static float GetFlexibleWidth(RectTransform& rect) { return GetFlexibleSize(rect, 0); }
  static float GetMinHeight(RectTransform& rect) { return GetMinSize(rect, 1); }
  static float GetPreferredHeight(RectTransform& rect) { return GetPreferredSize(rect, 1); }
  static float GetFlexibleHeight(RectTransform& rect) { return GetFlexibleSize(rect, 1); }

  // One size over the object's elements; `source` (when given) receives the
  // element that decided it, or nullptr.
  static float GetLayoutProperty(RectTransform& rect, const std::function<float(ILayoutElement&)>& property,
                                 float defaultValue, ILayoutElement** source = nullptr);
};

}  // namespace engine
