#include "engine/bindings/engine_lua.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform_utility.h"
#include "engine/layout/rect_transform.h"
#include "engine/lua/call_context.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/value_types.h"
#include "engine/render/camera.h"

namespace engine {

namespace {

// The screen-point conversions take (rect, screenPoint, camera|nil) and give
// two results: whether the point could be projected, and the point.
template <class Point>
int ProjectScreenPoint(lua::CallContext& context,
                       bool (*project)(const RectTransform&, const Vector2&, const Camera*, Point&)) {
  const RectTransform& rect = context.Arg<RectTransform>(1);
  const Vector2 screen = context.Arg<Vector2>(2);
  const Camera* cam = context.Arg<Camera*>(3);
  Point point;
  context.Return(project(rect, screen, cam, point));
  context.Return(point);
  return 2;
}

}  // namespace

void BindRectTransformUtility(lua::LuaState& state) {
  /// @lua class Engine.RectTransformUtility
  /// Conversions between screen points (pixels from the lower-left corner)
  /// and rect transforms. The camera may be nil for an element on a
  /// screen-space overlay canvas, whose world units are screen pixels: the
  /// screen point (x, y) is then the point (x, y) on the element's plane.
  /// With a camera, the screen point's ray through it is cast onto the
  /// element's plane; when the ray runs parallel to the plane or the plane is
  /// behind the camera there is no point (false, and a zero vector).
  lua::ClassBinding<RectTransformUtility>(state, "Engine.RectTransformUtility")
      /// @lua Engine.RectTransformUtility.ScreenPointToLocalPointInRectangle(rect: Engine.RectTransform, screenPoint: Engine.Vector2, camera: Engine.Camera?) -> boolean, Engine.Vector2
      /// Whether the point could be projected, and the point in the
      /// rectangle's local space (relative to its pivot, as rect.rect).
      .RawStaticMethod("ScreenPointToLocalPointInRectangle",
                       [](lua::CallContext& context) {
                         return ProjectScreenPoint(context, &RectTransformUtility::ScreenPointToLocalPointInRectangle);
                       })
      /// @lua Engine.RectTransformUtility.ScreenPointToWorldPointInRectangle(rect: Engine.RectTransform, screenPoint: Engine.Vector2, camera: Engine.Camera?) -> boolean, Engine.Vector3
      /// Whether the point could be projected, and the world point on the
      /// rectangle's plane.
      .RawStaticMethod("ScreenPointToWorldPointInRectangle",
                       [](lua::CallContext& context) {
                         return ProjectScreenPoint(context, &RectTransformUtility::ScreenPointToWorldPointInRectangle);
                       })
      /// @lua Engine.RectTransformUtility.RectangleContainsScreenPoint(rect: Engine.RectTransform, screenPoint: Engine.Vector2, camera: Engine.Camera?) -> boolean
      /// Whether the point is on the rectangle, its edges included; false
      /// when it cannot be projected and for a rectangle of negative size.
      .StaticMethod("RectangleContainsScreenPoint", &RectTransformUtility::RectangleContainsScreenPoint)
      /// @lua Engine.RectTransformUtility.WorldToScreenPoint(camera: Engine.Camera?, worldPoint: Engine.Vector3) -> Engine.Vector2
      /// The screen point (x, y) of the world point; with no camera the world
      /// point's x and y.
      .StaticMethod("WorldToScreenPoint", &RectTransformUtility::WorldToScreenPoint)
      /// @lua Engine.RectTransformUtility.PixelAdjustPoint(point: Engine.Vector2, element: Engine.Transform, canvas: Engine.Canvas?) -> Engine.Vector2
      /// The point (in the local space of element) moved to the nearest pixel
      /// corner of the screen. Unchanged with no canvas, or when the canvas is
      /// not pixel perfect, is in world space or has a scale factor of 0.
      .StaticMethod("PixelAdjustPoint", &RectTransformUtility::PixelAdjustPoint)
      /// @lua Engine.RectTransformUtility.PixelAdjustRect(rect: Engine.RectTransform, canvas: Engine.Canvas?) -> Engine.Rect
      /// rect.rect with its lower-left and upper-right corners snapped the
      /// same way.
      .StaticMethod("PixelAdjustRect", &RectTransformUtility::PixelAdjustRect)
      .Register();
}

}  // namespace engine
