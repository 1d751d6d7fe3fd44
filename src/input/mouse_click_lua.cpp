#include "core/component_singleton_lua.h"
#include "engine/lua/call_context.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/value_types.h"
#include "input/input_lua.h"
#include "input/mouse_click.h"

namespace input {

void BindMouseClick(engine::lua::LuaState& state) {
  /// @lua class MouseClick : Engine.Behaviour
  /// The touch effects (MouseClick.instance, authored in the scene on the
  /// object "MouseClick" over the UI root): a click effect where a tap ends
  /// and a drag effect that follows a dragging finger, both taken from the
  /// asset pool by name and given back 2 seconds after they are retired.
  auto binding = engine::lua::ClassBinding<MouseClick>(state, "MouseClick");
  binding.Base<engine::Behaviour>();
  core::BindComponentSingletonStatics(binding);
  binding
      /// @lua MouseClick.clickName: string (RW)
      /// Pool name of the click effect ("res/fx/click.prefab").
      .Property(
          "clickName", [](const MouseClick& m) { return m.clickName(); }, &MouseClick::SetClickName)
      /// @lua MouseClick.dragName: string (RW)
      /// Pool name of the drag effect.
      .Property(
          "dragName", [](const MouseClick& m) { return m.dragName(); }, &MouseClick::SetDragName)
      /// @lua MouseClick.openDrag: boolean (RW)
      /// Drags show the drag effect (true); off, every lift is a click.
      .Property("openDrag", &MouseClick::openDrag, &MouseClick::SetOpenDrag)
      /// @lua MouseClick.dragStartDistance: number (RW)
      /// Screen pixels the finger moves before a drag starts (12).
      .Property("dragStartDistance", &MouseClick::dragStartDistance, &MouseClick::SetDragStartDistance)
      /// @lua MouseClick.dragDeltaDistance: number (RW)
      /// Screen pixels the finger moves before the drag effect follows again (6).
      .Property("dragDeltaDistance", &MouseClick::dragDeltaDistance, &MouseClick::SetDragDeltaDistance)
      /// @lua MouseClick.canvasRoot: Engine.RectTransform|nil (R)
      /// The UI root whose rectangle the effects appear in.
      .Property("canvasRoot", [](const MouseClick& m) { return m.canvasRoot(); })
      /// @lua MouseClick.camera: Engine.Camera|nil (R)
      /// The camera that converts screen points.
      .Property("camera", [](const MouseClick& m) { return m.camera(); })
      /// @lua MouseClick.dragging: boolean (R)
      /// A drag is in progress.
      .Property("dragging", &MouseClick::dragging)
      /// @lua MouseClick:TryGetLocalPoint(pos: Engine.Vector2) -> boolean, Engine.Vector2
      /// The screen point in the UI root's local space, and whether it lies
      /// inside the root's rectangle.
      .RawMethod("TryGetLocalPoint",
                 [](engine::lua::CallContext& context) {
                   engine::Vector2 local;
                   const bool inside =
                       context.Self<MouseClick>().TryGetLocalPoint(context.Arg<engine::Vector2>(1), local);
                   context.Return(inside);
                   return 1 + context.Return(local);
                 })
      .Register();
}

}  // namespace input
