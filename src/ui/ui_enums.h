// The window settings shared by the window base and the window manager:
// which layer root a window lives under, whether it takes part in the window
// stack, when it is destroyed, how it is made visible, and its visibility.
#pragma once

#include "engine/scene/field.h"

namespace Framework::UI {

// The layer root of a window; also the major part of its sorting order
// (layer x 2000).
enum class UILayer : int { Background = 0, Default = 1, Popup = 2, Top = 3 };
// A Window takes part in the window stack (showing one hides the previous
// window); a Dialog does not.
enum class UIType : int { Window = 0, Dialog = 1 };
// Hide: the window is unloaded and destroyed whenever the manager hides it.
// Never and SceneChange keep it loaded until all windows are cleared.
enum class UIDestroyMode : int { Never = 0, SceneChange = 1, Hide = 2 };
// Active: hiding deactivates the window's object. Layer: hiding moves the
// window's own object to the hidden drawing layer 31 (showing back to the UI
// layer 5); it stays active.
enum class UIShowOrHideMode : int { Active = 0, Layer = 1 };
// The window's visibility as last set by OnShow / OnHide.
enum class UIState : int { Show = 0, Hide = 1 };

const engine::EnumInfo& EnumInfoOf(UILayer);
const engine::EnumInfo& EnumInfoOf(UIType);
const engine::EnumInfo& EnumInfoOf(UIDestroyMode);
const engine::EnumInfo& EnumInfoOf(UIShowOrHideMode);
const engine::EnumInfo& EnumInfoOf(UIState);

}  // namespace Framework::UI
