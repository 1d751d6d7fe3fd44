/*
 * Registers the window classes with Lua, UIToLua before UIBase, its derived class.
 */
#include "ui/ui_lua.h"

namespace ui {

void BindUI(engine::lua::LuaState& state) {
  BindUIEnums(state);
  BindUIReference(state);
  BindUIToLua(state);
  BindUIBase(state);
  BindUISortingOrder(state);
  BindUIManager(state);
}

}  // namespace ui
