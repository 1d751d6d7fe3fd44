// The placement of a UI element: a rectangle laid out inside its parent's
// rectangle.
//
// Layout values (all in the parent's local units):
//   anchors (AnchorMin, AnchorMax): fractions of the parent rectangle; the
//     anchor rectangle runs from parent.min + anchorMin * parent.size to
//     parent.min + anchorMax * parent.size.
//   SizeDelta: how much larger the rectangle is than its anchor rectangle,
//     so size = anchor rectangle size + sizeDelta.
//   Pivot: the point of the rectangle (fractions of its size) that sits at
//     the local position, and about which it rotates and scales.
//   AnchoredPosition: where the pivot is, relative to the anchor reference
//     point, the point of the anchor rectangle at the pivot's fractions.
// So the local position's x and y are always
//   anchorRect.min + anchorRect.size * pivot + anchoredPosition,
// derived whenever they are read; its z is stored. A rect transform whose
// parent has no rect transform (or that is a root) has no anchor
// rectangle: its size is sizeDelta and its anchored position is its local
// position.
//
// These five values are independent of each other, so they may be set in any
// order, by code or through serialized fields (object templates and
// Instantiate set them field by field), with the same result; a parent's
// change of size, anchors or pivot moves and resizes its children at once
// because theirs are derived from it. Setting the local (or world) position
// sets the anchored position that gives it. The offsets, the
// size-with-current-anchors and the inset-from-edge setters are written in
// terms of the five values as well.
//
// Reparenting keeps the layout values: with worldPositionStays the
// anchored position is re-derived so that the world position stays, without
// it the element is laid out in the new parent as it was in the old one.
//
// GetRect() is the rectangle in the element's own local space, relative to
// the pivot: (-pivot.x * width, -pivot.y * height, width, height).
//
// The layout hears of what may change a layout's inputs (see
// layout_rebuilder.h): a write that changes the anchors, the size delta or
// the pivot (the size of this rect and of those below it may follow), a
// new parent, and changes of the children. Moving a rect (anchored, local
// or world position, rotation, scale) tells it nothing.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/scene/transform.h"

namespace engine {

class SceneObject;

class RectTransform : public Transform {
  OMBRIX_COMPONENT(RectTransform, Transform)
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  RectTransform() = default;

  const Vector2& AnchorMin() const noexcept { return m_anchorMin; }
  void SetAnchorMin(const Vector2& v) { SetDimension(m_anchorMin, v); }
  const Vector2& AnchorMax() const noexcept { return m_anchorMax; }
  void SetAnchorMax(const Vector2& v) { SetDimension(m_anchorMax, v); }
  const Vector2& Pivot() const noexcept { return m_pivot; }
  void SetPivot(const Vector2& v) { SetDimension(m_pivot, v); }
  const Vector2& AnchoredPosition() const noexcept { return m_anchoredPosition; }
  void SetAnchoredPosition(const Vector2& v) { Set(m_anchoredPosition, v); }
  // The anchored position with the local position's z.
  Vector3 AnchoredPosition3D() const;
  void SetAnchoredPosition3D(const Vector3& v);
  const Vector2& SizeDelta() const noexcept { return m_sizeDelta; }
  void SetSizeDelta(const Vector2& v) { SetDimension(m_sizeDelta, v); }
  // The lower-left corner relative to the lower-left anchor:
  // anchoredPosition - sizeDelta * pivot. Setting it keeps the upper-right
  // corner where it is.
  Vector2 OffsetMin() const;
  void SetOffsetMin(const Vector2& v);
  // The upper-right corner relative to the upper-right anchor:
  // anchoredPosition + sizeDelta * (1 - pivot). Setting it keeps the
  // lower-left corner.
  Vector2 OffsetMax() const;
  void SetOffsetMax(const Vector2& v);

  // The local position: x and y derived from the layout (see above).
  Vector3 LocalPosition() const override;
  void SetLocalPosition(const Vector3& p) override;

