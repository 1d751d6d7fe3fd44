/*
 * Maps points between world, viewport and screen space for a camera, builds its matrices and keeps
 * track of the cameras that exist. Conversions go through the camera's own frame and HalfExtentAt,
 * which is where orthographic and perspective views differ; screen conversions add PixelRect on
 * top. These values are worked out on each call from the settings, the transform and the screen
 * size, so a change to any of them shows at once. Constructors and destructors maintain a
 * per-engine list, from which AllCameras selects and sorts and Main picks.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_shape.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

// Every camera of the engine in memory, in creation order. Not owning: a
// camera leaves the list when it is freed; one freed after its engine finds
// the list gone with it.
struct Cameras {
  // Raw pointers that stay valid only because the destructor removes each camera from the list.
  std::vector<Camera*> all;
};

}  // namespace

const EnumInfo& EnumInfoOf(CameraClearFlags) {
  static const EnumInfo g_info{"Engine.CameraClearFlags",
                               {{"Skybox", 1}, {"SolidColor", 2}, {"Depth", 3}, {"Nothing", 4}}};
  return g_info;
}

OMBRIX_DEFINE_TYPE(Camera, "Engine.Camera") {
  t.Field("m_clearFlags", &Camera::m_clearFlags);
  t.Field("m_backgroundColor", &Camera::m_backgroundColor);
  t.Field("m_cullingMask", &Camera::m_cullingMask);
  t.Field("m_orthographic", &Camera::m_orthographic);
  t.Field("m_orthographicSize", &Camera::m_orthographicSize);
  t.Field("m_fieldOfView", &Camera::m_fieldOfView);
  t.Field("m_nearClipPlane", &Camera::m_nearClipPlane);
  t.Field("m_farClipPlane", &Camera::m_farClipPlane);
  t.Field("m_depth", &Camera::m_depth);
  t.Field("m_rect", &Camera::m_rect);
}

void Camera::SetCullingMask(int mask) noexcept {
  // Setting the same mask again returns early, so it doesn't report a change of the scene's shape.
  if (m_cullingMask == mask) return;
  m_cullingMask = mask;
  SceneShape::Changed();
}

// One made without an engine (not on a scene object) is in no list.
Camera::Camera() {
  if (Cameras* cameras = Engine::RunningService<Cameras>()) cameras->all.push_back(this);
}

Camera::~Camera() {
  // Erasing a camera that was never listed removes nothing, so one made without an engine needs no
  // special case.
  if (Cameras* cameras = Engine::FindCurrentService<Cameras>()) std::erase(cameras->all, this);
}

// ------------------------------------------------------------------ the view

engine::Rect Camera::PixelRect() const {
  const float w = static_cast<float>(Screen::Width());
  const float h = static_cast<float>(Screen::Height());
  // Each edge is clamped by itself, which cuts the rectangle instead of shifting it: x from -0.25
  // to 0.5 on a screen 1000 wide becomes 0 to 500.
  const float x0 = std::clamp(m_rect.XMin(), 0.0f, 1.0f) * w;
  const float y0 = std::clamp(m_rect.YMin(), 0.0f, 1.0f) * h;
  const float x1 = std::clamp(m_rect.XMax(), 0.0f, 1.0f) * w;
  const float y1 = std::clamp(m_rect.YMax(), 0.0f, 1.0f) * h;
  // The max calls keep the size from going negative when m_rect has a negative width or height; it
  // becomes empty instead.
  return engine::Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

int Camera::PixelWidth() const { return static_cast<int>(std::lround(PixelRect().width)); }
int Camera::PixelHeight() const { return static_cast<int>(std::lround(PixelRect().height)); }

// The fallback of 1 avoids a division by zero and keeps HalfExtentAt and the projection usable
// with an empty viewport.
float Camera::Aspect() const {
  const engine::Rect r = PixelRect();
  return r.width > 0.0f && r.height > 0.0f ? r.width / r.height : 1.0f;
}

// Orthographic ignores `z`. In perspective the extent grows with it: at 60 degrees and distance 10
// half the height is about 5.77, and an aspect of 2 makes half the width about 11.55. A negative
// `z` gives negative extents.
Vector2 Camera::HalfExtentAt(float z) const {
  const float halfHeight = m_orthographic ? m_orthographicSize : z * std::tan(m_fieldOfView * 0.5f * kDeg2Rad);
  return {halfHeight * Aspect(), halfHeight};
}

Matrix4x4 Camera::ProjectionMatrix() const {
  const float n = m_nearClipPlane;
  const float f = m_farClipPlane;
  if (m_orthographic) {
    const Vector2 half = HalfExtentAt(0.0f);
    return Matrix4x4::Ortho(-half.x, half.x, -half.y, half.y, n, f);
  }
  // Perspective needs a field of view above 0 and near and far planes that differ, or the
  // divisions here break down.
  const float cot = 1.0f / std::tan(m_fieldOfView * 0.5f * kDeg2Rad);
  Matrix4x4 m = Matrix4x4::Zero();
  m(0, 0) = cot / Aspect();
  m(1, 1) = cot;
  // These two terms map the near plane to -1 and the far plane to 1 after the division by w. The
  // -1 below makes w the distance in front, since camera space looks down -z.
  m(2, 2) = (f + n) / (n - f);
  m(2, 3) = 2.0f * f * n / (n - f);
  m(3, 2) = -1.0f;
  return m;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
  const Transform& t = GetTransform();
  // Unit scale stands in for the transform's own, so a scaled object doesn't stretch the view.
  const Matrix4x4 placement = Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One());
  // The flip is applied last, after the world point is in the camera's frame, and turns +z forward
  // into -z forward.
  return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * placement.Inverse();
}

Vector3 Camera::ToCameraFrame(const Vector3& world) const {
  const Transform& t = GetTransform();
  // The position is subtracted before the rotation is undone; FromCameraFrame takes the same steps
  // in reverse.
  return Quaternion::Inverse(t.Rotation()) * (world - t.Position());
}

Vector3 Camera::FromCameraFrame(const Vector3& local) const {
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation() * local;
}

// -------------------------------------------------------------- conversions

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector3 local = ToCameraFrame(world);
  const Vector2 half = HalfExtentAt(local.z);
  // A perspective point in the camera's own plane has no projection; it
  // lands at infinity as the division says.
  return {0.5f + 0.5f * local.x / half.x, 0.5f + 0.5f * local.y / half.y, local.z};
}

// Undoes WorldToViewportPoint: with the same view, 0.75 gives (0.75 - 0.5) * 2 * 5 = 2.5. In
// perspective z must be the real distance, because at 0 all points fall on the camera's position.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const Vector2 half = HalfExtentAt(viewport.z);
  return FromCameraFrame({(viewport.x - 0.5f) * 2.0f * half.x, (viewport.y - 0.5f) * 2.0f * half.y, viewport.z});
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  const engine::Rect r = PixelRect();
  // An empty viewport divides by 1, which keeps the result finite, though ViewportToScreenPoint
  // can't bring the point back.
  const float w = r.width > 0.0f ? r.width : 1.0f;
  const float h = r.height > 0.0f ? r.height : 1.0f;
  return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  const engine::Rect r = PixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
  const Vector3 onNear = ViewportToWorldPoint(Vector3(viewport, m_nearClipPlane));
  if (m_orthographic) return Ray(onNear, GetTransform().Rotation() * Vector3::Forward());
  // The direction runs from the camera's position to the point on the near plane, so perspective
  // needs a near distance other than zero; at zero the difference has no direction.
  return Ray(onNear, onNear - GetTransform().Position());
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
  // The z of 0 is only a filler: ToVector2 drops it, and ViewportPointToRay puts in the near
  // distance.
  return ViewportPointToRay(ScreenToViewportPoint(Vector3(screen, 0.0f)).ToVector2());
}

// ------------------------------------------------------------------ cameras

std::vector<Ref<Camera>> Camera::AllCameras() {
  std::vector<Camera*> live;
  if (const Cameras* cameras = Engine::FindCurrentService<Cameras>())
    for (Camera* c : cameras->all)
      if (c->IsAlive() && c->IsActiveAndEnabled()) live.push_back(c);
  // The sort must be stable, because cameras of equal depth have only their place in the list to
  // order them.
  std::stable_sort(live.begin(), live.end(), [](const Camera* a, const Camera* b) { return a->m_depth < b->m_depth; });
  return std::vector<Ref<Camera>>(live.begin(), live.end());
}

Ref<Camera> Camera::Main() {
  // The search follows depth order, so among several tagged cameras the one with the lowest depth
  // is returned.
  for (const Ref<Camera>& c : AllCameras()) {
    SceneObject* owner = c->Owner();
    if (owner && owner->Tag() == "MainCamera") return c;
  }
  return {};
}

}  // namespace engine
