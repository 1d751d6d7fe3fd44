#include "engine/lua/class_binding.h"
#include "events/events_lua.h"
#include "events/schedule_event.h"

namespace events {

using engine::lua::ClassBinding;
using Framework::Event::ScheduleEvent;

void BindScheduleEvent(engine::lua::LuaState& state) {
  /// @lua class Framework.Event.ScheduleEvent
  /// One timer of the scheduler, as its scheduling operations return it.
  /// Times are seconds on the timer's own clock (the deltas it was stepped
  /// with while not paused).
  ClassBinding<ScheduleEvent>(state, "Framework.Event.ScheduleEvent")
      /// @lua Framework.Event.ScheduleEvent:Pause()
      /// Freezes the timer's clock; nothing runs.
      .Method("Pause", &ScheduleEvent::Pause)
      /// @lua Framework.Event.ScheduleEvent:Play()
      /// Resumes the clock from where it stood; a stopped timer stays stopped.
      .Method("Play", &ScheduleEvent::Play)
      /// @lua Framework.Event.ScheduleEvent:Stop()
      /// Pauses and finishes the timer; the scheduler drops it at its next pass.
      .Method("Stop", &ScheduleEvent::Stop)
      /// @lua Framework.Event.ScheduleEvent:Update(delta: number) -> boolean
      /// Steps the timer by delta seconds (runs it when a nominal time has
      /// come, ends it when its lifetime is used up); whether it is finished.
      .Method("Update", &ScheduleEvent::Update)
      /// @lua Framework.Event.ScheduleEvent:RunEvent()
      /// Calls the timer's action with its captured arguments now (nothing
      /// once the scheduler has dropped the timer).
      .Method("RunEvent", &ScheduleEvent::RunEvent)
      /// @lua Framework.Event.ScheduleEvent.updateTime: number (RW)
      /// The interval between runs; a new value applies from the next step.
      .Property("updateTime", &ScheduleEvent::updateTime, &ScheduleEvent::SetUpdateTime)
      /// @lua Framework.Event.ScheduleEvent.runTime: number (R)
      /// The nominal time of the latest run; 0 until the first.
      .Property("runTime", &ScheduleEvent::runTime)
      /// @lua Framework.Event.ScheduleEvent.realTime: number (R)
      /// The timer's clock.
      .Property("realTime", &ScheduleEvent::realTime)
      /// @lua Framework.Event.ScheduleEvent.pause: boolean (R)
      .Property("pause", &ScheduleEvent::pause)
      /// @lua Framework.Event.ScheduleEvent.play: boolean (R)
      /// Not paused.
      .Property("play", &ScheduleEvent::play)
      /// @lua Framework.Event.ScheduleEvent.stop: boolean (R)
      /// Finished: it leaves the scheduler at the next pass.
      .Property("stop", &ScheduleEvent::stop)
      .Register();
}

}  // namespace events
