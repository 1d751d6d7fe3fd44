/*
 * Holds layout sizes set by hand and asks for a new layout when they change. The setters go
 * through Set, which stores the value and calls SetDirty; enabling and disabling call SetDirty
 * directly. SetDirty hands the owner's rect to LayoutRebuilder.
 */
#include "engine/layout/layout_element.h"

#include "engine/layout/layout_rebuilder.h"
#include "engine/layout/rect_transform.h"
#include "engine/scene/scene_object.h"

namespace engine {

OMBRIX_DEFINE_TYPE(LayoutElement, "Engine.LayoutElement") {
  // Lambdas read the fields directly because the interface getters are not const and cannot be
  // called on a const element.
  t.Property(
      "m_ignoreLayout", [](const LayoutElement& e) { return e.m_ignoreLayout; }, &LayoutElement::SetIgnoreLayout);
  t.Property(
      "m_minWidth", [](const LayoutElement& e) { return e.m_minWidth; }, &LayoutElement::SetMinWidth);
  t.Property(
      "m_minHeight", [](const LayoutElement& e) { return e.m_minHeight; }, &LayoutElement::SetMinHeight);
  t.Property(
      "m_preferredWidth", [](const LayoutElement& e) { return e.m_preferredWidth; }, &LayoutElement::SetPreferredWidth);
  t.Property(
      "m_preferredHeight", [](const LayoutElement& e) { return e.m_preferredHeight; },
      &LayoutElement::SetPreferredHeight);
  t.Property(
      "m_flexibleWidth", [](const LayoutElement& e) { return e.m_flexibleWidth; }, &LayoutElement::SetFlexibleWidth);
  t.Property(
      "m_flexibleHeight", [](const LayoutElement& e) { return e.m_flexibleHeight; }, &LayoutElement::SetFlexibleHeight);
  t.Property(
      "m_layoutPriority", [](const LayoutElement& e) { return e.m_layoutPriority; }, &LayoutElement::SetLayoutPriority);
}

template <class T>
void LayoutElement::Set(T& field, T value) {
  // Setting the same value again returns early, so it does not trigger a rebuild.
  if (field == value) return;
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

// Only enabled behaviours take part in layout, so switching this one changes the result although
// no field changed.
void LayoutElement::OnEnable() { SetDirty(); }
void LayoutElement::OnDisable() { SetDirty(); }

void LayoutElement::SetDirty() {
  SceneObject* owner = Owner();
  if (!owner) return;
  // An owner whose transform is not a rect has nothing to mark, so the call does nothing.
  if (RectTransform* rect = owner->GetTransform().AsRect()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace engine
