// A component with an enabled flag, lifecycle calls and routines: the base of
// every component that does work per frame.
//
// Lifecycle, exactly:
//   Awake        once, at once when the behaviour is added to an object that
//                is active in the hierarchy, otherwise at the object's first
//                activation (also when the behaviour is disabled).
//   OnEnable     after Awake, and whenever the behaviour becomes enabled on an
//                object active in the hierarchy.
//   Start        once, before the behaviour's first fixed step or frame
//                update: in the start pass of the first frame that begins
//                while it is enabled and active (a behaviour enabled during
//                the start pass is started in that same pass).
//   FixedUpdate, Update, LateUpdate   every fixed step / frame while enabled
//                and active, once started.
//   OnDisable    when it stops being enabled-and-active (disabled, object
//                deactivated, or destroyed while enabled and active).
//   OnDestroy    on destruction, only if Awake ran.
//   OnApplicationPause(paused)   to behaviours that are enabled and active.
// A subclass overrides the calls it needs. A class that overrides Awake
// replaces its base class's creation step simply by not calling it.
// An exception escaping any of these is logged; the engine goes on.
//
// Routines (routine.h) run on a behaviour; they keep running while it is
// disabled and stop when its object is deactivated or destroyed, or when the
// behaviour is destroyed.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace engine {

class Behaviour : public Component {
  OMBRIX_COMPONENT(Behaviour, Component)

  bool Enabled() const noexcept { return m_enabled; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy of the scene.
  bool IsActiveAndEnabled() const noexcept { return m_activeAndEnabled; }

  // Starts a routine and runs it to its first wait. On a behaviour that is
  // destroyed or whose object is not active in the scene nothing starts: the
  // error is logged and the handle is empty.
  RoutineHandle StartRoutine(Routine routine, std::string name = {});
  RoutineHandle StartRoutine(std::unique_ptr<RoutineStepper> body, std::string name = {});
  void StopRoutine(const RoutineHandle& handle);
  // Stops every routine of this behaviour started with that name.
  void StopRoutine(std::string_view name);
  void StopAllRoutines();

 protected:
  Behaviour() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  void OnDestroyObject() final;

 private:
  friend class Lifecycle;
  bool m_enabled = true;
  bool m_awoken = false;
  bool m_started = false;
  bool m_activeAndEnabled = false;
  bool m_joined = false;  // in the engine's frame list
  bool m_tearingDown = false;
};

}  // namespace engine
