// The one place that registers every host class with a Lua state: the
// application core, content loading, events, networking, the script host
// and the script facade. The script host calls it when it creates its state,
// before the main module runs (this library hands it to Lua::SetBindings when
// the program starts).
#pragma once

namespace engine::lua {
class LuaState;
}

namespace script_api {

void BindHost(engine::lua::LuaState& state);

}  // namespace script_api
