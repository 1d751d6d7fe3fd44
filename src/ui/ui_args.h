// The arguments of a show request ("OnShow" / "OnUpdate" receive them after
// the window's table) and the state a window saves for its return: values the
// window manager keeps and hands on, never looks into.
#pragma once

#include <vector>

#include "core/script_value.h"

namespace Framework::UI {

using UIArgs = std::vector<Framework::ScriptValue>;

}  // namespace Framework::UI
