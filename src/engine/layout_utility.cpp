/*
 * Answers layout size queries by asking the ILayoutElement components on a rect's owner. The size
 * methods pick a width getter for axis 0 and a height getter for any other value, then leave the
 * choice between competing components to GetLayoutProperty. No result is kept, so each query walks
 * the components again.
 */
#include "engine/layout_utility.h"

#include <algorithm>

#include "engine/behaviour.h"
#include "engine/layout_element.h"
#include "engine/rect_transform.h"
#include "engine/scene_object.h"

namespace engine {

float LayoutUtility::GetLayoutProperty(RectTransform& rect, const std::function<float(ILayoutElement&)>& property,
                                       float defaultValue, ILayoutElement** source) {
  if (source) *source = nullptr;
  SceneObject* owner = rect.Owner();
  if (!owner) return defaultValue;
  float best = defaultValue;
  int bestPriority = -1;
  bool any = false;
  // A copy: an element's getter may add or remove components.
  const std::vector<Ref<Component>> components = owner->Components();
  for (const Ref<Component>& c : components) {
    auto* element = dynamic_cast<ILayoutElement*>(c.Get());
    if (!element) continue;
    if (auto* b = dynamic_cast<Behaviour*>(c.Get()); b && !b->IsActiveAndEnabled()) continue;
    const int priority = element->LayoutPriority();
    if (any && priority < bestPriority) continue;
    const float value = property(*element);
    // Skipped before bestPriority changes, so a high-priority element that answers -1 does not
    // hide the lower ones.
    if (!(value >= 0)) continue;  // no opinion (also NaN)
    // The highest priority wins and a tie goes to the larger value: 50 and 80 at priority 1 give
    // 80, then 30 at priority 2 replaces it. The first valid value is taken even when it is below
    // defaultValue.
    if (!any || priority > bestPriority) {
      best = value;
      bestPriority = priority;
      any = true;
      if (source) *source = element;
    } else if (value > best) {
      best = value;
      if (source) *source = element;
    }
  }
  return best;
}

float LayoutUtility::GetMinSize(RectTransform& rect, int axis) {
  return axis == 0 ? GetLayoutProperty(rect, [](ILayoutElement& e) { return e.MinWidth(); }, 0)
                   : GetLayoutProperty(rect, [](ILayoutElement& e) { return e.MinHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(RectTransform& rect, int axis) {
  const float preferred = axis == 0 ? GetLayoutProperty(rect, [](ILayoutElement& e) { return e.PreferredWidth(); }, 0)
                                    : GetLayoutProperty(rect, [](ILayoutElement& e) { return e.PreferredHeight(); }, 0);
  // A preferred size below the minimum is raised to it: minimum 40 and preferred 25 give 40.
  return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(RectTransform& rect, int axis) {
  return axis == 0 ? GetLayoutProperty(rect, [](ILayoutElement& e) { return e.FlexibleWidth(); }, 0)
                   : GetLayoutProperty(rect, [](ILayoutElement& e) { return e.FlexibleHeight(); }, 0);
}

}  // namespace engine
