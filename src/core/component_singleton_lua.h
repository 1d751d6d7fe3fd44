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
  // Documented in core_lua.cpp (Framework.Singleton.ComponentSingleton).
  binding.StaticProperty("instance", [] { return T::instance(); });
  binding.StaticProperty("hasInstance", [] { return T::hasInstance(); });
  return binding;
}

template <class T>
engine::lua::ClassBinding<T>& BindSingletonStatics(engine::lua::ClassBinding<T>& binding) {
  // Documented in core_lua.cpp (Framework.Singleton.Singleton).
  binding.StaticProperty("instance", [] { return engine::Ref<T>(&T::instance()); });
  return binding;
}

}  // namespace core
