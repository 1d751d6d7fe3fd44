/*
 * Runs the binders one after another on the same Lua state; a new class belongs after the classes
 * its binding depends on.
 */
#include "widgets/widgets_lua.h"

namespace widgets {

void BindWidgets(engine::lua::LuaState& state) {
  BindButtonEx(state);
  BindToggleEx(state);
  BindImageEx(state);
  BindRawImageEx(state);
  BindSpriteRendererEx(state);
  BindSliderEx(state);
  BindInputFieldEx(state);
  BindUIEffectIns(state);
  BindUIHollowComponent(state);
  BindUIPenetrateEvent(state);
  BindUIEraseMask(state);
  BindScrollRectEx(state);
  BindTextEx(state);
}

}  // namespace widgets
