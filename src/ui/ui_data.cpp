/*
 * Resets pooled window records and describes their load states by name and number.
 */
#include "ui/ui_data.h"

#include "ui/ui_base.h"

namespace Framework::UI {

UIData::UIData() = default;
UIData::~UIData() = default;

void UIData::SetUiBase(engine::Ref<UIBase> ui) { m_uiBase = std::move(ui); }

// Also lets go of the window and asset references, so a pooled record holds neither.
void UIData::Clear() {
  m_name.clear();
  m_show = false;
  m_args.clear();
  m_uiBase.Reset();
  m_uIState = UILoadState::None;
  m_asyncAsset.Reset();
}

const engine::EnumInfo& EnumInfoOf(UILoadState) {
  static const engine::EnumInfo info{"Framework.UI.UIManager.UIState", {{"None", 0}, {"Loading", 1}, {"Complete", 2}}};
  return info;
}

}  // namespace Framework::UI
