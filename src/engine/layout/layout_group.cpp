/*
 * Keeps what layout groups share: the list of children to place, the size totals per axis, and the
 * arithmetic from alignment and pivot to anchored positions. In a rebuild the horizontal input
 * pass fills the list, subclasses store totals through SetLayoutInputForAxis, and placement goes
 * through SetChildAlongAxis. Setting changes, enabling and disabling only queue work with
 * LayoutRebuilder, which calls back later.
 */
#include "engine/layout/layout_group.h"

#include "engine/layout/layout_rebuilder.h"
#include "engine/layout/rect_transform.h"
#include "engine/scene/scene_object.h"

namespace engine {

OMBRIX_DEFINE_TYPE(RectOffset, "Engine.RectOffset") {
  t.Field("m_left", &RectOffset::left);
  t.Field("m_right", &RectOffset::right);
  t.Field("m_top", &RectOffset::top);
  t.Field("m_bottom", &RectOffset::bottom);
}

OMBRIX_DEFINE_TYPE(LayoutGroup, "Engine.LayoutGroup") {
  // Going through the accessors means a write passes Set, so a changed value also marks the
  // layout.
  t.Property("m_padding", &LayoutGroup::Padding, &LayoutGroup::SetPadding);
  t.Property("m_childAlignment", &LayoutGroup::ChildAlignment, &LayoutGroup::SetChildAlignment);
}

LayoutGroup::LayoutGroup() = default;
LayoutGroup::~LayoutGroup() = default;

void LayoutGroup::SetPadding(const RectOffset& padding) { Set(m_padding, padding); }
void LayoutGroup::SetChildAlignment(TextAnchor alignment) { Set(m_childAlignment, alignment); }

RectTransform* LayoutGroup::Rect() const {
  SceneObject* owner = Owner();
  return owner ? owner->GetTransform().AsRect() : nullptr;
}

namespace {

// One participating ignorer that answers true is enough; another answering false cannot bring the
// child back.
bool IgnoresLayout(const SceneObject& obj) {
  for (const Ref<Component>& c : obj.Components()) {
    auto* ignorer = LayoutCast<ILayoutIgnorer>(c.Get());
    if (!ignorer || !TakesPartInLayout(c.Get())) continue;
    if (ignorer->IgnoreLayout()) return true;
  }
  return false;
}

}  // namespace

void LayoutGroup::CalculateLayoutInputHorizontal() {
  // Cleared before the owner check, so a group without an owner keeps no stale children.
  m_rectChildren.clear();
  SceneObject* owner = Owner();
  if (!owner) return;
  for (const Ref<SceneObject>& child : owner->Children()) {
    if (!child || !child->ActiveInHierarchy()) continue;
    RectTransform* rect = child->GetTransform().AsRect();
    if (!rect || IgnoresLayout(*child)) continue;
    m_rectChildren.emplace_back(rect);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  m_totalMinSize[axis] = totalMin;
  m_totalPreferredSize[axis] = totalPreferred;
  m_totalFlexibleSize[axis] = totalFlexible;
}

// Relies on anchors numbered in rows of three: value 5 gives 5 % 3 = 2, so 1.0 across, and 5 / 3 =
// 1, so 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  const int a = static_cast<int>(m_childAlignment);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float padding = static_cast<float>(axis == 0 ? m_padding.Horizontal() : m_padding.Vertical());
  const RectTransform* rect = Rect();
  const float available = rect ? rect->Size()[axis] : 0.0f;
  // Negative when the children overflow. With width 200, padding 10 and 20 and centered children,
  // needing 110 starts them at 10 + 30 = 40, needing 230 at 10 - 30 = -20.
  const float surplus = available - (requiredSpaceWithoutPadding + padding);
  return static_cast<float>(axis == 0 ? m_padding.left : m_padding.top) + surplus * GetAlignmentOnAxis(axis);
}

namespace {

// Anchors the child at the parent's upper-left corner and puts its edge
// `pos` from the left or top edge, for a placed size of `size`.
void PlaceChild(RectTransform& child, int axis, float pos, float size, float scaleFactor) {
  child.SetAnchorMin({0.0f, 1.0f});
  child.SetAnchorMax({0.0f, 1.0f});
  Vector2 anchored = child.AnchoredPosition();
  const float pivot = child.Pivot()[axis];
  // Anchored y grows upward, hence the negation, and pivot y counts from the bottom. For pos 10,
  // size 40, pivot 0.25 and scale 1, x is 20 and y is -40.
  anchored[axis] = axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.0f - pivot) * scaleFactor;
  child.SetAnchoredPosition(anchored);
}

}  // namespace

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float scaleFactor) {
  PlaceChild(child, axis, pos, child.SizeDelta()[axis], scaleFactor);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scaleFactor) {
  Vector2 sizeDelta = child.SizeDelta();
  sizeDelta[axis] = size;
  child.SetSizeDelta(sizeDelta);
  PlaceChild(child, axis, pos, size, scaleFactor);
}

void LayoutGroup::SetDirty() {
  if (!IsActiveAndEnabled()) return;
  if (RectTransform* rect = Rect()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutGroup::OnEnable() {
  LayoutRebuilder::WatchController(*this);
  SetDirty();
}

void LayoutGroup::OnDisable() {
  // Marks directly below because SetDirty skips a group that is not active and enabled.
  LayoutRebuilder::UnwatchController(*this);
  // The parent's layout (if any) no longer gets this group's sizes.
  if (RectTransform* rect = Rect()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace engine
