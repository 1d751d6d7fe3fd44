/*
 * Both functions throw std::logic_error on every call, so neither returns a scene.
 */
#include "engine/default_ui_scene.h"

#include <stdexcept>

namespace engine {

DefaultUIScene BuildDefaultUIScene(int, int) { throw std::logic_error("BuildDefaultUIScene: not built yet"); }
std::optional<DefaultUIScene> FindUIScene() { throw std::logic_error("FindUIScene: not built yet"); }

}  // namespace engine
