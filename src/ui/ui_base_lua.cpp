#include "engine/lua/class_binding.h"
#include "engine/lua/convert.h"
#include "ui/ui_base.h"
#include "ui/ui_lua.h"
#include "ui/ui_sorting_order.h"

namespace ui {

using engine::lua::VarArgs;
using Framework::UI::UIBase;
using Framework::UI::UIToLua;

void BindUIBase(engine::lua::LuaState& state) {
  /// @lua class Framework.UI.UIBase : Framework.UI.UIToLua
  /// The window component on the root of every window template; the window
  /// manager drives it through OnLoad, OnShow, OnUpdate, OnHide and OnUnload,
  /// each of which calls the script table's function of that name.
  engine::lua::ClassBinding<UIBase>(state, "Framework.UI.UIBase")
      .Base<UIToLua>()
      /// @lua Framework.UI.UIBase.uiLayer: Framework.UI.UILayer (R)
      .Property("uiLayer", [](const UIBase& self) { return self.uiLayer(); })
      /// @lua Framework.UI.UIBase.uiType: Framework.UI.UIType (R)
      .Property("uiType", [](const UIBase& self) { return self.uiType(); })
      /// @lua Framework.UI.UIBase.destroyMode: Framework.UI.UIDestroyMode (R)
      .Property("destroyMode", [](const UIBase& self) { return self.destroyMode(); })
      /// @lua Framework.UI.UIBase.showOrHideMode: Framework.UI.UIShowOrHideMode (R)
      .Property("showOrHideMode", &UIBase::showOrHideMode)
      /// @lua Framework.UI.UIBase.uiState: Framework.UI.UIState (R)
      .Property("uiState", &UIBase::uiState)
      /// @lua Framework.UI.UIBase.sortingOrder: integer (R)
      /// The current sorting order of the window's canvas.
      .Property("sortingOrder", &UIBase::sortingOrder)
      /// @lua Framework.UI.UIBase:OnLoad()
      /// Adds canvas and raycaster when missing, binds the script table, calls
      /// its OnLoad and caches the other four functions.
      .Method("OnLoad", [](UIBase& self) { self.OnLoad(); })
      /// @lua Framework.UI.UIBase:OnShow(...)
      /// State Show, made visible, then the script's OnShow(table, ...).
      .Method("OnShow", [](UIBase& self, VarArgs args) { self.OnShow(Args(args)); })
      /// @lua Framework.UI.UIBase:OnUpdate(...)
      .Method("OnUpdate", [](UIBase& self, VarArgs args) { self.OnUpdate(Args(args)); })
      /// @lua Framework.UI.UIBase:OnHide()
      /// State Hide, made invisible, then the script's OnHide(table).
      .Method("OnHide", [](UIBase& self) { self.OnHide(); })
      /// @lua Framework.UI.UIBase:OnUnload()
      /// The script's OnUnload(table); the cached functions are dropped.
      .Method("OnUnload", [](UIBase& self) { self.OnUnload(); })
      /// @lua Framework.UI.UIBase:GetArgs(args: any[]) -> any[]
      /// A new array: the script table, then the values.
      .Method("GetArgs",
              [](const UIBase& self, const std::vector<engine::lua::LuaValue>& args) { return self.GetArgs(args); })
      /// @lua Framework.UI.UIBase:SetSortingOrder(sortingOrder: integer)
      /// Override sorting on; m_sortOrder when above 0, else the given order;
      /// passed on to the registered sorting-order components.
      .Method("SetSortingOrder", &UIBase::SetSortingOrder)
      /// @lua Framework.UI.UIBase:OnSortingOrderChange(newOrder: integer)
      .Method("OnSortingOrderChange", &UIBase::OnSortingOrderChange)
      /// @lua Framework.UI.UIBase:AddSortingOrder(order: Framework.UI.UISortingOrder)
      /// Registers a sorting-order component once.
      .Method("AddSortingOrder",
              [](UIBase& self, Framework::UI::UISortingOrder* order) { self.AddSortingOrder(order); })
      .Register();
}

}  // namespace ui
