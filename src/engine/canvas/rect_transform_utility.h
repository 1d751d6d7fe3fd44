// Conversions between screen points and rect transforms.
//
// The camera argument may be null: the element is then on a screen-space
// overlay canvas, whose world units are screen pixels, so a screen point
// (x, y) is the world point (x, y) on the element's plane (looked at along
// the z axis; the z of the screen point does not matter). With a camera, the
// screen point's ray through that camera is cast onto the plane of the
// rectangle; when the ray is parallel to the plane or the plane is behind the
// camera there is no point, and the functions return false.
#pragma once

#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;
class Transform;

class RectTransformUtility {
 public:
  // The world point on the rectangle's plane under the screen point.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screen, const Camera* cam,
                                                 Vector3& world);
  // The same point in the rectangle's local space (x, y; relative to its
  // pivot, as GetRect()).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screen, const Camera* cam,
                                                 Vector2& local);
  // Whether the screen point is on the rectangle: its local point lies in
  // GetRect() with the edges included on all four sides (a point on the
  // boundary of two neighbouring elements is on both). False when the
  // point cannot be projected, and for a rectangle of negative size.
  static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screen, const Camera* cam);
  // The screen point (x, y) of a world point; with no camera the world
  // point's x and y.
  static Vector2 WorldToScreenPoint(const Camera* cam, const Vector3& world);
  // The camera's ray through the screen point; with no camera a ray along +z
  // from (x, y, -100).
  static Ray ScreenPointToRay(const Camera* cam, const Vector2& screen);

  // Pixel snapping. A point in the local space of `element` (x, y) moved to
  // the nearest pixel corner of the screen, back in local space. Unchanged
  // without a canvas, when the canvas is not pixel perfect, when it is in
  // world space or when its scale factor is 0.
  static Vector2 PixelAdjustPoint(const Vector2& point, const Transform& element, const Canvas* canvas);
  // The rectangle of `rect` (GetRect()) with its lower-left and upper-right
  // corners snapped the same way.
  static Rect PixelAdjustRect(const RectTransform& rect, const Canvas* canvas);
};

}  // namespace engine
