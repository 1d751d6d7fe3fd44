// PendingRoutine: a frame-stepped routine made but not started, as the
// facade's GetRequest, PostRequest, DownloadImage and
// GenerateScreenCaptureTexture2D return it. Start runs it on the script host
// component (Lua), so it ends with the host; until then
// nothing of it runs.
#pragma once

#include <optional>
#include <string>

#include "engine/base/ref_counted.h"
#include "engine/scene/routine.h"

namespace script_api {

class PendingRoutine final : public engine::RefCounted {
 public:
  PendingRoutine(engine::Routine body, std::string name);

  // Starts the routine on the script host. Throws std::logic_error when it
  // was started before or when no script host runs.
  engine::RoutineHandle Start();
  bool started() const noexcept { return !m_body; }
  bool IsRunning() const noexcept { return m_handle.IsRunning(); }
  const std::string& name() const noexcept { return m_name; }

  // Starts a routine on the script host at once (std::logic_error without one).
  static engine::RoutineHandle StartOnHost(engine::Routine body, std::string name);

 private:
  std::optional<engine::Routine> m_body;
  engine::RoutineHandle m_handle;
  std::string m_name;
};

}  // namespace script_api

namespace engine::lua {
class LuaState;
}

namespace script_api {
// Publishes PendingRoutine to scripts as Framework.Routine.
void BindPendingRoutine(engine::lua::LuaState& state);
}  // namespace script_api
