// Registration of the events and timing classes with a Lua state: the
// scheduler Framework.Event.Schedule with its timers
// Framework.Event.ScheduleEvent, and the event bus
// Framework.Event.EventListener. Each class's bindings are in the *_lua.cpp
// beside it.
#pragma once

namespace engine::lua {
class LuaState;
}

namespace events {

void BindScheduleEvent(engine::lua::LuaState& state);
void BindSchedule(engine::lua::LuaState& state);  // needs BindScheduleEvent first
void BindEventListener(engine::lua::LuaState& state);

// Every class of events and timing, in dependency order.
void BindEvents(engine::lua::LuaState& state);

}  // namespace events
