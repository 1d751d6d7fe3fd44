/*
 * Registers the timer class first, since the scheduler's methods return timers.
 */
#include "events/events_lua.h"

namespace events {

void BindEvents(engine::lua::LuaState& state) {
  BindScheduleEvent(state);
  BindSchedule(state);
  BindEventListener(state);
}

}  // namespace events
