#include "core/core_lua.h"

namespace core {

// What every singleton class gets from its base (component_singleton_lua.h):
//
/// @lua class Framework.Singleton.ComponentSingleton
/// The statics of every component singleton class (for example
/// Framework.UI.UIManager.instance); the base itself is not a Lua table.
///
/// @lua static Framework.Singleton.ComponentSingleton.instance: the class (R)
/// The registered instance; when there is none, a new persistent scene
/// object named after the class is made and the component added to it.
///
/// @lua static Framework.Singleton.ComponentSingleton.hasInstance: boolean (R)
/// Whether a live instance is registered (a destroyed one counts as absent).
///
/// @lua class Framework.Singleton.Singleton
/// The statics of every plain singleton class (for example
/// Framework.Event.Schedule.instance); the base itself is not a Lua table.
///
/// @lua static Framework.Singleton.Singleton.instance: the class (R)
/// The one instance, made on first use.

void BindCore(engine::lua::LuaState& state) {
  BindDebugger(state);
  BindAppInfo(state);
  BindApp(state);
  BindUtil(state);
}

}  // namespace core
