#include "engine/lua/enum_binding.h"
#include "ui/ui_enums.h"
#include "ui/ui_lua.h"

namespace ui {

using engine::lua::EnumBinding;
namespace F = Framework::UI;

void BindUIEnums(engine::lua::LuaState& state) {
  /// @lua enum Framework.UI.UILayer { Background = 0, Default = 1, Popup = 2, Top = 3 }
  /// The layer root of a window; sorting orders are layer x 2000 + place x 200.
  EnumBinding<F::UILayer>(state, "Framework.UI.UILayer")
      .Value("Background", F::UILayer::Background)
      .Value("Default", F::UILayer::Default)
      .Value("Popup", F::UILayer::Popup)
      .Value("Top", F::UILayer::Top)
      .Register();
  /// @lua enum Framework.UI.UIType { Window = 0, Dialog = 1 }
  /// A Window takes part in the window stack; a Dialog does not.
  EnumBinding<F::UIType>(state, "Framework.UI.UIType")
      .Value("Window", F::UIType::Window)
      .Value("Dialog", F::UIType::Dialog)
      .Register();
  /// @lua enum Framework.UI.UIDestroyMode { Never = 0, SceneChange = 1, Hide = 2 }
  /// Hide: the window is destroyed whenever it is hidden.
  EnumBinding<F::UIDestroyMode>(state, "Framework.UI.UIDestroyMode")
      .Value("Never", F::UIDestroyMode::Never)
      .Value("SceneChange", F::UIDestroyMode::SceneChange)
      .Value("Hide", F::UIDestroyMode::Hide)
      .Register();
  /// @lua enum Framework.UI.UIShowOrHideMode { Active = 0, Layer = 1 }
  /// Active: hiding deactivates the window; Layer: hiding moves it to layer 31.
  EnumBinding<F::UIShowOrHideMode>(state, "Framework.UI.UIShowOrHideMode")
      .Value("Active", F::UIShowOrHideMode::Active)
      .Value("Layer", F::UIShowOrHideMode::Layer)
      .Register();
  /// @lua enum Framework.UI.UIState { Show = 0, Hide = 1 }
  EnumBinding<F::UIState>(state, "Framework.UI.UIState")
      .Value("Show", F::UIState::Show)
      .Value("Hide", F::UIState::Hide)
      .Register();
}

}  // namespace ui
