// The window manager's records (reached as UIManager::UIState, UIManager::UIData
// and UIManager::UIWindowData): one record per window name with its load
// state, and one entry of the window stack. Both are pooled plain records;
// Clear resets every field to its default before a record goes back to its
// pool.
#pragma once

#include <string>

#include "content/async_asset.h"
#include "engine/base/ref_counted.h"
#include "ui/ui_args.h"
#include "ui/ui_enums.h"

namespace Framework::UI {

class UIBase;

// Load state of a window record (not the window's own UIState).
enum class UILoadState : int { None = 0, Loading = 1, Complete = 2 };
const engine::EnumInfo& EnumInfoOf(UILoadState);

class UIData final : public engine::RefCounted {
 public:
  UIData();
  ~UIData() override;

  const std::string& name() const noexcept { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  // The window is wanted visible.
  bool show() const noexcept { return m_show; }
  void SetShow(bool show) noexcept { m_show = show; }
  // Arguments of the latest show request.
  const UIArgs& args() const noexcept { return m_args; }
  void SetArgs(UIArgs args) { m_args = std::move(args); }
  // The window once instantiated (absent while loading, or once destroyed).
  const engine::Ref<UIBase>& uiBase() const noexcept { return m_uiBase; }
  void SetUiBase(engine::Ref<UIBase> ui);
  UILoadState uIState() const noexcept { return m_uIState; }
  void SetUIState(UILoadState state) noexcept { m_uIState = state; }
  const engine::Ref<OmbrixAsset::AsyncAsset>& asyncAsset() const noexcept { return m_asyncAsset; }
  void SetAsyncAsset(engine::Ref<OmbrixAsset::AsyncAsset> handle) { m_asyncAsset = std::move(handle); }

  void Clear();

  std::string DebugName() const override { return "window record '" + m_name + "'"; }

 private:
  std::string m_name;
  bool m_show = false;
  UIArgs m_args;
  engine::Ref<UIBase> m_uiBase;
  UILoadState m_uIState = UILoadState::None;
  engine::Ref<OmbrixAsset::AsyncAsset> m_asyncAsset;
};

// One entry of the window stack, or the entry of the current window.
class UIWindowData final : public engine::RefCounted {
 public:
  const std::string& name() const noexcept { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  // The window's record while it is the current window; none while stacked.
  const engine::Ref<UIData>& data() const noexcept { return m_data; }
  void SetData(engine::Ref<UIData> data) { m_data = std::move(data); }
  // State the script saved for a later return to this window.
  const UIArgs& args() const noexcept { return m_args; }
  void SetArgs(UIArgs args) { m_args = std::move(args); }

  void Clear() {
    m_name.clear();
    m_data.Reset();
    m_args.clear();
  }

  std::string DebugName() const override { return "window stack entry '" + m_name + "'"; }

 private:
  std::string m_name;
  engine::Ref<UIData> m_data;
  UIArgs m_args;
};

}  // namespace Framework::UI
