// Registration of the window framework's classes with a Lua state: the window
// enumerations, the reference binding and sorting-order components, UIToLua,
// the window base and the window manager (Framework.UI.UIManager.instance).
// Each class's bindings are in the *_lua.cpp beside it. Window arguments
// convert as Lua values.
#pragma once

#include "core/script_value_lua.h"
#include "ui/ui_args.h"

namespace engine::lua {
class LuaState;
}

namespace ui {

// The remaining arguments of a call as window arguments.
inline Framework::UI::UIArgs Args(const engine::lua::VarArgs& rest) { return Framework::ScriptValueOf(rest.values); }

void BindUIEnums(engine::lua::LuaState& state);
void BindUIReference(engine::lua::LuaState& state);
void BindUISortingOrder(engine::lua::LuaState& state);
void BindUIToLua(engine::lua::LuaState& state);
void BindUIBase(engine::lua::LuaState& state);
void BindUIManager(engine::lua::LuaState& state);

// Every class of the window framework, in dependency order.
void BindUI(engine::lua::LuaState& state);

}  // namespace ui
