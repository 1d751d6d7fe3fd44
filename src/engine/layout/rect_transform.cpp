/*
 * Derives a UI rectangle's size, pivot point and corners from five stored layout values and the
 * parent's rectangle, and turns writes of derived quantities back into those values. Reads climb
 * the parent chain through Size, GetRect and AnchorRect, so nothing is pushed down to children.
 * Setters write first, then advance the placement state that Size checks its cached result
 * against, and report to LayoutRebuilder when anchors or size delta really changed.
 */
#include "engine/layout/rect_transform.h"

#include "engine/layout/layout_rebuilder.h"
#include "engine/scene/scene_object.h"

namespace engine {

// Only the independent values are registered; offsets and size follow from them. Loading runs
// through the setters, so it invalidates and notifies as code does.
OMBRIX_DEFINE_TYPE(RectTransform, "Engine.RectTransform") {
  t.Property("m_anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin);
  t.Property("m_anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax);
  t.Property("m_anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition);
  t.Property("m_sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta);
  t.Property("m_pivot", &RectTransform::Pivot, &RectTransform::SetPivot);
}

const RectTransform* RectTransform::ParentRect() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->AsRect() : nullptr;
}

// Recomputed at most once per placement epoch, so a write that skips PlacementChanged would leave
// a stale size here. With a parent 200 wide, anchors 0.25 to 0.75 and a size delta of 10, the
// width is 200 * 0.5 + 10 = 110.
Vector2 RectTransform::Size() const {
  const std::uint64_t epoch = PlacementEpoch();
  if (m_sizeEpoch != epoch) {
    const RectTransform* parent = ParentRect();
    m_size = parent ? Vector2::Scale(parent->Size(), m_anchorMax - m_anchorMin) + m_sizeDelta : m_sizeDelta;
    m_sizeEpoch = epoch;
  }
  return m_size;
}

Rect RectTransform::GetRect() const {
  const Vector2 size = Size();
  return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::AnchorRect() const {
  const RectTransform* parent = ParentRect();
  if (!parent) return {};
  const Rect p = parent->GetRect();
  const Vector2 min = p.Min() + Vector2::Scale(p.Size(), m_anchorMin);
  const Vector2 max = p.Min() + Vector2::Scale(p.Size(), m_anchorMax);
  return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

// Without a parent rectangle the anchor rectangle is all zero, so the result is the anchored
// position itself.
Vector2 RectTransform::PivotPointFor(const Vector2& anchoredPosition) const {
  const Rect anchors = AnchorRect();
  return anchors.Min() + Vector2::Scale(anchors.Size(), m_pivot) + anchoredPosition;
}

Vector3 RectTransform::LocalPosition() const { return Vector3(PivotPointFor(m_anchoredPosition), m_localPosition.z); }

void RectTransform::SetLocalPosition(const Vector3& p) {
  // The pivot point for a zero anchored position is the anchor reference point; subtracting it
  // inverts LocalPosition.
  const Vector2 anchored = p.ToVector2() - PivotPointFor(Vector2::Zero());
  // Only z is kept in the base field, since x and y are derived on every read.
  const Vector3 local{0.0f, 0.0f, p.z};
  if (SameBits(m_anchoredPosition, anchored) && SameBits(m_localPosition, local)) return;
  m_anchoredPosition = anchored;
  m_localPosition = local;
  PlacementChanged();
}

Vector3 RectTransform::AnchoredPosition3D() const { return Vector3(m_anchoredPosition, m_localPosition.z); }

void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
  m_anchoredPosition = v.ToVector2();
  m_localPosition.z = v.z;
  PlacementChanged();
}

Vector2 RectTransform::OffsetMin() const { return m_anchoredPosition - Vector2::Scale(m_sizeDelta, m_pivot); }

Vector2 RectTransform::OffsetMax() const {
  return m_anchoredPosition + Vector2::Scale(m_sizeDelta, Vector2::One() - m_pivot);
}

// The size shrinks by the change while the pivot moves by its (1 - pivot) share, which holds the
// upper-right corner. With size delta 100, pivot 0.5 and position 0, moving the offset from -50 to
// -30 gives size delta 80 and position 10, and OffsetMax stays 50.
void RectTransform::SetOffsetMin(const Vector2& v) {
  const Dimensions before = CurrentDimensions();
  const Vector2 change = v - OffsetMin();
  m_sizeDelta -= change;
  m_anchoredPosition += Vector2::Scale(change, Vector2::One() - m_pivot);
  DimensionsWritten(before);
}

void RectTransform::SetOffsetMax(const Vector2& v) {
  const Dimensions before = CurrentDimensions();
  const Vector2 change = v - OffsetMax();
  m_sizeDelta += change;
  m_anchoredPosition += Vector2::Scale(change, m_pivot);
  DimensionsWritten(before);
}

void RectTransform::GetLocalCorners(std::array<Vector3, 4>& corners) const {
  const Rect r = GetRect();
  corners[0] = {r.XMin(), r.YMin(), 0.0f};
  corners[1] = {r.XMin(), r.YMax(), 0.0f};
  corners[2] = {r.XMax(), r.YMax(), 0.0f};
  corners[3] = {r.XMax(), r.YMin(), 0.0f};
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
  GetLocalCorners(corners);
  const Matrix4x4 toWorld = LocalToWorldMatrix();
  for (Vector3& c : corners) c = toWorld.MultiplyPoint3x4(c);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  const RectTransform* parent = ParentRect();
  const float parentSize = parent ? parent->Size()[i] : 0.0f;
  const Dimensions before = CurrentDimensions();
  // For a parent of 200, anchors 0 to 1 and a wanted size of 150, the delta becomes -50.
  m_sizeDelta[i] = size - parentSize * (m_anchorMax[i] - m_anchorMin[i]);
  DimensionsWritten(before);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int i = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
  const bool farEdge = edge == Edge::Top || edge == Edge::Right;
  const float anchor = farEdge ? 1.0f : 0.0f;
  const Dimensions before = CurrentDimensions();
  m_anchorMin[i] = anchor;
  m_anchorMax[i] = anchor;
  m_sizeDelta[i] = size;
  // The pivot is measured inward from the edge, hence negative at the far one: Right, inset 10,
  // size 100, pivot 0.5 gives -60, putting the right edge at -10.
  m_anchoredPosition[i] = farEdge ? -inset - size * (1.0f - m_pivot[i]) : inset + size * m_pivot[i];
  DimensionsWritten(before);
}

// Expects a snapshot taken before the first write. The pivot is not compared because the setters
// calling this leave it alone.
void RectTransform::DimensionsWritten(const Dimensions& before) {
  PlacementChanged();
  SizingChanged();
  if (!before.anchorMin.Equals(m_anchorMin) || !before.anchorMax.Equals(m_anchorMax) ||
      !before.sizeDelta.Equals(m_sizeDelta))
    Resized();
}

void RectTransform::Resized() { LayoutRebuilder::RectResized(*this); }
// Size derives from the parent's, so a new parent is reported like a resize.
void RectTransform::ParentChanged() { LayoutRebuilder::RectResized(*this); }
void RectTransform::ChildrenChanged() { LayoutRebuilder::RectChildrenChanged(*this); }

// Compares against the last seen values, so several changes between two calls raise the number by
// one, and a change that was undone goes unnoticed.
std::uint64_t RectTransform::DimensionsVersion() const {
  const Vector2 size = Size();
  if (!size.Equals(m_seenSize) || !m_pivot.Equals(m_seenPivot)) {
    m_seenSize = size;
    m_seenPivot = m_pivot;
    ++m_dimensionsVersion;
  }
  return m_dimensionsVersion;
}

void RectTransform::UpdateLayout(SceneObject& root) {
  if (!root.IsAlive()) return;
  if (RectTransform* rect = root.GetTransform().AsRect()) rect->ForceUpdateRectTransforms();
  // Children are visited even when this object has no rect transform, as rects may sit deeper
  // down.
  for (const Ref<SceneObject>& child : root.Children())
    if (child.IsAlive()) UpdateLayout(*child);
}

}  // namespace engine
