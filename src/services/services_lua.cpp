/*
 * Registers the SDK classes with one Lua state, SDKBase before SDKManager.
 */
#include "services/services_lua.h"

namespace services {

void BindServices(engine::lua::LuaState& state) {
  BindSDKBase(state);
  BindSDKManager(state);
}

}  // namespace services
