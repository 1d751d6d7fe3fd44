// Registration of the platform services' classes with a Lua state:
// SDKBase.LoginCode and SDKManager. The bindings are in the *_lua.cpp
// beside each class.
#pragma once

namespace engine::lua {
class LuaState;
}

namespace services {

void BindSDKBase(engine::lua::LuaState& state);
void BindSDKManager(engine::lua::LuaState& state);

// Every class of the platform services, in dependency order.
void BindServices(engine::lua::LuaState& state);

}  // namespace services
