// The scheduler's place in the start-up, filled when the program starts: it
// starts with the host and steps every frame with the scaled frame delta.
#include "core/launch.h"
#include "engine/scene/time.h"
#include "events/schedule.h"

namespace {

[[maybe_unused]] const bool g_filled = [] {
  using Framework::Event::Schedule;
  Launch::SetStep(
      Launch::Step::Scheduler, [] { Schedule::instance().Start(); },
      [] { Schedule::instance().Update(static_cast<float>(engine::Time::DeltaTime())); });
  return true;
}();

}  // namespace
