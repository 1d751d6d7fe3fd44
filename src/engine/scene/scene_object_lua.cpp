#include <optional>
#include <string>

#include "engine/bindings/engine_lua.h"
#include "engine/lua/call_context.h"
#include "engine/lua/callable_class.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/component_queries.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

namespace {

// GameObject.New(name?, type...): a new root object with the components.
int NewGameObject(lua::CallContext& context) {
  const std::optional<std::string> name = context.Arg<std::optional<std::string>>(1);
  Ref<SceneObject> object = SceneObject::Create(name.value_or("GameObject"));
  for (int n = 2; n <= context.ArgCount(); ++n) {
    const lua::ComponentType type = context.Arg<lua::ComponentType>(n);
    if (!type.type) throw lua::ArgTypeError(context.First() + n - 1, type.NotFoundMessage());
    object->AddComponent(*type.type);
  }
  return context.Return(object);
}

}  // namespace

void BindGameObject(lua::LuaState& state) {
  /// @lua class Engine.GameObject : Engine.Object
  /// A scene object: name, activation, layer, tag, its transform and its
  /// components. Component types are given as a class table (Engine.Image)
  /// or a type name ("Image", "Framework.ButtonEx"); a name no type has
  /// finds nothing.
  lua::ClassBinding<SceneObject> binding(state, "Engine.GameObject");
  binding.Base<Object>();
  binding
      /// @lua Engine.GameObject.New(name: string?, ...: component type) -> Engine.GameObject
      /// Also called as Engine.GameObject(name, ...): a new active root object
      /// named name ("GameObject" when nil) with the given components added;
      /// a name no component type has is an error that names it.
      .RawStaticMethod("New", &NewGameObject)
      /// @lua Engine.GameObject.Find(name: string) -> Engine.GameObject|nil
      /// The first object active in the hierarchy with this name; a path
      /// "A/B" starts at a root named A.
      .StaticMethod("Find", [](const std::string& name) { return SceneObject::Find(name); })
      /// @lua Engine.GameObject.activeSelf: boolean (R)
      .Property("activeSelf", &SceneObject::ActiveSelf)
      /// @lua Engine.GameObject.activeInHierarchy: boolean (R)
      .Property("activeInHierarchy", &SceneObject::ActiveInHierarchy)
      /// @lua Engine.GameObject:SetActive(active: boolean)
      .Method("SetActive", &SceneObject::SetActive)
      /// @lua Engine.GameObject.layer: integer (RW)
      /// 0..31; other values are an error.
      .Property("layer", &SceneObject::Layer, &SceneObject::SetLayer)
      /// @lua Engine.GameObject.tag: string (RW)
      .Property(
          "tag", [](const SceneObject& o) { return o.Tag(); },
          [](SceneObject& o, std::string tag) { o.SetTag(std::move(tag)); })
      /// @lua Engine.GameObject:CompareTag(tag: string) -> boolean
      .Method("CompareTag", [](const SceneObject& o, const std::string& tag) { return o.Tag() == tag; })
      /// @lua Engine.GameObject.transform: Engine.Transform (R)
      /// A rect transform reads as Engine.RectTransform.
      .Property("transform", [](const SceneObject& o) -> Transform& { return o.GetTransform(); })
      /// @lua Engine.GameObject.gameObject: Engine.GameObject (R)
      /// The object itself.
      .Property("gameObject", [](const SceneObject& o) -> const SceneObject& { return o; })
      /// @lua Engine.GameObject:AddComponent(type: component type) -> Engine.Component
      /// The new component (adding a transform type may replace the
      /// transform); an unknown type ("no component type named 'Nope'") or
      /// one that cannot be created is an error.
      .Method("AddComponent", [](SceneObject& o, lua::ComponentType type) {
        if (!type.type) throw std::invalid_argument("AddComponent: " + type.NotFoundMessage());
        return o.AddComponent(*type.type);
      });
  /// @lua Engine.GameObject:GetComponent(type: component type) -> Engine.Component|nil
  /// The first component of the type (or of a type derived from it).
  /// @lua Engine.GameObject:GetComponents(type: component type) -> Engine.Component[]
  /// @lua Engine.GameObject:GetComponentInChildren(type: component type, includeInactive: boolean?) -> Engine.Component|nil
  /// This object, then its descendants depth first; inactive objects are
  /// passed over unless includeInactive.
  /// @lua Engine.GameObject:GetComponentsInChildren(type: component type, includeInactive: boolean?) -> Engine.Component[]
  /// @lua Engine.GameObject:GetComponentInParent(type: component type, includeInactive: boolean?) -> Engine.Component|nil
  /// This object, then its ancestors.
  lua::BindComponentQueries(binding, [](const SceneObject& o) { return &o; });
  binding.Register();
  lua::MakeClassCallable(state, "Engine.GameObject");
}

}  // namespace engine
