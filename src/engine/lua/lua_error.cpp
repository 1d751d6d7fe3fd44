/*
 * Joins message and traceback for what(); the base class is initialized first, so Joined reads
 * both strings before the members move from them.
 */
#include "engine/lua/lua_error.h"

namespace engine::lua {
namespace {
std::string Joined(const std::string& message, const std::string& traceback) {
  return traceback.empty() ? message : message + "\n" + traceback;
}
}  // namespace

LuaError::LuaError(std::string message, std::string traceback)
    : std::runtime_error(Joined(message, traceback)),
      m_message(std::move(message)),
      m_traceback(std::move(traceback)) {}

}  // namespace engine::lua
