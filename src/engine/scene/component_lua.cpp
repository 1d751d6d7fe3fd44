#include <string>

#include "engine/bindings/engine_lua.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/component_queries.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

void BindComponent(lua::LuaState& state) {
  /// @lua class Engine.Component : Engine.Object
  /// Base of everything on a scene object. Its name and tag are those of its
  /// scene object. Queries from GetComponent to GetComponentInParent work as
  /// the GameObject's, from the component's scene object.
  lua::ClassBinding<Component> binding(state, "Engine.Component");
  binding.Base<Object>();
  binding
      /// @lua Engine.Component.gameObject: Engine.GameObject (R)
      .Property("gameObject", &Component::GameObject)
      /// @lua Engine.Component.transform: Engine.Transform (R)
      .Property("transform", [](const Component& c) -> Transform& { return c.GetTransform(); })
      /// @lua Engine.Component.name: string (RW)
      /// The scene object's name.
      .Property(
          "name", [](const Component& c) { return c.Owner() ? c.Owner()->Name() : std::string(); },
          [](Component& c, std::string name) {
            if (c.Owner()) c.Owner()->SetName(std::move(name));
          })
      /// @lua Engine.Component.tag: string (RW)
      .Property(
          "tag", [](const Component& c) { return c.Owner() ? c.Owner()->Tag() : std::string(); },
          [](Component& c, std::string tag) {
            if (c.Owner()) c.Owner()->SetTag(std::move(tag));
          })
      /// @lua Engine.Component:CompareTag(tag: string) -> boolean
      .Method("CompareTag",
              [](const Component& c, const std::string& tag) { return c.Owner() && c.Owner()->Tag() == tag; });
  /// @lua Engine.Component:GetComponent(type: component type) -> Engine.Component|nil
  /// @lua Engine.Component:GetComponents(type: component type) -> Engine.Component[]
  /// @lua Engine.Component:GetComponentInChildren(type: component type, includeInactive: boolean?) -> Engine.Component|nil
  /// @lua Engine.Component:GetComponentsInChildren(type: component type, includeInactive: boolean?) -> Engine.Component[]
  /// @lua Engine.Component:GetComponentInParent(type: component type, includeInactive: boolean?) -> Engine.Component|nil
  lua::BindComponentQueries(binding, [](const Component& c) -> const SceneObject* { return c.Owner(); });
  binding.Register();
}

}  // namespace engine
