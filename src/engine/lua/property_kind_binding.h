// Get<kind> and Set<kind> for one kind of shader property (Float, Int, Color,
// Vector, Texture), each by property name and by property id: the pattern
// that materials and material property blocks share.
#pragma once

#include <string>

#include "engine/lua/class_binding.h"

namespace engine::lua {

// `target(self)` reaches what holds the properties (the bound object itself,
// or a value inside it); `get(target, key)` and `set(target, key, value)`
// take a name or an id as key.
template <class V, class T, class Target, class Get, class Set>
void BindPropertyKind(ClassBinding<T>& binding, const std::string& kind, Target target, Get get, Set set) {
  binding
      .Method("Get" + kind,
              [target, get](const T& self, const std::string& name) -> V { return get(target(self), name); })
      .Method("Get" + kind, [target, get](const T& self, int id) -> V { return get(target(self), id); })
      .Method("Set" + kind,
              [target, set](T& self, const std::string& name, V value) { set(target(self), name, value); })
      .Method("Set" + kind, [target, set](T& self, int id, V value) { set(target(self), id, value); });
}

}  // namespace engine::lua
