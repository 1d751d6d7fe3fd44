#include "engine/bindings/engine_lua.h"
#include "engine/canvas/canvas.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/enum_binding.h"
#include "engine/render/camera.h"

namespace engine {

void BindCanvas(lua::LuaState& state) {
  /// @lua class Engine.Canvas : Engine.Behaviour
  /// The root of a UI tree (or a nested canvas that may sort on its own).
  /// A nested canvas reports its root's render mode.
  lua::ClassBinding<Canvas>(state, "Engine.Canvas")
      .Base<Behaviour>()
      /// @lua Engine.Canvas.renderMode: Engine.RenderMode (RW)
      .Property("renderMode", &Canvas::RenderMode, &Canvas::SetRenderMode)
      /// @lua Engine.Canvas.worldCamera: Engine.Camera|nil (RW)
      /// The camera of a screen-space-camera canvas.
      .Property("worldCamera", &Canvas::WorldCamera, &Canvas::SetWorldCamera)
      /// @lua Engine.Canvas.planeDistance: number (RW)
      .Property("planeDistance", &Canvas::PlaneDistance, &Canvas::SetPlaneDistance)
      /// @lua Engine.Canvas.pixelPerfect: boolean (RW)
      .Property("pixelPerfect", &Canvas::PixelPerfect, &Canvas::SetPixelPerfect)
      /// @lua Engine.Canvas.scaleFactor: number (RW)
      .Property("scaleFactor", &Canvas::ScaleFactor, &Canvas::SetScaleFactor)
      /// @lua Engine.Canvas.referencePixelsPerUnit: number (RW)
      .Property("referencePixelsPerUnit", &Canvas::ReferencePixelsPerUnit, &Canvas::SetReferencePixelsPerUnit)
      /// @lua Engine.Canvas.overrideSorting: boolean (RW)
      /// A nested canvas with override sorting draws on its own, by its sorting order.
      .Property("overrideSorting", &Canvas::OverrideSorting, &Canvas::SetOverrideSorting)
      /// @lua Engine.Canvas.sortingOrder: integer (RW)
      .Property("sortingOrder", &Canvas::SortingOrder, &Canvas::SetSortingOrder)
      /// @lua Engine.Canvas.sortingLayerID: integer (RW)
      .Property("sortingLayerID", &Canvas::SortingLayerID, &Canvas::SetSortingLayerID)
      /// @lua Engine.Canvas.isRootCanvas: boolean (R)
      .Property("isRootCanvas", &Canvas::IsRootCanvas)
      /// @lua Engine.Canvas.rootCanvas: Engine.Canvas (R)
      .Property("rootCanvas", &Canvas::RootCanvas)
      /// @lua Engine.Canvas.ForceUpdateCanvases()
      /// Runs the layout and rebuild of every canvas now.
      .StaticMethod("ForceUpdateCanvases", &Canvas::ForceUpdateCanvases)
      .Register();

  /// @lua enum Engine.RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 }
  lua::EnumBinding<RenderMode>(state, "Engine.RenderMode")
      .Value("ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay)
      .Value("ScreenSpaceCamera", RenderMode::ScreenSpaceCamera)
      .Value("WorldSpace", RenderMode::WorldSpace)
      .Register();
}

}  // namespace engine
