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
#pragma once

#include <string_view>

#include "engine/component.h"
#include "engine/matrix4x4.h"
#include "engine/quaternion.h"
#include "engine/vector3.h"

namespace engine {

class Transform : public Component {
  OMBRIX_COMPONENT(Transform, Component)
  Transform() = default;

  // Virtual: a rect transform derives x and y from its layout.
  virtual Vector3 LocalPosition() const { return m_localPosition; }
  virtual void SetLocalPosition(const Vector3& p) { m_localPosition = p; }
  const Quaternion& LocalRotation() const noexcept { return m_localRotation; }
  void SetLocalRotation(const Quaternion& q) { m_localRotation = q; }
  const Vector3& LocalScale() const noexcept { return m_localScale; }
  void SetLocalScale(const Vector3& s) { m_localScale = s; }
  Vector3 LocalEulerAngles() const { return m_localRotation.EulerAngles(); }
  void SetLocalEulerAngles(const Vector3& degrees) { m_localRotation = Quaternion::Euler(degrees); }

  // World placement.
  Vector3 Position() const;
  void SetPosition(const Vector3& world);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& world);
  // The product of the local scales up the chain (exact without rotations).
  Vector3 LossyScale() const;
  Matrix4x4 LocalToWorldMatrix() const;
  Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
  Vector3 TransformPoint(const Vector3& local) const { return LocalToWorldMatrix().MultiplyPoint3x4(local); }
  Vector3 InverseTransformPoint(const Vector3& world) const {
    return WorldToLocalMatrix().MultiplyPoint3x4(world);
  }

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

 protected:
  void OnDestroyObject() override;

 protected:
  // The parent's transform, or null for a root (or a detached transform).
  const Transform* ParentTransform() const;
  // The stored local position (a rect transform keeps only its z here).
  Vector3 m_localPosition;

 private:
  SceneObject& Checked() const;

  Quaternion m_localRotation;
  Vector3 m_localScale = Vector3::One();
};

}  // namespace engine
