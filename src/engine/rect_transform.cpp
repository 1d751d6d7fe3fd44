/*
 * Computes a rectangle's size and position from its anchors, pivot, anchored position and size
 * delta, relative to the parent rectangle. Nothing derived is cached for reading: Size climbs the
 * chain of parents on each call, and the rect, corners and local position build on it. The setters
 * work backwards, solving for the stored fields that give the requested result. DimensionsVersion
 * compares the current size and pivot with those last seen, and UpdateLayout walks a tree of
 * objects from the top down.
 */
#include "engine/rect_transform.h"

#include "engine/scene_object.h"

namespace engine {

OMBRIX_DEFINE_TYPE(RectTransform, "Engine.RectTransform") {
  t.Field("m_anchorMin", &RectTransform::m_anchorMin);
  t.Field("m_anchorMax", &RectTransform::m_anchorMax);
  t.Field("m_anchoredPosition", &RectTransform::m_anchoredPosition);
  t.Field("m_sizeDelta", &RectTransform::m_sizeDelta);
  t.Field("m_pivot", &RectTransform::m_pivot);
}

const RectTransform* RectTransform::ParentRect() const {
  // Null both at the root and under a parent with a plain Transform; the callers treat these two
  // cases alike.
  return dynamic_cast<const RectTransform*>(ParentTransform());
}

Vector2 RectTransform::Size() const {
  const RectTransform* parent = ParentRect();
  if (!parent) return m_sizeDelta;
  // The anchors' share of the parent plus the delta: a parent 200 wide, anchors 0.25 to 0.75 and a
  // delta of 20 give 120. A negative delta makes the rectangle smaller than its anchor span.
  return Vector2::Scale(parent->Size(), m_anchorMax - m_anchorMin) + m_sizeDelta;
}

// In local space, where the pivot is the origin: size 100 by 50 with pivot (0.5, 0.5) starts at
// (-50, -25).
Rect RectTransform::GetRect() const {
  const Vector2 size = Size();
  return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

// The area between the anchors, in the parent's local space. For a parent x range of -50 to 50,
// anchors 0.25 and 0.75 give -25 to 25.
Rect RectTransform::AnchorRect() const {
  const RectTransform* parent = ParentRect();
  if (!parent) return {};
  const Rect p = parent->GetRect();
  const Vector2 min = p.Min() + Vector2::Scale(p.Size(), m_anchorMin);
  const Vector2 max = p.Min() + Vector2::Scale(p.Size(), m_anchorMax);
  return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

Vector2 RectTransform::PivotPointFor(const Vector2& anchoredPosition) const {
  const Rect anchors = AnchorRect();
  return anchors.Min() + Vector2::Scale(anchors.Size(), m_pivot) + anchoredPosition;
}

Vector3 RectTransform::LocalPosition() const {
  return Vector3(PivotPointFor(m_anchoredPosition), m_localPosition.z);
}

void RectTransform::SetLocalPosition(const Vector3& p) {
  // Solves LocalPosition for the anchored position: the pivot point at zero offset is what the
  // anchors alone contribute.
  m_anchoredPosition = p.ToVector2() - PivotPointFor(Vector2::Zero());
  // x and y are cleared because LocalPosition derives them from the anchors; only z is read from
  // this field.
  m_localPosition = {0.0f, 0.0f, p.z};
}

Vector3 RectTransform::AnchoredPosition3D() const { return Vector3(m_anchoredPosition, m_localPosition.z); }

void RectTransform::SetAnchoredPosition3D(const Vector3& v) {
  m_anchoredPosition = v.ToVector2();
  m_localPosition.z = v.z;
}

Vector2 RectTransform::OffsetMin() const { return m_anchoredPosition - Vector2::Scale(m_sizeDelta, m_pivot); }

Vector2 RectTransform::OffsetMax() const {
  return m_anchoredPosition + Vector2::Scale(m_sizeDelta, Vector2::One() - m_pivot);
}

// Moves the lower-left corner and keeps the upper-right one. With size 100, pivot 0.5 and position
// 0, changing the minimum from -50 to -30 gives size 80 and position 10, so the maximum stays 50.
void RectTransform::SetOffsetMin(const Vector2& v) {
  const Vector2 change = v - OffsetMin();
  m_sizeDelta -= change;
  m_anchoredPosition += Vector2::Scale(change, Vector2::One() - m_pivot);
}

// The mirror case: the growth is shared out by the pivot itself, which leaves OffsetMin where it
// was.
void RectTransform::SetOffsetMax(const Vector2& v) {
  const Vector2 change = v - OffsetMax();
  m_sizeDelta += change;
  m_anchoredPosition += Vector2::Scale(change, m_pivot);
}

// Order is lower-left, upper-left, upper-right, lower-right; GetWorldCorners keeps it.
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
  // Size solved for the delta: 150 wanted, with anchors spanning half of a 200 parent, gives 50.
  m_sizeDelta[i] = size - parentSize * (m_anchorMax[i] - m_anchorMin[i]);
}

// Both anchors go to the chosen edge on one axis, so the size no longer depends on the parent
// there. For Right with inset 10, size 100 and pivot 0.5 the position is -60, which puts the right
// edge at -10.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int i = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
  const bool farEdge = edge == Edge::Top || edge == Edge::Right;
  const float anchor = farEdge ? 1.0f : 0.0f;
  m_anchorMin[i] = anchor;
  m_anchorMax[i] = anchor;
  m_sizeDelta[i] = size;
  m_anchoredPosition[i] = farEdge ? -inset - size * (1.0f - m_pivot[i]) : inset + size * m_pivot[i];
}

// Changes are noticed only when this is called: several between two calls raise the version once,
// and one that was undone in between doesn't raise it. A resized parent counts, since Size reads
// it.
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
  // The object comes before its children. One with a plain Transform is passed over, but its
  // children are still visited.
  if (auto* rect = dynamic_cast<RectTransform*>(&root.GetTransform())) rect->ForceUpdateRectTransforms();
  for (const Ref<SceneObject>& child : root.Children())
    if (child.IsAlive()) UpdateLayout(*child);
}

}  // namespace engine
