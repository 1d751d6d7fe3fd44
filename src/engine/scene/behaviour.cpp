/*
 * Connects a behaviour's enabled flag, its routines and its destruction to the running engine. A
 * changed flag is stored first and then handed to the lifecycle to act on; routines are handed to
 * the scheduler with this behaviour as their owner.
 */
#include "engine/scene/behaviour.h"

#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/scene_object.h"

namespace engine {

OMBRIX_DEFINE_TYPE(Behaviour, "Engine.Behaviour") {
  t.Property("m_enabled", &Behaviour::Enabled, &Behaviour::SetEnabled);
}

void Behaviour::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  // On a template or a detached behaviour the flag changes without any lifecycle call.
  if (Owner() && !Owner()->IsTemplate() && IsAlive()) Engine::Current().GetLifecycle().Sync(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine, std::string name) {
  return StartRoutine(std::make_unique<Routine>(std::move(routine)), std::move(name));
}

RoutineHandle Behaviour::StartRoutine(std::unique_ptr<RoutineStepper> body, std::string name) {
  // The owner test here also protects the next check, which dereferences Owner().
  if (!IsAlive() || m_tearingDown || !Owner()) {
    Log::Error("Routine '" + name + "' cannot start: " + DebugName() + " is destroyed");
    return {};
  }
  if (!Owner()->IsLive()) {
    Log::Error("Routine '" + name + "' cannot start: the GameObject of " + DebugName() + " is inactive");
    return {};
  }
  return Engine::Current().Routines().Start(*this, std::move(body), std::move(name));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) { Engine::Current().Routines().Stop(handle); }
void Behaviour::StopRoutine(std::string_view name) { Engine::Current().Routines().Stop(*this, name); }
void Behaviour::StopAllRoutines() { Engine::Current().Routines().StopAll(*this); }

void Behaviour::OnDestroyObject() {
  // Has to come before the base call, which clears the owner that this test reads.
  if (Owner() && !Owner()->IsTemplate()) Engine::Current().GetLifecycle().Teardown(*this);
  Component::OnDestroyObject();
}

}  // namespace engine
