#include "engine/lua/class_binding.h"
#include "engine/lua/lua_state.h"
#include "engine/scene/scene_object.h"
#include "ui/ui_base.h"
#include "ui/ui_child_sorting_order.h"
#include "ui/ui_kelvo_sorting_order.h"
#include "ui/ui_lua.h"
#include "ui/ui_particle_sorting_order.h"
#include "ui/ui_sorting_order.h"

namespace ui {

using Framework::UI::UIChildSortingOrder;
using Framework::UI::UIKelvoSortingOrder;
using Framework::UI::UIParticleSortingOrder;
using Framework::UI::UISortingOrder;

void BindUISortingOrder(engine::lua::LuaState& state) {
  /// @lua class Framework.UI.UISortingOrder : Engine.Behaviour
  /// Content inside a window that its canvas does not draw, kept at the
  /// window's sorting order + offset.
  engine::lua::ClassBinding<UISortingOrder>(state, "Framework.UI.UISortingOrder")
      .Base<engine::Behaviour>()
      /// @lua Framework.UI.UISortingOrder:SetSortingOrder(order: integer)
      /// Applies order + offset.
      .Method("SetSortingOrder", &UISortingOrder::SetSortingOrder)
      /// @lua Framework.UI.UISortingOrder.offset: integer (RW)
      .Property("offset", &UISortingOrder::offset, &UISortingOrder::SetOffset)
      /// @lua Framework.UI.UISortingOrder.ui: Framework.UI.UIBase|nil (R)
      /// The window followed.
      .Property("ui", &UISortingOrder::ui)
      .Register();

  /// @lua class Framework.UI.UIChildSortingOrder : Framework.UI.UISortingOrder
  /// A nested canvas at the window's order + offset.
  engine::lua::ClassBinding<UIChildSortingOrder>(state, "Framework.UI.UIChildSortingOrder")
      .Base<UISortingOrder>()
      .Register();

  /// @lua class Framework.UI.UIParticleSortingOrder : Framework.UI.UISortingOrder
  /// The renderers under the object at the window's order + offset.
  engine::lua::ClassBinding<UIParticleSortingOrder>(state, "Framework.UI.UIParticleSortingOrder")
      .Base<UISortingOrder>()
      .Register();

  /// @lua class Framework.UI.UIKelvoSortingOrder : Framework.UI.UISortingOrder
  /// The skeletal animations' renderers under the object at the window's
  /// order + offset.
  engine::lua::ClassBinding<UIKelvoSortingOrder>(state, "Framework.UI.UIKelvoSortingOrder")
      .Base<UISortingOrder>()
      /// @lua Framework.UI.UIKelvoSortingOrder:UpdateSorting()
      /// Collects the renderers again (after the skeletal animation changed),
      /// registers with the window and applies its current order.
      .Method("UpdateSorting", &UIKelvoSortingOrder::UpdateSorting)
      /// @lua Framework.UI.UIKelvoSortingOrder:SetSortingOrder(order: integer)
      .Method("SetSortingOrder", &UIKelvoSortingOrder::SetSortingOrder)
      .Register();
}

}  // namespace ui
