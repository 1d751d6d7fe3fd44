/*
 * Works out world placement by recursing up the parents, and forwards hierarchy calls to the
 * owning scene object. World rotation and the two matrices are cached against the placement epoch,
 * and the world setters convert into the parent's space before calling the local ones. Hierarchy
 * calls mostly go through Checked() and throw on a destroyed transform, while placement reads
 * treat one without an owner as a root.
 */
#include "engine/scene/transform.h"

#include "engine/scene/scene_object.h"

namespace engine {

OMBRIX_DEFINE_TYPE(Transform, "Engine.Transform") {
  // Registering the accessors instead of the fields keeps epoch changes and a rect transform's
  // override in effect for writes made by property.
  t.Property("m_localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition);
  t.Property("m_localRotation", &Transform::LocalRotation, &Transform::SetLocalRotation);
  t.Property("m_localScale", &Transform::LocalScale, &Transform::SetLocalScale);
}

SceneObject& Transform::Checked() const {
  SceneObject* owner = Owner();
  if (!owner || !IsAlive()) throw DestroyedObjectError("Use of destroyed " + DebugName());
  return *owner;
}

const Transform* Transform::ParentTransform() const {
  SceneObject* owner = Owner();
  if (!owner) return nullptr;
  SceneObject* parent = owner->Parent().Raw();
  return parent ? &parent->GetTransform() : nullptr;
}

Vector3 Transform::Position() const {
  const Transform* parent = ParentTransform();
  return parent ? parent->TransformPoint(LocalPosition()) : LocalPosition();
}

void Transform::SetPosition(const Vector3& world) {
  const Transform* parent = ParentTransform();
  // The inverse of what Position() does, so reading back gives world again, within rounding.
  SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const {
  const std::uint64_t epoch = PlacementEpoch();
  // The recursion stops at the first ancestor already current in this epoch.
  if (m_rotationEpoch != epoch) {
    const Transform* parent = ParentTransform();
    m_rotation = parent ? parent->Rotation() * m_localRotation : m_localRotation;
    m_rotationEpoch = epoch;
  }
  return m_rotation;
}

void Transform::SetRotation(const Quaternion& world) {
  const Transform* parent = ParentTransform();
  // Rotation() computes parent * local, so the inverse must stand on the left: parent *
  // (inverse(parent) * world) = world.
  SetLocalRotation(parent ? Quaternion::Inverse(parent->Rotation()) * world : world);
}

Vector3 Transform::LossyScale() const {
  const Transform* parent = ParentTransform();
  // Not cached: each call walks to the root. A parent scale of (2, 2, 2) and a local one of (1, 3,
  // 1) give (2, 6, 2).
  return parent ? Vector3::Scale(parent->LossyScale(), m_localScale) : m_localScale;
}

const Matrix4x4& Transform::CachedLocalToWorld() const {
  const std::uint64_t epoch = PlacementEpoch();
  if (m_localToWorldEpoch != epoch) {
    // Position comes from the virtual getter, since m_localPosition alone lacks a rect transform's
    // x and y.
    const Matrix4x4 local = Matrix4x4::TRS(LocalPosition(), m_localRotation, m_localScale);
    const Transform* parent = ParentTransform();
    // Parent on the left: a point is placed by the local matrix first, then by the parent's.
    m_localToWorld = parent ? parent->CachedLocalToWorld() * local : local;
    m_localToWorldEpoch = epoch;
  }
  return m_localToWorld;
}

const Matrix4x4& Transform::CachedWorldToLocal() const {
  const std::uint64_t epoch = PlacementEpoch();
  if (m_worldToLocalEpoch != epoch) {
    m_worldToLocal = CachedLocalToWorld().Inverse();
    m_worldToLocalEpoch = epoch;
  }
  return m_worldToLocal;
}

Ref<Transform> Transform::Parent() const {
  const Transform* parent = ParentTransform();
  return Ref<Transform>(const_cast<Transform*>(parent));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  SceneObject* parentObject = nullptr;
  if (parent) {
    parentObject = parent->Owner();
    // A null parent means the scene root, but a destroyed one is refused before the hierarchy is
    // touched.
    if (!parentObject || !parent->IsAlive())
      throw std::invalid_argument("Cannot parent " + DebugName() + " under destroyed " + parent->DebugName());
  }
  Checked().SetParent(parentObject, worldPositionStays);
}

std::size_t Transform::ChildCount() const { return Checked().ChildCount(); }

Ref<Transform> Transform::GetChild(std::size_t index) const {
  return Ref<Transform>(&Checked().Child(index)->GetTransform());
}

Ref<Transform> Transform::Find(std::string_view nameOrPath) const {
  Ref<SceneObject> found = Checked().FindChild(nameOrPath);
  return found ? Ref<Transform>(&found->GetTransform()) : Ref<Transform>();
}

int Transform::GetSiblingIndex() const { return Checked().SiblingIndex(); }
void Transform::SetSiblingIndex(int index) { Checked().SetSiblingIndex(index); }
void Transform::SetAsFirstSibling() { Checked().SetAsFirstSibling(); }
void Transform::SetAsLastSibling() { Checked().SetAsLastSibling(); }

bool Transform::IsChildOf(const Transform& ancestor) const {
  SceneObject* other = ancestor.Owner();
  // An ancestor without an owner yields false before this transform is checked, so that case does
  // not throw.
  return other && Checked().IsChildOf(*other);
}

void Transform::OnDestroyObject() {
  // Keep the object in memory while it is destroyed on our behalf; when the
  // object's own destruction got here, this does nothing.
  Ref<SceneObject> owner(Owner());
  if (owner) Object::DestroyImmediate(owner.Raw());
  // The base class's part runs last, after the owner has been dealt with.
  Component::OnDestroyObject();
}

}  // namespace engine
