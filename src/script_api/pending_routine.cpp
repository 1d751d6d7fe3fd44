#include "script_api/pending_routine.h"

#include <stdexcept>

#include "core/lua_host.h"

namespace script_api {

PendingRoutine::PendingRoutine(engine::Routine body, std::string name)
    : m_body(std::move(body)), m_name(std::move(name)) {}

engine::RoutineHandle PendingRoutine::Start() {
  if (!m_body) throw std::logic_error("the routine '" + m_name + "' was started before");
  m_handle = StartOnHost(std::move(*m_body), m_name);
  m_body.reset();
  return m_handle;
}

engine::RoutineHandle PendingRoutine::StartOnHost(engine::Routine body, std::string name) {
  // Lua::instance() would make a script host (and run Main) here; during
  // Main's first run that would be a second one.
  if (!Lua::hasInstance())
    throw std::logic_error("the routine '" + name +
                           "' needs the script host, which does not run yet (start it from Start or later)");
  return Lua::instance()->StartRoutine(std::move(body), std::move(name));
}

}  // namespace script_api
