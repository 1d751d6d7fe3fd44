#include <cstddef>
#include <optional>
#include <string>

#include "engine/bindings/engine_lua.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/value_types.h"
#include "engine/scene/transform.h"

namespace engine {

void BindTransform(lua::LuaState& state) {
  /// @lua class Engine.Transform : Engine.Component
  /// Position, rotation and scale of a scene object, and its place in the
  /// hierarchy. Vectors and rotations read here are copies: change one and
  /// assign it back (`local p = t.localPosition; p.x = 0; t.localPosition = p`).
  /// Child indices count from 0.
  lua::ClassBinding<Transform>(state, "Engine.Transform")
      .Base<Component>()
      /// @lua Engine.Transform.position: Engine.Vector3 (RW)
      /// World position.
      .Property("position", &Transform::Position, &Transform::SetPosition)
      /// @lua Engine.Transform.localPosition: Engine.Vector3 (RW)
      .Property("localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition)
      /// @lua Engine.Transform.rotation: Engine.Quaternion (RW)
      /// World rotation.
      .Property("rotation", &Transform::Rotation, &Transform::SetRotation)
      /// @lua Engine.Transform.localRotation: Engine.Quaternion (RW)
      .Property("localRotation", &Transform::LocalRotation, &Transform::SetLocalRotation)
      /// @lua Engine.Transform.eulerAngles: Engine.Vector3 (RW)
      /// World rotation as Euler angles in degrees.
      .Property(
          "eulerAngles", [](const Transform& t) { return t.Rotation().EulerAngles(); },
          [](Transform& t, const Vector3& degrees) { t.SetRotation(Quaternion::Euler(degrees)); })
      /// @lua Engine.Transform.localEulerAngles: Engine.Vector3 (RW)
      .Property("localEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles)
      /// @lua Engine.Transform.localScale: Engine.Vector3 (RW)
      .Property("localScale", &Transform::LocalScale, &Transform::SetLocalScale)
      /// @lua Engine.Transform.lossyScale: Engine.Vector3 (R)
      /// The product of the local scales up the chain.
      .Property("lossyScale", &Transform::LossyScale)
      /// @lua Engine.Transform.right: Engine.Vector3 (R)
      /// The world direction of the local x axis (up: y, forward: z).
      .Property("right", [](const Transform& t) { return t.Rotation() * Vector3::Right(); })
      /// @lua Engine.Transform.up: Engine.Vector3 (R)
      .Property("up", [](const Transform& t) { return t.Rotation() * Vector3::Up(); })
      /// @lua Engine.Transform.forward: Engine.Vector3 (R)
      .Property("forward", [](const Transform& t) { return t.Rotation() * Vector3::Forward(); })
      /// @lua Engine.Transform:TransformPoint(local: Engine.Vector3) -> Engine.Vector3
      .Method("TransformPoint", &Transform::TransformPoint)
      /// @lua Engine.Transform:InverseTransformPoint(world: Engine.Vector3) -> Engine.Vector3
      .Method("InverseTransformPoint", &Transform::InverseTransformPoint)
      /// @lua Engine.Transform:TransformDirection(local: Engine.Vector3) -> Engine.Vector3
      /// Rotation only.
      .Method("TransformDirection", [](const Transform& t, const Vector3& v) { return t.Rotation() * v; })
      /// @lua Engine.Transform:InverseTransformDirection(world: Engine.Vector3) -> Engine.Vector3
      .Method("InverseTransformDirection",
              [](const Transform& t, const Vector3& v) { return Quaternion::Inverse(t.Rotation()) * v; })
      /// @lua Engine.Transform:Translate(offset: Engine.Vector3)
      /// Moves by offset in world space.
      .Method("Translate", [](Transform& t, const Vector3& offset) { t.SetPosition(t.Position() + offset); })
      /// @lua Engine.Transform.parent: Engine.Transform|nil (RW)
      /// Setting it keeps the world placement; nil moves the object to the scene root.
      .Property("parent", &Transform::Parent, [](Transform& t, Transform* parent) { t.SetParent(parent, true); })
      /// @lua Engine.Transform:SetParent(parent: Engine.Transform?, worldPositionStays: boolean?)
      /// As the last child of parent; worldPositionStays (default true) keeps
      /// the world placement, false the local one. Moving under itself or a
      /// descendant is an error.
      .Method("SetParent",
              [](Transform& t, Transform* parent, std::optional<bool> worldPositionStays) {
                t.SetParent(parent, worldPositionStays.value_or(true));
              })
      /// @lua Engine.Transform.childCount: integer (R)
      .Property("childCount", &Transform::ChildCount)
      /// @lua Engine.Transform:GetChild(index: integer) -> Engine.Transform
      /// An index out of range is an error.
      .Method("GetChild", &Transform::GetChild)
      /// @lua Engine.Transform:Find(nameOrPath: string) -> Engine.Transform|nil
      /// A direct child by name, or a path "a/b" through children; inactive ones too.
      .Method("Find", [](const Transform& t, const std::string& name) { return t.Find(name); })
      /// @lua Engine.Transform:GetSiblingIndex() -> integer
      .Method("GetSiblingIndex", &Transform::GetSiblingIndex)
      /// @lua Engine.Transform:SetSiblingIndex(index: integer)
      /// The index is clamped to the valid range.
      .Method("SetSiblingIndex", &Transform::SetSiblingIndex)
      /// @lua Engine.Transform:SetAsFirstSibling()
      .Method("SetAsFirstSibling", &Transform::SetAsFirstSibling)
      /// @lua Engine.Transform:SetAsLastSibling()
      .Method("SetAsLastSibling", &Transform::SetAsLastSibling)
      /// @lua Engine.Transform:IsChildOf(ancestor: Engine.Transform) -> boolean
      /// True for the transform itself too.
      .Method("IsChildOf", &Transform::IsChildOf)
      .Register();
}

}  // namespace engine
