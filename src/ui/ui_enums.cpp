/*
 * Supplies one name table per window enumeration, built on the first call and shared afterwards;
 * the unnamed parameter only selects the overload by its type.
 */
#include "ui/ui_enums.h"

namespace Framework::UI {

const engine::EnumInfo& EnumInfoOf(UILayer) {
  // The numbers are written out by hand here and must match the enum declaration, where Popup is
  // also 2.
  static const engine::EnumInfo info{"Framework.UI.UILayer",
                                     {{"Background", 0}, {"Default", 1}, {"Popup", 2}, {"Top", 3}}};
  return info;
}

const engine::EnumInfo& EnumInfoOf(UIType) {
  static const engine::EnumInfo info{"Framework.UI.UIType", {{"Window", 0}, {"Dialog", 1}}};
  return info;
}

const engine::EnumInfo& EnumInfoOf(UIDestroyMode) {
  static const engine::EnumInfo info{"Framework.UI.UIDestroyMode", {{"Never", 0}, {"SceneChange", 1}, {"Hide", 2}}};
  return info;
}

const engine::EnumInfo& EnumInfoOf(UIShowOrHideMode) {
  static const engine::EnumInfo info{"Framework.UI.UIShowOrHideMode", {{"Active", 0}, {"Layer", 1}}};
  return info;
}

const engine::EnumInfo& EnumInfoOf(UIState) {
  static const engine::EnumInfo info{"Framework.UI.UIState", {{"Show", 0}, {"Hide", 1}}};
  return info;
}

}  // namespace Framework::UI
