// The component queries that GameObject and Component share in Lua:
// GetComponent, GetComponents, GetComponentInChildren,
// GetComponentsInChildren, GetComponentInParent. Each takes a ComponentType
// (component_type.h); components come out as their most derived bound
// class. `objectOf(const T&)` gives the scene object to ask (nullptr: none,
// the queries then find nothing).
#pragma once

#include <optional>
#include <vector>

#include "engine/lua/class_binding.h"
#include "engine/lua/component_type.h"
#include "engine/scene/scene_object.h"

namespace engine::lua {

template <class T, class ObjectOf>
void BindComponentQueries(ClassBinding<T>& binding, ObjectOf objectOf) {
  using Found = Ref<Component>;
  using All = std::vector<Ref<Component>>;
  binding
      .Method("GetComponent",
              [objectOf](const T& self, ComponentType type) {
                const SceneObject* object = objectOf(self);
                return object && type.type ? object->GetComponent(*type.type) : Found();
              })
      .Method("GetComponents",
              [objectOf](const T& self, ComponentType type) {
                const SceneObject* object = objectOf(self);
                return object && type.type ? object->GetComponents(*type.type) : All();
              })
      .Method("GetComponentInChildren",
              [objectOf](const T& self, ComponentType type, std::optional<bool> includeInactive) {
                const SceneObject* object = objectOf(self);
                return object && type.type ? object->GetComponentInChildren(*type.type, includeInactive.value_or(false))
                                           : Found();
              })
      .Method("GetComponentsInChildren",
              [objectOf](const T& self, ComponentType type, std::optional<bool> includeInactive) {
                const SceneObject* object = objectOf(self);
                return object && type.type
                           ? object->GetComponentsInChildren(*type.type, includeInactive.value_or(false))
                           : All();
              })
      .Method("GetComponentInParent",
              [objectOf](const T& self, ComponentType type, std::optional<bool> includeInactive) {
                const SceneObject* object = objectOf(self);
                return object && type.type ? object->GetComponentInParent(*type.type, includeInactive.value_or(false))
                                           : Found();
              });
}

}  // namespace engine::lua
