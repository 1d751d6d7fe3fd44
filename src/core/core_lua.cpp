#include "core/core_lua.h"

namespace core {

void BindCore(engine::lua::LuaState& state) {
  BindDebugger(state);
  BindAppInfo(state);
  BindApp(state);
  BindUtil(state);
}

}  // namespace core
