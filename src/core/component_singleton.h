// Framework.Singleton.ComponentSingleton<T>: gives a component class one
// instance that lives on a persistent scene object of its own.
//
//   class AssetManager : public Framework::Singleton::ComponentSingleton<AssetManager> {
//     OMBRIX_COMPONENT(AssetManager, engine::Behaviour)
//     ...
//   };
//   AssetManager::instance()->SetMaxLoader(2);
//
// T declares its type with engine::Behaviour as the registered base (the
// template itself has no run-time type of its own); its short type name
// ("AssetManager") names the scene object.
//
// instance(): when no live instance is registered, makes a new scene object
// named after T, marks it persistent, adds a T (whose creation step runs at
// once) and registers it. The base creation step (Awake): when no live
// instance is registered, renames its own scene object after T, marks it
// persistent and registers itself; in every case it then calls Create, which
// logs "单例 <T> 实例化". A T that overrides Awake replaces that step: then
// only instance() registers it, after Awake has returned. A destroyed
// instance counts as absent: hasInstance() is false and instance() makes a
// fresh one.
#pragma once

#include <string>

#include "engine/base/log.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace Framework::Singleton {

template <class T>
class ComponentSingleton : public engine::Behaviour {
 public:
  static bool hasInstance() { return g_instance.IsAlive(); }

  static engine::Ref<T> instance() {
    if (!g_instance.IsAlive()) {
      engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create(TypeName());
      engine::DontDestroyOnLoad(holder.Get());
      engine::Ref<T> added = holder->AddComponent<T>();
      if (!added.IsAlive()) throw std::runtime_error("cannot create the " + TypeName() + " instance");
      g_instance = added;
    }
    return g_instance;
  }

  static void SetInstance(T* value) { g_instance = engine::Ref<T>(value); }

  static std::string TypeName() { return T::StaticType().ShortName(); }

  // Hooks for derived classes: Create logs the instantiation, Clear does
  // nothing.
  virtual void Create() { engine::Log::Info("单例 " + TypeName() + " 实例化"); }
  virtual void Clear() {}

 protected:
  ComponentSingleton() = default;

  void Awake() override {
    if (!g_instance.IsAlive()) {
      if (engine::SceneObject* holder = Owner()) {
        holder->SetName(TypeName());
        engine::DontDestroyOnLoad(holder);
      }
      g_instance = engine::Ref<T>(static_cast<T*>(this));
    }
    Create();
  }
  void Start() override {}

 private:
  static inline engine::Ref<T> g_instance;
};

}  // namespace Framework::Singleton
