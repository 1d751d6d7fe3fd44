#include "engine/bindings/engine_lua.h"
#include "engine/controls/scroll_rect.h"
#include "engine/layout/rect_transform.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/enum_binding.h"
#include "engine/lua/value_types.h"
#include "engine/scene/ui_event_lua.h"

namespace engine {

void BindScrollRect(lua::LuaState& state) {
  /// @lua class Engine.ScrollRect : Engine.Behaviour
  /// A scroll view: the content rect moves inside the viewport when dragged,
  /// with the wheel and from code; it coasts with inertia and (Elastic)
  /// springs back into bounds.
  lua::ClassBinding<ScrollRect>(state, "Engine.ScrollRect")
      .Base<Behaviour>()
      /// @lua Engine.ScrollRect.content: Engine.RectTransform|nil (RW)
      .Property("content", &ScrollRect::Content, &ScrollRect::SetContent)
      /// @lua Engine.ScrollRect.viewport: Engine.RectTransform|nil (RW)
      /// The visible area; the scroll rect's own rect when nil.
      .Property("viewport", &ScrollRect::Viewport, &ScrollRect::SetViewport)
      /// @lua Engine.ScrollRect.horizontal: boolean (RW)
      /// Whether the content moves horizontally.
      .Property("horizontal", &ScrollRect::Horizontal, &ScrollRect::SetHorizontal)
      /// @lua Engine.ScrollRect.vertical: boolean (RW)
      .Property("vertical", &ScrollRect::Vertical, &ScrollRect::SetVertical)
      /// @lua Engine.ScrollRect.movementType: Engine.ScrollRect.MovementType (RW)
      .Property("movementType", &ScrollRect::GetMovementType, &ScrollRect::SetMovementType)
      /// @lua Engine.ScrollRect.elasticity: number (RW)
      /// Seconds of the spring back into bounds (Elastic).
      .Property("elasticity", &ScrollRect::Elasticity, &ScrollRect::SetElasticity)
      /// @lua Engine.ScrollRect.inertia: boolean (RW)
      .Property("inertia", &ScrollRect::Inertia, &ScrollRect::SetInertia)
      /// @lua Engine.ScrollRect.decelerationRate: number (RW)
      /// What is left of the velocity after one second of coasting.
      .Property("decelerationRate", &ScrollRect::DecelerationRate, &ScrollRect::SetDecelerationRate)
      /// @lua Engine.ScrollRect.scrollSensitivity: number (RW)
      .Property("scrollSensitivity", &ScrollRect::ScrollSensitivity, &ScrollRect::SetScrollSensitivity)
      /// @lua Engine.ScrollRect.velocity: Engine.Vector2 (RW)
      /// Units per second of the content's anchored position.
      .Property("velocity", &ScrollRect::Velocity, &ScrollRect::SetVelocity)
      /// @lua Engine.ScrollRect.normalizedPosition: Engine.Vector2 (RW)
      /// 0..1 per axis: (0, 0) shows the content's lower-left corner, (1, 1)
      /// its upper-right.
      .Property("normalizedPosition", &ScrollRect::NormalizedPosition, &ScrollRect::SetNormalizedPosition)
      /// @lua Engine.ScrollRect.horizontalNormalizedPosition: number (RW)
      .Property("horizontalNormalizedPosition", &ScrollRect::HorizontalNormalizedPosition,
                &ScrollRect::SetHorizontalNormalizedPosition)
      /// @lua Engine.ScrollRect.verticalNormalizedPosition: number (RW)
      .Property("verticalNormalizedPosition", &ScrollRect::VerticalNormalizedPosition,
                &ScrollRect::SetVerticalNormalizedPosition)
      /// @lua Engine.ScrollRect.onValueChanged: Engine.UIEvent (R)
      /// Listeners take the normalized position (Engine.Vector2), once per
      /// frame in which the content moved or the bounds changed.
      .Property("onValueChanged",
                [](ScrollRect& s) { return lua::EventHandle(s, s.OnValueChanged(), "onValueChanged"); })
      /// @lua Engine.ScrollRect:StopMovement()
      /// Drops the velocity: the content stops coasting.
      .Method("StopMovement", &ScrollRect::StopMovement)
      .Register();

  /// @lua enum Engine.ScrollRect.MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 }
  lua::EnumBinding<ScrollRect::MovementType>(state, "Engine.ScrollRect.MovementType")
      .Value("Unrestricted", ScrollRect::MovementType::Unrestricted)
      .Value("Elastic", ScrollRect::MovementType::Elastic)
      .Value("Clamped", ScrollRect::MovementType::Clamped)
      .Register();
}

}  // namespace engine
