#include "engine/lua/class_binding.h"
#include "script_api/pending_routine.h"

namespace script_api {

void BindPendingRoutine(engine::lua::LuaState& state) {
  /// @lua class Framework.Routine
  /// A frame-stepped routine that has not started (the result of
  /// LuaHelper.GetRequest, PostRequest, DownloadImage and
  /// GenerateScreenCaptureTexture2D).
  engine::lua::ClassBinding<PendingRoutine>(state, "Framework.Routine")
      /// @lua Framework.Routine:Start()
      /// Runs it on the script host; starting it twice is an error.
      .Method("Start", [](PendingRoutine& r) { r.Start(); })
      /// @lua Framework.Routine.started: boolean (R)
      .Property("started", &PendingRoutine::started)
      /// @lua Framework.Routine.isRunning: boolean (R)
      .Property("isRunning", &PendingRoutine::IsRunning)
      .Register();
}

}  // namespace script_api
