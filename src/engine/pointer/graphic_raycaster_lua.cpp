#include "engine/bindings/engine_lua.h"
#include "engine/canvas/canvas.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/enum_binding.h"
#include "engine/pointer/graphic_raycaster.h"
#include "engine/render/camera.h"

namespace engine {

void BindGraphicRaycaster(lua::LuaState& state) {
  /// @lua class Engine.GraphicRaycaster : Engine.Behaviour
  /// Finds the graphics of its canvas under a pointer.
  lua::ClassBinding<GraphicRaycaster>(state, "Engine.GraphicRaycaster")
      .Base<Behaviour>()
      /// @lua Engine.GraphicRaycaster.ignoreReversedGraphics: boolean (RW)
      /// Graphics facing away from the camera are not hit.
      .Property("ignoreReversedGraphics", &GraphicRaycaster::IgnoreReversedGraphics,
                &GraphicRaycaster::SetIgnoreReversedGraphics)
      /// @lua Engine.GraphicRaycaster.blockingObjects: Engine.GraphicRaycaster.BlockingObjects (RW)
      /// Which other objects in front of a graphic block the pointer.
      .Property("blockingObjects", &GraphicRaycaster::BlockingObjects, &GraphicRaycaster::SetBlockingObjects)
      /// @lua Engine.GraphicRaycaster.eventCamera: Engine.Camera|nil (R)
      /// Nil for a screen-space overlay canvas, the canvas's camera for
      /// screen-space camera, and for world space its camera or else the
      /// main camera.
      .Property("eventCamera", &GraphicRaycaster::EventCamera)
      /// @lua Engine.GraphicRaycaster.canvas: Engine.Canvas|nil (R)
      /// The canvas on the same object.
      .Property("canvas", &GraphicRaycaster::GetCanvas)
      .Register();

  /// @lua enum Engine.GraphicRaycaster.BlockingObjects { None = 0, TwoD = 1, ThreeD = 2, All = 3 }
  lua::EnumBinding<BlockingObjects>(state, "Engine.GraphicRaycaster.BlockingObjects")
      .Value("None", BlockingObjects::None)
      .Value("TwoD", BlockingObjects::TwoD)
      .Value("ThreeD", BlockingObjects::ThreeD)
      .Value("All", BlockingObjects::All)
      .Register();
}

}  // namespace engine
