/*
 * Ties a component to its scene object, gives access to its fields by stored name, and undoes the
 * tie on destruction. Field access looks the name up in the run-time type, so a subclass's own
 * fields are found through a plain Component. Once OnDestroyObject has cleared the owner,
 * GameObject() is empty, GetTransform() throws and DebugName() uses the remembered name.
 */
#include "engine/scene/component.h"

#include <algorithm>

#include "engine/base/guarded_call.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_shape.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

// Replaces every object reference in the value (also inside lists and
// records) by null; true when there was one.
bool DropReferences(Value& value) {
  if (const Ref<Object>* ref = value.AsObject()) {
    // A reference that is already null does not count, so it alone causes no write to the field.
    if (!ref->Raw()) return false;
    value = Value();
    return true;
  }
  bool dropped = false;
  // The |= evaluates its right side each time, so the items after the first hit are cleared too.
  if (ValueList* list = value.AsList())
    for (Value& item : *list) dropped |= DropReferences(item);
  if (ValueRecord* record = value.AsRecord())
    for (auto& entry : record->Entries()) dropped |= DropReferences(entry.second);
  return dropped;
}

}  // namespace

OMBRIX_DEFINE_TYPE(Component, "Engine.Component") {}

std::string Component::DebugName() const {
  return std::string(KindName()) + " '" + (m_owner ? m_owner->Name() : m_lastOwnerName) + "'";
}

Ref<SceneObject> Component::GameObject() const {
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
  if (SceneObject* owner = std::exchange(m_owner, nullptr)) {
    // Copied while the owner is still at hand, for messages such as the one GetTransform() throws
    // later.
    m_lastOwnerName = owner->Name();
    auto& list = owner->m_components;
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) list.erase(it);
    SceneShape::Changed();
  }
  // Objects that refer to each other through their fields would otherwise
  // keep each other in memory for ever.
  for (const FieldInfo* field : Type().AllFields()) {
    // One guarded call per field, so that a failing getter or setter does not cost the other
    // fields their cleanup.
    CallGuarded([&] {
      Value value = field->get(static_cast<const Component*>(this));
      // A list of an object and a 5 is written back as null and 5. A field without references
      // skips its setter and whatever that would trigger.
      if (DropReferences(value)) field->set(static_cast<Component*>(this), value);
    });
  }
}

}  // namespace engine
