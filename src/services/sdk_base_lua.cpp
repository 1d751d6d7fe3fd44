#include "engine/lua/enum_binding.h"
#include "services/sdk_base.h"
#include "services/services_lua.h"

namespace services {

void BindSDKBase(engine::lua::LuaState& state) {
  /// @lua enum SDKBase.LoginCode { SUCCESSFUL = 0, FAILED = 1 }
  /// The result of a login, the first argument of a login callback.
  engine::lua::EnumBinding<SDKBase::LoginCode>(state, "SDKBase.LoginCode")
      .Value("SUCCESSFUL", SDKBase::LoginCode::SUCCESSFUL)
      .Value("FAILED", SDKBase::LoginCode::FAILED)
      .Register();
}

}  // namespace services
