#include "core/component_singleton_lua.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/enum_binding.h"
#include "engine/lua/lua_callback.h"
#include "ui/ui_lua.h"
#include "ui/ui_manager.h"

namespace ui {

using engine::Ref;
using engine::lua::ClassBinding;
using engine::lua::VarArgs;
using Framework::UI::UIArgs;
using Framework::UI::UIData;
using Framework::UI::UILoadState;
using Framework::UI::UIManager;
using Framework::UI::UIWindowData;

namespace {

using ScriptAction = engine::lua::LuaCallback<void()>;

void BindRecords(engine::lua::LuaState& state) {
  /// @lua enum Framework.UI.UIManager.UIState { None = 0, Loading = 1, Complete = 2 }
  /// Load state of a window record.
  engine::lua::EnumBinding<UILoadState>(state, "Framework.UI.UIManager.UIState")
      .Value("None", UILoadState::None)
      .Value("Loading", UILoadState::Loading)
      .Value("Complete", UILoadState::Complete)
      .Register();

  /// @lua class Framework.UI.UIManager.UIData
  /// The window manager's record of one window name.
  ClassBinding<UIData>(state, "Framework.UI.UIManager.UIData")
      /// @lua Framework.UI.UIManager.UIData.name: string (RW)
      .Property(
          "name", [](const UIData& d) { return d.name(); }, &UIData::SetName)
      /// @lua Framework.UI.UIManager.UIData.show: boolean (RW)
      /// The window is wanted visible.
      .Property("show", &UIData::show, &UIData::SetShow)
      /// @lua Framework.UI.UIManager.UIData.args: any[] (RW)
      /// Arguments of the latest show request (a copy).
      .Property(
          "args", [](const UIData& d) { return d.args(); }, &UIData::SetArgs)
      /// @lua Framework.UI.UIManager.UIData.uiBase: Framework.UI.UIBase|nil (RW)
      .Property(
          "uiBase", [](const UIData& d) { return d.uiBase(); }, &UIData::SetUiBase)
      /// @lua Framework.UI.UIManager.UIData.uIState: Framework.UI.UIManager.UIState (RW)
      .Property("uIState", &UIData::uIState, &UIData::SetUIState)
      /// @lua Framework.UI.UIManager.UIData.asyncAsset: Framework.OmbrixAsset.AsyncAsset|nil (RW)
      .Property(
          "asyncAsset", [](const UIData& d) { return d.asyncAsset(); }, &UIData::SetAsyncAsset)
      /// @lua Framework.UI.UIManager.UIData:Clear()
      .Method("Clear", &UIData::Clear)
      .Register();

  /// @lua class Framework.UI.UIManager.UIWindowData
  /// An entry of the window stack (or of the current window): the state
  /// saved in args is what the window gets back when it is returned to.
  ClassBinding<UIWindowData>(state, "Framework.UI.UIManager.UIWindowData")
      /// @lua Framework.UI.UIManager.UIWindowData.name: string (RW)
      .Property(
          "name", [](const UIWindowData& d) { return d.name(); }, &UIWindowData::SetName)
      /// @lua Framework.UI.UIManager.UIWindowData.data: Framework.UI.UIManager.UIData|nil (RW)
      /// The window's record while it is the current window; nil while stacked.
      .Property(
          "data", [](const UIWindowData& d) { return d.data(); }, &UIWindowData::SetData)
      /// @lua Framework.UI.UIManager.UIWindowData.args: any[] (RW)
      /// State saved for a later return (a copy).
      .Property(
          "args", [](const UIWindowData& d) { return d.args(); }, &UIWindowData::SetArgs)
      /// @lua Framework.UI.UIManager.UIWindowData:Clear()
      .Method("Clear", &UIWindowData::Clear)
      .Register();
}
}  // namespace

void BindUIManager(engine::lua::LuaState& state) {
  BindRecords(state);

  /// @lua class Framework.UI.UIManager : Engine.Behaviour
  /// Opens, stacks, sorts, hides and unloads the windows (UIManager.instance,
  /// on the UI root). Scripts usually go through LuaHelper.ShowUI and friends.
  auto binding = ClassBinding<UIManager>(state, "Framework.UI.UIManager");
  binding.Base<engine::Behaviour>();
  core::BindComponentSingletonStatics(binding);
  binding
      /// @lua Framework.UI.UIManager.uiCamera: Engine.Camera|nil (R)
      .Property("uiCamera", [](const UIManager& m) { return m.uiCamera(); })
      /// @lua Framework.UI.UIManager.uiRoot: Engine.RectTransform|nil (R)
      .Property("uiRoot", [](const UIManager& m) { return m.uiRoot(); })
      /// @lua Framework.UI.UIManager:GetUI(name: string) -> Framework.UI.UIManager.UIData|nil
      .Method("GetUI", &UIManager::GetUI)
      /// @lua Framework.UI.UIManager:IsShow(name: string) -> boolean
      /// A record that is wanted visible, with its window in state Show.
      .Method("IsShow", &UIManager::IsShow)
      /// @lua Framework.UI.UIManager:GetUIBase(name: string) -> Framework.UI.UIBase|nil
      /// The window; nil while loading or without record.
      .Method("GetUIBase", &UIManager::GetUIBase)
      /// @lua Framework.UI.UIManager:ShowUI(name: string|Framework.UI.UIManager.UIData, immediate: boolean|any, complete: function|nil, args: any[]) -> nil
      /// ShowUI(name, immediate, complete, args); ShowUI(data) shows a loaded
      /// record; ShowUI(name, ...) is a request with the remaining arguments.
      .Method("ShowUI",
              [](UIManager& m, const std::string& name, bool immediate, ScriptAction complete, const UIArgs& args) {
                m.ShowUI(name, immediate, engine::lua::ToHostCallback(std::move(complete)), args);
              })
      .Method("ShowUI", [](UIManager& m, const Ref<UIData>& data) { m.ShowUI(data); })
      .Method("ShowUI", [](UIManager& m, const std::string& name, VarArgs args) { m.ShowUI(name, Args(args)); })
      /// @lua Framework.UI.UIManager:ShowUIImmediate(name: string, ...)
      /// Loads synchronously: the window is shown before the call returns.
      .Method("ShowUIImmediate",
              [](UIManager& m, const std::string& name, VarArgs args) { m.ShowUIImmediate(name, Args(args)); })
      /// @lua Framework.UI.UIManager:HideUI(nameOrData: string|Framework.UI.UIManager.UIData)
      /// By name: the hide request (the current window returns to the one
      /// behind it). By record: hides that window.
      .Method("HideUI", [](UIManager& m, const std::string& name) { m.HideUI(name); })
      .Method("HideUI", [](UIManager& m, const Ref<UIData>& data) { m.HideUI(data); })
      /// @lua Framework.UI.UIManager:DestroyUI(data: Framework.UI.UIManager.UIData)
      .Method("DestroyUI", [](UIManager& m, const Ref<UIData>& data) { m.DestroyUI(data); })
      /// @lua Framework.UI.UIManager:HideAllUI(destroy: boolean)
      /// Hides every window (destroying them with the flag) and empties the stack.
      .Method("HideAllUI", &UIManager::HideAllUI)
      /// @lua Framework.UI.UIManager:SetCurrentWindowInfo(...)
      /// Saves the values in the current window's entry, for a later return.
      .Method("SetCurrentWindowInfo", [](UIManager& m, VarArgs args) { m.SetCurrentWindowInfo(Args(args)); })
      /// @lua Framework.UI.UIManager:SetWindowInfo(name: string, ...)
      /// Saves the values in the topmost stack entry of that name.
      .Method("SetWindowInfo",
              [](UIManager& m, const std::string& name, VarArgs args) { m.SetWindowInfo(name, Args(args)); })
      /// @lua Framework.UI.UIManager:CanReturnLastWindow() -> boolean
      /// True with two or more stack entries.
      .Method("CanReturnLastWindow", &UIManager::CanReturnLastWindow)
      /// @lua Framework.UI.UIManager:RemoveWindowStackData(name: string)
      /// Removes the oldest stack entry of that name.
      .Method("RemoveWindowStackData", &UIManager::RemoveWindowStackData)
      /// @lua Framework.UI.UIManager:RemoveAllWindowStackData()
      .Method("RemoveAllWindowStackData", &UIManager::RemoveAllWindowStackData)
      /// @lua Framework.UI.UIManager:SetEventSystemEnable(enabled: boolean)
      /// Switches all UI input off or on.
      .Method("SetEventSystemEnable", &UIManager::SetEventSystemEnable)
      /// @lua Framework.UI.UIManager:RefreshAllText(callback: function|nil)
      /// Refreshes every text below the UI root over several frames, then calls back.
      .Method("RefreshAllText",
              [](UIManager& m, ScriptAction callback) {
                m.RefreshAllText(engine::lua::ToHostCallback(std::move(callback)));
              })
      /// @lua Framework.UI.UIManager.windowStack: Framework.UI.UIManager.UIWindowData[] (R)
      /// The stack entries, bottom first (a copy).
      .Property("windowStack", [](const UIManager& m) { return m.windowStack(); })
      .Register();
}

}  // namespace ui
