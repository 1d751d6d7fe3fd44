// Launch: the start-up component. It sits on a scene object of the first
// scene, carries the launch settings record and brings the host up.
//
// Creation step (Awake), in this order — the one place that fixes it:
//   1. App::Init with the record.
//   2. Framework::Debugger::Start with App::logLevel (log on or off).
//   3. The asset manager's maxLoader set to Const::MAX_LOADER (this first use
//      creates the asset manager).
//   4. The scheduler's Start.
//   5. The pool registry's Create(64).                           [object pools]
//   6. Its own scene object marked persistent across scene changes.
//   7. SDKManager::InstanceSDK().                                [platform services]
//   8. The screen never sleeps.
// Steps in brackets join when their subsystem exists; until then the step
// is a comment at its place in Launch::Awake.
// Before the first frame update (Start) it touches the script host's
// instance, which creates the Lua state and runs Main; every frame (Update)
// it steps the asset manager and then the scheduler with the scaled frame
// delta.
#pragma once

#include "core/app_info.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/value.h"

class Launch : public engine::Behaviour {
  OMBRIX_COMPONENT(Launch, engine::Behaviour)

  Launch();

  // The start-up scene: a new scene object carrying a Launch with the
  // record; the component wakes (runs the start-up) once the record is in
  // place.
  static engine::Ref<Launch> CreateStartupObject(engine::Ref<AppInfo> record, std::string objectName = "Launch");

  // The launch settings record (shared with App after Init).
  const engine::Ref<AppInfo>& data() const { return m_data; }
  // Replaces the record; used by the host before the component wakes.
  void SetData(engine::Ref<AppInfo> data);

  // The record as a serialized value (a record of the stored field names),
  // and back; a bad record raises engine::FieldError naming the field.
  engine::Value DataValue() const;
  void SetDataValue(const engine::Value& value);

  // Whether the creation step ran to its end (a step that throws is logged
  // by the engine and leaves this false).
  bool StartedUp() const noexcept { return m_startedUp; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Ref<AppInfo> m_data;
  bool m_startedUp = false;
};
