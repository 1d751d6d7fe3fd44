#include "engine/bindings/engine_lua.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/enum_binding.h"
#include "engine/lua/value_types.h"
#include "engine/render/camera.h"

namespace engine {

void BindCamera(lua::LuaState& state) {
  /// @lua class Engine.Camera : Engine.Behaviour
  /// A view of the scene. Screen points are in pixels from the lower-left
  /// corner, with z the distance in front of the camera; viewport points
  /// run 0..1 over the camera's rect.
  lua::ClassBinding<Camera>(state, "Engine.Camera")
      .Base<Behaviour>()
      /// @lua static Engine.Camera.main: Engine.Camera|nil (R)
      /// The first enabled camera tagged "MainCamera".
      .StaticProperty("main", &Camera::Main)
      /// @lua static Engine.Camera.allCameras: Engine.Camera[] (R)
      /// Enabled and active cameras in depth order.
      .StaticProperty("allCameras", &Camera::AllCameras)
      /// @lua static Engine.Camera.allCamerasCount: integer (R)
      .StaticProperty("allCamerasCount", [] { return static_cast<int>(Camera::AllCameras().size()); })
      /// @lua Engine.Camera.clearFlags: Engine.CameraClearFlags (RW)
      .Property("clearFlags", &Camera::ClearFlags, &Camera::SetClearFlags)
      /// @lua Engine.Camera.backgroundColor: Engine.Color (RW)
      .Property("backgroundColor", &Camera::BackgroundColor, &Camera::SetBackgroundColor)
      /// @lua Engine.Camera.cullingMask: integer (RW)
      /// Bit n draws layer n; -1 draws all.
      .Property("cullingMask", &Camera::CullingMask, &Camera::SetCullingMask)
      /// @lua Engine.Camera.orthographic: boolean (RW)
      .Property("orthographic", &Camera::Orthographic, &Camera::SetOrthographic)
      /// @lua Engine.Camera.orthographicSize: number (RW)
      /// Half the view's height in world units.
      .Property("orthographicSize", &Camera::OrthographicSize, &Camera::SetOrthographicSize)
      /// @lua Engine.Camera.fieldOfView: number (RW)
      /// Vertical, in degrees.
      .Property("fieldOfView", &Camera::FieldOfView, &Camera::SetFieldOfView)
      /// @lua Engine.Camera.nearClipPlane: number (RW)
      .Property("nearClipPlane", &Camera::NearClipPlane, &Camera::SetNearClipPlane)
      /// @lua Engine.Camera.farClipPlane: number (RW)
      .Property("farClipPlane", &Camera::FarClipPlane, &Camera::SetFarClipPlane)
      /// @lua Engine.Camera.depth: number (RW)
      /// Cameras draw in increasing depth.
      .Property("depth", &Camera::Depth, &Camera::SetDepth)
      /// @lua Engine.Camera.rect: Engine.Rect (RW)
      /// The viewport as fractions of the screen.
      .Property("rect", &Camera::Rect, &Camera::SetRect)
      /// @lua Engine.Camera.pixelRect: Engine.Rect (R)
      .Property("pixelRect", &Camera::PixelRect)
      /// @lua Engine.Camera.pixelWidth: integer (R)
      .Property("pixelWidth", &Camera::PixelWidth)
      /// @lua Engine.Camera.pixelHeight: integer (R)
      .Property("pixelHeight", &Camera::PixelHeight)
      /// @lua Engine.Camera.aspect: number (R)
      .Property("aspect", &Camera::Aspect)
      /// @lua Engine.Camera:WorldToScreenPoint(world: Engine.Vector3) -> Engine.Vector3
      .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
      /// @lua Engine.Camera:ScreenToWorldPoint(screen: Engine.Vector3) -> Engine.Vector3
      .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
      /// @lua Engine.Camera:WorldToViewportPoint(world: Engine.Vector3) -> Engine.Vector3
      .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint)
      /// @lua Engine.Camera:ViewportToWorldPoint(viewport: Engine.Vector3) -> Engine.Vector3
      .Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint)
      /// @lua Engine.Camera:ScreenToViewportPoint(screen: Engine.Vector3) -> Engine.Vector3
      .Method("ScreenToViewportPoint", &Camera::ScreenToViewportPoint)
      /// @lua Engine.Camera:ViewportToScreenPoint(viewport: Engine.Vector3) -> Engine.Vector3
      .Method("ViewportToScreenPoint", &Camera::ViewportToScreenPoint)
      .Register();

  /// @lua enum Engine.CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 }
  lua::EnumBinding<CameraClearFlags>(state, "Engine.CameraClearFlags")
      .Value("Skybox", CameraClearFlags::Skybox)
      .Value("SolidColor", CameraClearFlags::SolidColor)
      .Value("Depth", CameraClearFlags::Depth)
      .Value("Nothing", CameraClearFlags::Nothing)
      .Register();
}

}  // namespace engine
