#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/base/hide_flags.h"
#include "engine/base/object.h"
#include "engine/bindings/engine_lua.h"
#include "engine/graphics/material.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/enum_binding.h"
#include "engine/scene/engine.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace engine {

namespace {

// A copy of the original: a scene object's tree or a component's (with its
// object), placed under `parent`; a material's properties in a new material.
Ref<Object> InstantiateObject(const Object& original, Transform* parent) {
  SceneObject* under = parent ? parent->Owner() : nullptr;
  if (const auto* object = dynamic_cast<const SceneObject*>(&original)) return Instantiate(*object, under);
  if (const auto* component = dynamic_cast<const Component*>(&original)) return Instantiate(*component, under);
  if (const auto* material = dynamic_cast<const Material*>(&original)) return MakeRef<Material>(*material);
  throw std::invalid_argument(std::string("Instantiate: cannot copy a ") + original.KindName());
}

}  // namespace

void BindObject(lua::LuaState& state) {
  /// @lua class Engine.Object
  /// Base of every engine object: scene objects, components, textures,
  /// sprites, materials. A destroyed object counts as absent
  /// (LuaHelper.IsNull(obj) is true) and using its members is an error
  /// "Use of destroyed <kind> '<name>'".
  lua::ClassBinding<Object>(state, "Engine.Object")
      /// @lua Engine.Object.name: string (RW)
      .Property(
          "name", [](const Object& o) { return o.Name(); },
          [](Object& o, std::string name) { o.SetName(std::move(name)); })
      /// @lua Engine.Object.hideFlags: integer (RW)
      /// A sum of Engine.HideFlags members.
      .Property("hideFlags", &Object::HideFlagsValue, [](Object& o, int flags) { o.SetHideFlags(flags); })
      /// @lua Engine.Object:GetInstanceID() -> integer
      /// Unique in the process.
      .Method("GetInstanceID", [](const Object& o) { return static_cast<std::int64_t>(o.InstanceId()); })
      /// @lua Engine.Object.Destroy(obj: Engine.Object?)
      /// Destroys the object at the end of the frame (a component: only the
      /// component; a transform: its scene object). Nil or destroyed: nothing.
      .StaticMethod("Destroy", [](Object* obj) { Destroy(obj); })
      /// @lua Engine.Object.DestroyImmediate(obj: Engine.Object?)
      /// Destroys the object now.
      .StaticMethod("DestroyImmediate", [](Object* obj) { Object::DestroyImmediate(obj); })
      /// @lua Engine.Object.Instantiate(original: Engine.Object, parent: Engine.Transform?) -> Engine.Object
      /// A copy of a scene object (with its children and components), of a
      /// component (with its scene object; the copy's component is returned)
      /// or of a material; scene objects go under parent when given. Other
      /// objects are an error.
      .StaticMethod("Instantiate",
                    [](const Object& original, Transform* parent) { return InstantiateObject(original, parent); })
      /// @lua Engine.Object.DontDestroyOnLoad(obj: Engine.Object?)
      /// Keeps the object (a component: its scene object) across scene changes.
      .StaticMethod("DontDestroyOnLoad", [](Object* obj) { DontDestroyOnLoad(obj); })
      .Register();

  /// @lua enum Engine.HideFlags { None = 0, HideInHierarchy = 1, HideInInspector = 2, DontSaveInEditor = 4, NotEditable = 8, DontSaveInBuild = 16, DontUnloadUnusedAsset = 32, DontSave = 52, HideAndDontSave = 61 }
  lua::EnumBinding<HideFlags>(state, "Engine.HideFlags")
      .Value("None", HideFlags::None)
      .Value("HideInHierarchy", HideFlags::HideInHierarchy)
      .Value("HideInInspector", HideFlags::HideInInspector)
      .Value("DontSaveInEditor", HideFlags::DontSaveInEditor)
      .Value("NotEditable", HideFlags::NotEditable)
      .Value("DontSaveInBuild", HideFlags::DontSaveInBuild)
      .Value("DontUnloadUnusedAsset", HideFlags::DontUnloadUnusedAsset)
      .Value("DontSave", HideFlags::DontSave)
      .Value("HideAndDontSave", HideFlags::HideAndDontSave)
      .Register();
}

}  // namespace engine
