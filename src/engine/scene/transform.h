// The placement of a scene object: local position, rotation and scale
// relative to the parent, and the world placement derived from the chain of
// parents. Every scene object has exactly one transform, its first
// component; a RectTransform derives from it.
//
// The hierarchy itself (parent, ordered children) belongs to the scene
// object; the hierarchy calls here forward to it so that code holding a
// transform can walk and change the tree as well.
//
// Destroying a transform destroys its scene object.
//
// Everything here reads and writes the local position through
// LocalPosition/SetLocalPosition, which a rect transform overrides.
//
// The world matrix, its inverse and the world rotation are kept once worked
// out, for as long as nothing that places a transform has changed: every
// setter here and in a rect transform that writes a different value (one
// that writes the value already held is no change), and every change of the hierarchy
// (a new parent, a replaced transform, a destroyed object; the scene object
// reports those through HierarchyChanged), starts a new placement epoch, and
// a value worked out in an older epoch is worked out again. Reads never start
// an epoch, so while nothing changes (a raycast, a layout pass's polling, a
// draw) each transform works out its matrix once and its children build on
// it.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"

namespace engine {

class RectTransform;

class Transform : public Component {
  OMBRIX_COMPONENT(Transform, Component)
  Transform() = default;

  // Virtual: a rect transform derives x and y from its layout.
  virtual Vector3 LocalPosition() const { return m_localPosition; }
  virtual void SetLocalPosition(const Vector3& p) { Place(m_localPosition, p); }
  const Quaternion& LocalRotation() const noexcept { return m_localRotation; }
  void SetLocalRotation(const Quaternion& q) { Place(m_localRotation, q); }
  const Vector3& LocalScale() const noexcept { return m_localScale; }
  void SetLocalScale(const Vector3& s) { Place(m_localScale, s); }
  Vector3 LocalEulerAngles() const { return m_localRotation.EulerAngles(); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

  // World placement.
  Vector3 Position() const;
  void SetPosition(const Vector3& world);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& world);
  // The product of the local scales up the chain (exact without rotations).
  Vector3 LossyScale() const;
  Matrix4x4 LocalToWorldMatrix() const { return CachedLocalToWorld(); }
  Matrix4x4 WorldToLocalMatrix() const { return CachedWorldToLocal(); }
  Vector3 TransformPoint(const Vector3& local) const { return CachedLocalToWorld().MultiplyPoint3x4(local); }
  Vector3 InverseTransformPoint(const Vector3& world) const { return CachedWorldToLocal().MultiplyPoint3x4(world); }

  // Hierarchy, forwarded to the scene object (see scene_object.h).
  Ref<Transform> Parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t ChildCount() const;
  Ref<Transform> GetChild(std::size_t index) const;
  Ref<Transform> Find(std::string_view nameOrPath) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;

  // This transform as a rect transform, or null: cheaper than a cast for
  // the layout code that asks it of every parent and every child.
  virtual const RectTransform* AsRect() const noexcept { return nullptr; }
  virtual RectTransform* AsRect() noexcept { return nullptr; }

  // The hierarchy changed in a way that may move transforms: a parent
  // changed, a transform was replaced or an object left the tree.
  static void HierarchyChanged() noexcept {
    PlacementChanged();
    SizingChanged();
  }

  // Notices the scene object sends its transforms, for those that keep
  // something worked out from the tree (a rect transform tells the layout):
  // children were added, removed or reordered, or one of them was activated
  // or deactivated;
  virtual void ChildrenChanged() {}
  // this transform has a new parent, or has just replaced the object's
  // previous transform.
  virtual void ParentChanged() {}

  // The present placement epoch (see above); values worked out in it are
  // current. It stands while no placement anywhere changes.
  static std::uint64_t PlacementEpoch() noexcept { return s_placementEpoch; }
  // The present sizing epoch: like the placement epoch, but it moves only
  // with what sizes derive from (the hierarchy, and a rect transform's
  // anchors, size delta or pivot), not when something moves, turns or
  // scales. While it stands every rect transform's size and pivot stand.
  static std::uint64_t SizingEpoch() noexcept { return s_sizingEpoch; }

 protected:
  void OnDestroyObject() override;

 protected:
  // Starts a new placement epoch (see above).
  static void PlacementChanged() noexcept { ++s_placementEpoch; }
  // Starts a new sizing epoch (with a new placement epoch).
  static void SizingChanged() noexcept { ++s_sizingEpoch; }
  // Writes a placement value. Writing the value already held (bit for bit)
  // changes nothing, so it keeps the epoch and what was worked out in it.
  template <class T>
  void Place(T& field, const T& value) noexcept {
    if (SameBits(field, value)) return;
    field = value;
    PlacementChanged();
  }
  template <class T>
  static bool SameBits(const T& a, const T& b) noexcept {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  }

  // The parent's transform, or null for a root (or a detached transform).
  const Transform* ParentTransform() const;
  // The stored local position (a rect transform keeps only its z here).
  Vector3 m_localPosition;

 private:
  SceneObject& Checked() const;
  // The kept world matrix and its inverse, worked out again when old.
  const Matrix4x4& CachedLocalToWorld() const;
  const Matrix4x4& CachedWorldToLocal() const;

  Quaternion m_localRotation;
  Vector3 m_localScale = Vector3::One();

  // Starts at 1, so that the epochs of values never worked out (0) are old.
  // The process's, like an id: it only grows, so no engine takes a value of
  // an earlier one for current.
  inline static std::uint64_t s_placementEpoch = 1;
  inline static std::uint64_t s_sizingEpoch = 1;
  // The world values and the epochs they were worked out in.
  mutable Matrix4x4 m_localToWorld;
  mutable Matrix4x4 m_worldToLocal;
  mutable Quaternion m_rotation;
  mutable std::uint64_t m_localToWorldEpoch = 0;
  mutable std::uint64_t m_worldToLocalEpoch = 0;
  mutable std::uint64_t m_rotationEpoch = 0;
};

}  // namespace engine
