#include "engine/layout/layout_utility.h"

#include <algorithm>

#include "engine/layout/layout_element.h"
#include "engine/layout/rect_transform.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

// One size chosen over the elements: of those with an opinion (0 or more),
// the ones of the highest priority, and of them the largest value.
struct Opinion {
  float best = 0;
  int priority = -1;
  bool any = false;

  // Whether an element of `p` can still decide (its getter need not be
  // asked otherwise).
  bool Heeds(int p) const { return !any || p >= priority; }
  // True when `value` is the best so far.
  bool Offer(float value, int p) {
    if (!(value >= 0)) return false;  // no opinion (also NaN)
    if (!any || p > priority) {
      best = value;
      priority = p;
      any = true;
      return true;
    }
    if (value <= best) return false;
    best = value;
    return true;
  }
};

}  // namespace

float LayoutUtility::GetLayoutProperty(RectTransform& rect, const std::function<float(ILayoutElement&)>& property,
                                       float defaultValue, ILayoutElement** source) {
  if (source) *source = nullptr;
  SceneObject* owner = rect.Owner();
  if (!owner) return defaultValue;
  Opinion opinion;
  opinion.best = defaultValue;
  // A copy: an element's getter may add or remove components.
  const std::vector<Ref<Component>> components = owner->Components();
  for (const Ref<Component>& c : components) {
    auto* element = LayoutCast<ILayoutElement>(c.Get());
    if (!element || !TakesPartInLayout(c.Get())) continue;
    const int priority = element->LayoutPriority();
    if (!opinion.Heeds(priority)) continue;
    if (opinion.Offer(property(*element), priority) && source) *source = element;
  }
  return opinion.best;
}

LayoutSizes LayoutUtility::GetLayoutSizes(RectTransform& rect, int axis) {
  SceneObject* owner = rect.Owner();
  if (!owner) return {};
  Opinion min, preferred, flexible;
  // A copy: an element's getter may add or remove components.
  const std::vector<Ref<Component>> components = owner->Components();
  for (const Ref<Component>& c : components) {
    auto* element = LayoutCast<ILayoutElement>(c.Get());
    if (!element || !TakesPartInLayout(c.Get())) continue;
    const int p = element->LayoutPriority();
    const bool horizontal = axis == 0;
    if (min.Heeds(p)) min.Offer(horizontal ? element->MinWidth() : element->MinHeight(), p);
    if (preferred.Heeds(p)) preferred.Offer(horizontal ? element->PreferredWidth() : element->PreferredHeight(), p);
    if (flexible.Heeds(p)) flexible.Offer(horizontal ? element->FlexibleWidth() : element->FlexibleHeight(), p);
  }
  return LayoutSizes{min.best, std::max(min.best, preferred.best), flexible.best};
}

float LayoutUtility::GetMinSize(RectTransform& rect, int axis) { return GetLayoutSizes(rect, axis).min; }
float LayoutUtility::GetPreferredSize(RectTransform& rect, int axis) { return GetLayoutSizes(rect, axis).preferred; }
float LayoutUtility::GetFlexibleSize(RectTransform& rect, int axis) { return GetLayoutSizes(rect, axis).flexible; }

}  // namespace engine
