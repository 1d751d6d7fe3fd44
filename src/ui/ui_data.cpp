/*
 * Builds the name table of UILoadState once, on the first call.
 */
#include "ui/ui_data.h"

namespace Framework::UI {

const engine::EnumInfo& EnumInfoOf(UILoadState) {
  static const engine::EnumInfo info{"Framework.UI.UIManager.UIState", {{"None", 0}, {"Loading", 1}, {"Complete", 2}}};
  return info;
}

}  // namespace Framework::UI
