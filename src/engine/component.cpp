/*
 * Ties a component to its owning scene object and gives access to its registered fields by name.
 * While m_owner is set, the accessors go through it; OnDestroyObject cuts the link and keeps the
 * owner's name, so DebugName can still describe the component in errors.
 */
#include "engine/component.h"

#include <algorithm>

#include "engine/scene_object.h"
#include "engine/transform.h"

namespace engine {

OMBRIX_DEFINE_TYPE(Component, "Engine.Component") {}

std::string Component::DebugName() const {
  return std::string(KindName()) + " '" + (m_owner ? m_owner->Name() : m_lastOwnerName) + "'";
}

Ref<SceneObject> Component::GameObject() const {
  // A destroyed or detached component yields an empty reference here, whereas GetTransform throws,
  // as it has no reference to return.
  if (!IsAlive() || !m_owner) return {};
  return Ref<SceneObject>(m_owner);
}

Transform& Component::GetTransform() const {
  if (!IsAlive() || !m_owner) throw DestroyedObjectError("Use of destroyed " + DebugName());
  return m_owner->GetTransform();
}

Value Component::GetField(std::string_view name) const {
  const FieldInfo* field = Type().FindField(name);
  if (!field) throw FieldError(Type().FullName() + " has no field '" + std::string(name) + "'");
  return field->get(static_cast<const Component*>(this));
}

void Component::SetField(std::string_view name, const Value& value) {
  const FieldInfo* field = Type().FindField(name);
  if (!field) throw FieldError(Type().FullName() + " has no field '" + std::string(name) + "'");
  field->set(static_cast<Component*>(this), value);
}

void Component::OnDestroyObject() {
  // Clearing m_owner first makes a second call return at once.
  SceneObject* owner = std::exchange(m_owner, nullptr);
  if (!owner) return;
  m_lastOwnerName = owner->Name();
  auto& list = owner->m_components;
  auto it = std::find(list.begin(), list.end(), this);
  if (it != list.end()) list.erase(it);
}

}  // namespace engine
