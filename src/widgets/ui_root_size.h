// The size of the window manager's UI root rectangle, which the layout
// adapters fit to (as LuaHelper.GetCanvasSize gives it to scripts).
#pragma once

#include <optional>

#include "engine/math/vector2.h"

namespace Framework::UI {

// Empty when there is no window manager or it has no UI root.
std::optional<engine::Vector2> UIRootSize();

}  // namespace Framework::UI
