/*
 * Converts between screen points, world points and a rect's local space. The screen-to-rect
 * functions and the pixel snapping share ProjectOntoPlane, which casts the ray from
 * ScreenPointToRay onto the element's plane. A null camera selects the overlay case all the way
 * through.
 */
#include "engine/canvas/rect_transform_utility.h"

#include <cmath>

#include "engine/canvas/canvas.h"
#include "engine/layout/rect_transform.h"
#include "engine/math/plane.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

// The overlay's view ray starts this far in front of the screen.
constexpr float kOverlayRayStart = -100.0f;

// Where the screen point meets the plane through `at` facing like it. With
// no camera the whole line along z counts, so the plane's depth never
// matters; with a camera only the part in front of it.
bool ProjectOntoPlane(const Transform& at, const Vector2& screen, const Camera* cam, Vector3& world) {
  const Ray ray = RectTransformUtility::ScreenPointToRay(cam, screen);
  const Plane plane(at.Rotation() * Vector3::Back(), at.Position());
  float enter = 0.0f;
  const bool hit = plane.Raycast(ray, enter);
  // A miss that leaves enter at 0 means parallel; any other miss has the plane behind the ray's
  // start. Without a camera that distance still serves: for an unrotated element at z = -150 the
  // ray from z = -100 gets enter = -50 and lands on the plane.
  const bool parallel = !hit && enter == 0.0f;
  if (parallel || (!hit && cam)) return false;
  world = ray.GetPoint(enter);
  return true;
}

}  // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screen,
                                                              const Camera* cam, Vector3& world) {
  // Set first, so a failed projection leaves a zero point in the output.
  world = Vector3::Zero();
  return ProjectOntoPlane(rect, screen, cam, world);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screen,
                                                              const Camera* cam, Vector2& local) {
  local = Vector2::Zero();
  Vector3 world;
  if (!ProjectOntoPlane(rect, screen, cam, world)) return false;
  local = rect.InverseTransformPoint(world).ToVector2();
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screen,
                                                        const Camera* cam) {
  Vector2 p;
  if (!ScreenPointToLocalPointInRectangle(rect, screen, cam, p)) return false;
  const Rect r = rect.GetRect();
  return p.x >= r.XMin() && p.x <= r.XMax() && p.y >= r.YMin() && p.y <= r.YMax();
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, const Vector3& world) {
  return cam ? cam->WorldToScreenPoint(world).ToVector2() : world.ToVector2();
}

Ray RectTransformUtility::ScreenPointToRay(const Camera* cam, const Vector2& screen) {
  if (cam) return cam->ScreenPointToRay(screen);
  return Ray(Vector3(screen, kOverlayRayStart), Vector3::Forward());
}

Vector2 RectTransformUtility::PixelAdjustPoint(const Vector2& point, const Transform& element, const Canvas* canvas) {
  if (!canvas || !canvas->PixelPerfect() || canvas->RenderMode() == RenderMode::WorldSpace ||
      canvas->ScaleFactor() == 0.0f)
    return point;
  // A screen-space camera canvas without its camera is drawn as an overlay.
  Ref<Camera> camera = canvas->RenderMode() == RenderMode::ScreenSpaceCamera ? canvas->WorldCamera() : Ref<Camera>();
  // The Ref above keeps the camera referenced while this raw pointer is in use.
  const Camera* cam = camera.Get();
  const Vector3 world = element.TransformPoint(Vector3(point, 0.0f));
  const Vector2 screen = WorldToScreenPoint(cam, world);
  // Halves round away from zero. On an overlay, local (0, 0) of an unrotated, unscaled element at
  // (10.3, 5) snaps to screen (10, 5) and returns as local (-0.3, 0).
  const Vector2 snapped(std::round(screen.x), std::round(screen.y));
  Vector3 back;
  if (!ProjectOntoPlane(element, snapped, cam, back)) return point;
  return element.InverseTransformPoint(back).ToVector2();
}

Rect RectTransformUtility::PixelAdjustRect(const RectTransform& rect, const Canvas* canvas) {
  const Rect r = rect.GetRect();
  const Vector2 min = PixelAdjustPoint(r.Min(), rect, canvas);
  // Each corner snaps by itself, so the size may change: screen edges 10.3 and 30.7 become 10 and
  // 31, a width of 21 instead of 20.4.
  const Vector2 max = PixelAdjustPoint(r.Max(), rect, canvas);
  return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

}  // namespace engine