  // The rectangle in local space, relative to the pivot.
  engine::Rect GetRect() const;
  // Width and height.
  Vector2 Size() const;
  // The rectangle's corners in local space (z 0) and in world space, in the
  // order bottom-left, top-left, top-right, bottom-right.
  void GetLocalCorners(std::array<Vector3, 4>& corners) const;
  void GetWorldCorners(std::array<Vector3, 4>& corners) const;

  // Sets sizeDelta so that the size on that axis is `size` with the
  // present anchors and parent.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors both anchors of the edge's axis to that edge of the parent and
  // places the rectangle `inset` units inside it with the given size.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // A number that grows whenever the rectangle's size or pivot has changed
  // since it was last asked (the change is noticed when asked, so it works
  // also for changes that come from a parent).
  std::uint64_t DimensionsVersion() const;
  // Notices changes of this rect transform's dimensions now.
  void ForceUpdateRectTransforms() { (void)DimensionsVersion(); }
  // Notices the changes of every rect transform in the tree below `root`
  // (the root included): the per-frame layout pass.
  static void UpdateLayout(SceneObject& root);

  const RectTransform* AsRect() const noexcept override { return this; }
  RectTransform* AsRect() noexcept override { return this; }

  void ChildrenChanged() override;
  void ParentChanged() override;

 private:
  friend struct LayoutRebuilds;

  // Writes a layout value; every placement below may move.
  void Set(Vector2& value, const Vector2& v) { Place(value, v); }
  // The same for a value that sizes derive from (anchors, size delta,
  // pivot): a change is told to the layout.
  void SetDimension(Vector2& value, const Vector2& v) {
    if (SameBits(value, v)) return;
    const bool changed = !value.Equals(v);
    value = v;
    PlacementChanged();
    SizingChanged();
    if (changed && !(m_layoutNotices & kResizedNotice)) Resized();
  }
  // Tells the layout that the size or pivot of this rect, and the sizes
  // below it, may have changed.
  void Resized();
  // The values sizes derive from, for the setters that write several.
  struct Dimensions {
    Vector2 anchorMin, anchorMax, sizeDelta;
  };
  Dimensions CurrentDimensions() const { return {m_anchorMin, m_anchorMax, m_sizeDelta}; }
  // After such a write: every placement may move; a change is told.
  void DimensionsWritten(const Dimensions& before);
  // The parent's rect transform, or null.
  const RectTransform* ParentRect() const;
  // The anchor rectangle in the parent's local space, relative to the
  // parent's pivot; (0, 0, 0, 0) without a parent rectangle.
  engine::Rect AnchorRect() const;
  // The local x and y of the pivot for a given anchored position.
  Vector2 PivotPointFor(const Vector2& anchoredPosition) const;

  Vector2 m_anchorMin{0.5f, 0.5f};
  Vector2 m_anchorMax{0.5f, 0.5f};
  Vector2 m_anchoredPosition;
  Vector2 m_sizeDelta{100.0f, 100.0f};
  Vector2 m_pivot{0.5f, 0.5f};

  // Size() as worked out in the placement epoch m_sizeEpoch (transform.h).
  mutable Vector2 m_size;
  mutable std::uint64_t m_sizeEpoch = 0;

  // What DimensionsVersion last saw; NaN before the first time, so that the
  // first question counts as a change.
  mutable Vector2 m_seenSize{std::numeric_limits<float>::quiet_NaN(), 0.0f};
  mutable Vector2 m_seenPivot;
  mutable std::uint64_t m_dimensionsVersion = 0;

  // The notices about this rect the layout holds and has not yet looked at;
  // while any are held, the rect is on the layout's list once.
  static constexpr std::uint8_t kResizedNotice = 1;
  static constexpr std::uint8_t kChildrenNotice = 2;
  std::uint8_t m_layoutNotices = 0;
};

}  // namespace engine
