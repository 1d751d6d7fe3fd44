/*
 * Holds layout sizes set by hand for one object and asks for a new layout when they change. The
 * setters go through Set, which stores a differing value and calls SetDirty; enabling and
 * disabling call SetDirty directly.
 */
#include "engine/layout_element.h"

#include "engine/layout_rebuilder.h"
#include "engine/rect_transform.h"
#include "engine/scene_object.h"

namespace engine {

OMBRIX_DEFINE_TYPE(LayoutElement, "Engine.LayoutElement") {
  t.Property("m_ignoreLayout", &LayoutElement::IgnoreLayout, &LayoutElement::SetIgnoreLayout);
  t.Property("m_minWidth", &LayoutElement::MinWidth, &LayoutElement::SetMinWidth);
  t.Property("m_minHeight", &LayoutElement::MinHeight, &LayoutElement::SetMinHeight);
  t.Property("m_preferredWidth", &LayoutElement::PreferredWidth, &LayoutElement::SetPreferredWidth);
  t.Property("m_preferredHeight", &LayoutElement::PreferredHeight, &LayoutElement::SetPreferredHeight);
  t.Property("m_flexibleWidth", &LayoutElement::FlexibleWidth, &LayoutElement::SetFlexibleWidth);
  t.Property("m_flexibleHeight", &LayoutElement::FlexibleHeight, &LayoutElement::SetFlexibleHeight);
  t.Property("m_layoutPriority", &LayoutElement::LayoutPriority, &LayoutElement::SetLayoutPriority);
}

// Equal values return early, so repeating a write costs no rebuild. A NaN never equals itself and
// so marks the layout each time.
template <class T>
void LayoutElement::Set(T& field, T value) {
  if (field == value) return;
  // Stored before SetDirty, so that the new value is in place when the layout is marked.
  field = value;
  SetDirty();
}

void LayoutElement::SetIgnoreLayout(bool v) { Set(m_ignoreLayout, v); }
void LayoutElement::SetMinWidth(float v) { Set(m_minWidth, v); }
void LayoutElement::SetMinHeight(float v) { Set(m_minHeight, v); }
void LayoutElement::SetPreferredWidth(float v) { Set(m_preferredWidth, v); }
void LayoutElement::SetPreferredHeight(float v) { Set(m_preferredHeight, v); }
void LayoutElement::SetFlexibleWidth(float v) { Set(m_flexibleWidth, v); }
void LayoutElement::SetFlexibleHeight(float v) { Set(m_flexibleHeight, v); }
void LayoutElement::SetLayoutPriority(int v) { Set(m_layoutPriority, v); }

void LayoutElement::OnEnable() { SetDirty(); }
void LayoutElement::OnDisable() { SetDirty(); }

// An element whose own enabled flag is off still gets past the first check. Objects with a plain
// Transform mark nothing, because the cast yields null.
void LayoutElement::SetDirty() {
  if (!IsActiveAndEnabled() && Enabled()) return;  // not in the scene yet
  SceneObject* owner = Owner();
  if (!owner) return;
  if (auto* rect = dynamic_cast<RectTransform*>(&owner->GetTransform())) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace engine
