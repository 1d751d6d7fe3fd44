/*
 * Step resumes the coroutine and passes on what its promise holds afterwards: a wait, an exception
 * or, at the end, nothing.
 */
#include "engine/scene/routine.h"

#include "engine/scene/routine_scheduler.h"

namespace engine {

bool RoutineHandle::IsRunning() const noexcept { return m_state && !m_state->done; }

const std::string& RoutineHandle::Name() const noexcept {
  static const std::string g_empty;
  return m_state ? m_state->name : g_empty;
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (m_handle) m_handle.destroy();
    m_handle = std::exchange(other.m_handle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (m_handle) m_handle.destroy();
}

std::optional<Wait> Routine::Step() {
  if (!m_handle || m_handle.done()) return std::nullopt;
  promise_type& p = m_handle.promise();
  p.wait.reset();
  m_handle.resume();
  // An exception leaves the coroutine at its final suspend point; clearing the error as it is
  // thrown makes a further Step return nothing.
  if (p.error) std::rethrow_exception(std::exchange(p.error, nullptr));
  if (m_handle.done()) return std::nullopt;
  return p.wait;
}

}  // namespace engine
