#include "engine/layout/rect_transform.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/value_types.h"
#include "widgets/ui_hollow_component.h"
#include "widgets/widgets_lua.h"

namespace widgets {

using Framework::UI::UIHollowComponent;

void BindUIHollowComponent(engine::lua::LuaState& state) {
  /// @lua class Framework.UI.UIHollowComponent : Engine.MaskableGraphic
  /// A mask over its rectangle with a hole around one target element;
  /// clicks inside the target's rectangle pass through to it, all others
  /// are stopped. The hole is measured when the target is set and again by
  /// UpdateTarget; it does not follow the target by itself.
  engine::lua::ClassBinding<UIHollowComponent>(state, "Framework.UI.UIHollowComponent")
      .Base<engine::MaskableGraphic>()
      /// @lua Framework.UI.UIHollowComponent:SetTarget(target: Engine.RectTransform?)
      /// Leaves the target open (measured now); nil covers everything, with
      /// a warning.
      .Method("SetTarget",
              [](UIHollowComponent& m, const engine::Ref<engine::RectTransform>& target) { m.SetTarget(target); })
      /// @lua Framework.UI.UIHollowComponent:SetTarget(targetMin: Engine.Vector3, targetMax: Engine.Vector3)
      /// The hole's corners in the mask's local space; the same corners
      /// again change nothing.
      .Method("SetTarget", [](UIHollowComponent& m, const engine::Vector3& targetMin,
                              const engine::Vector3& targetMax) { m.SetTarget(targetMin, targetMax); })
      /// @lua Framework.UI.UIHollowComponent:UpdateTarget()
      /// Measures the target again (after it moved or changed size).
      .Method("UpdateTarget", &UIHollowComponent::UpdateTarget)
      /// @lua Framework.UI.UIHollowComponent:RefreshView()
      /// Measures the hole if a refresh was requested.
      .Method("RefreshView", &UIHollowComponent::RefreshView)
      /// @lua Framework.UI.UIHollowComponent.target: Engine.RectTransform|nil (R)
      .Property("target", [](const UIHollowComponent& m) { return m.target(); })
      /// @lua Framework.UI.UIHollowComponent.targetMin: Engine.Vector3 (R)
      /// The hole's lower-left corner in the mask's local space.
      .Property("targetMin", &UIHollowComponent::targetMin)
      /// @lua Framework.UI.UIHollowComponent.targetMax: Engine.Vector3 (R)
      .Property("targetMax", &UIHollowComponent::targetMax)
      .Register();
}

}  // namespace widgets
