// Registration of the application core's classes with a Lua state: App and
// the launch settings record, Framework.Debugger with its LogLevel, and
// Framework.Util. Each class's bindings are in the *_lua.cpp beside it.
#pragma once

namespace engine::lua {
class LuaState;
}

namespace core {

void BindAppInfo(engine::lua::LuaState& state);
void BindApp(engine::lua::LuaState& state);  // needs BindAppInfo first
void BindDebugger(engine::lua::LuaState& state);
void BindUtil(engine::lua::LuaState& state);

// Every class of the application core, in dependency order.
void BindCore(engine::lua::LuaState& state);

}  // namespace core
