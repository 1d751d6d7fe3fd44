// Launch: the start-up component. It sits on a scene object of the first
// scene, carries the launch settings record and brings the host up.
//
// Creation step (Awake), in this order — the one place that fixes it:
//   1. App::Init with the record.
//   2. Framework::Debugger::Start with App::logLevel (log on or off).
//   3. [Step::AssetManager] the asset manager's maxLoader set to
//      Const::MAX_LOADER (this first use creates the asset manager).
//   4. [Step::Scheduler] the scheduler's Start.
//   5. [Step::ObjectPools] the pool registry's Create(64).
//   6. Its own scene object marked persistent across scene changes.
//   7. [Step::PlatformServices] SDKManager::InstanceSDK() (joins with the
//      platform services).
//   8. The screen never sleeps.
// The steps in brackets belong to subsystems above the core; each of them
// fills its place once (SetStep, from a static initialiser of its library),
// and a place nobody filled is passed over.
// Before the first frame update (Start) it touches the script host's
// instance, which creates the Lua state and runs Main; every frame (Update)
// it runs the frame work of the filled places in the same order: the asset
// manager steps, then the scheduler with the scaled frame delta; it also
// feeds the log viewer's frame counter. After the frame updates (LateUpdate)
// it draws the debug overlay while App::showGUI() is true (debug_overlay.h).
#pragma once

#include <functional>

#include "core/app_info.h"
#include "core/debug_overlay.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/value.h"

class Launch : public engine::Behaviour {
  OMBRIX_COMPONENT(Launch, engine::Behaviour)

  Launch();

  // The places of the start-up that subsystems above the core fill, in the
  // order they run.
  enum class Step { AssetManager, Scheduler, ObjectPools, PlatformServices };
  // Fills a place: `startUp` runs in the creation step, `frame` (when given)
  // in every frame update. Filling a place again replaces its work.
  static void SetStep(Step step, std::function<void()> startUp, std::function<void()> frame = {});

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

  // The text style of the debug overlay, set each time the overlay is drawn.
  Framework::OverlayTextStyle fontStyle;

  // Whether the creation step ran to its end (a step that throws is logged
  // by the engine and leaves this false).
  bool StartedUp() const noexcept { return m_startedUp; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  static void RunStartUp(Step step);
  engine::Ref<AppInfo> m_data;
  bool m_startedUp = false;
};
