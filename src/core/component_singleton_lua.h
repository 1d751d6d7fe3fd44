// Lua bindings that every singleton class shares: its base's static
// `instance` (and `hasInstance` for component singletons). A manager's own
// binding adds them to its class:
//
//   auto b = ClassBinding<AssetManager>(state, "Framework.OmbrixAsset.AssetManager");
//   core::BindComponentSingletonStatics(b);
//   b.Method("LoadLua", ...).Register();
#pragma once

#include "core/component_singleton.h"
#include "core/singleton.h"
#include "engine/lua/class_binding.h"

namespace core {

template <class T>
engine::lua::ClassBinding<T>& BindComponentSingletonStatics(engine::lua::ClassBinding<T>& binding) {
  /// @lua static <ComponentSingleton>.instance: T (R)
  /// The registered instance; made on a new persistent scene object named
  /// after the class when there is none.
  binding.StaticProperty("instance", [] { return T::instance(); });
  /// @lua static <ComponentSingleton>.hasInstance: boolean (R)
  /// Whether a live instance is registered (a destroyed one counts as absent).
  binding.StaticProperty("hasInstance", [] { return T::hasInstance(); });
  return binding;
}

template <class T>
engine::lua::ClassBinding<T>& BindSingletonStatics(engine::lua::ClassBinding<T>& binding) {
  /// @lua static <Singleton>.instance: T (R)
  /// The one instance, made on first use.
  binding.StaticProperty("instance", [] { return engine::Ref<T>(&T::instance()); });
  return binding;
}

}  // namespace core
