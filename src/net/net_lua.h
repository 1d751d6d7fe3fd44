// Registration of the game-server channel's classes with a Lua state:
// NetMessage. The bindings are in net_message_lua.cpp.
#pragma once

namespace engine::lua {
class LuaState;
}

namespace net {

void BindNet(engine::lua::LuaState& state);

}  // namespace net
