// Registration of the widgets' classes with a Lua state: the widget
// extensions (ButtonEx, ToggleEx, ImageEx, RawImageEx, SpriteRendererEx,
// SliderEx, InputFieldEx), the material effects (UIEffectIns), the text
// widget (TextEx), the recycling scroll list (ScrollRectEx), the hollow
// mask, the click catcher and the scratch card. Each
// class's bindings are in the *_lua.cpp beside it.
#pragma once

namespace engine::lua {
class LuaState;
}

namespace widgets {

void BindButtonEx(engine::lua::LuaState& state);
void BindToggleEx(engine::lua::LuaState& state);
void BindImageEx(engine::lua::LuaState& state);
void BindRawImageEx(engine::lua::LuaState& state);
void BindSpriteRendererEx(engine::lua::LuaState& state);
void BindSliderEx(engine::lua::LuaState& state);
void BindInputFieldEx(engine::lua::LuaState& state);
void BindUIEffectIns(engine::lua::LuaState& state);
void BindUIHollowComponent(engine::lua::LuaState& state);
void BindUIPenetrateEvent(engine::lua::LuaState& state);
void BindUIEraseMask(engine::lua::LuaState& state);
void BindScrollRectEx(engine::lua::LuaState& state);
void BindTextEx(engine::lua::LuaState& state);

// Every class of the widgets, in dependency order.
void BindWidgets(engine::lua::LuaState& state);

}  // namespace widgets
