// A camera: a view of the scene from its object's world placement, looking
// along the object's forward axis (+z), with y up.
//
// Projection: orthographic (m_orthographicSize is half the view height in
// world units; the width follows from the aspect) or perspective
// (m_fieldOfView is the vertical angle in degrees). The camera's transform
// scale plays no part.
//
// Screen space is in pixels: (0, 0) is the lower-left corner of the screen,
// (Screen::Width(), Screen::Height()) the upper-right one. The camera draws
// into its viewport rectangle m_rect, given as fractions of the screen
// (0, 0, 1, 1 = the whole screen) and clipped to it; PixelRect() is that
// rectangle in pixels. Viewport space is (0, 0) at the lower-left and (1, 1)
// at the upper-right of the camera's own rectangle. In both, the z of a
// point is its distance in front of the camera along the forward axis
// (negative behind it).
//
// ProjectionMatrix() and WorldToCameraMatrix() follow the usual graphics
// convention: camera space is right-handed and looks down -z, clip space is
// [-1, 1] on every axis.
//
// The cameras taking part in drawing are those enabled on objects active in
// the scene; AllCameras lists them in depth order.
#pragma once

#include <vector>

#include "engine/math/color.h"
#include "engine/math/layer_mask.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/math/vector3.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/field.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
const EnumInfo& EnumInfoOf(CameraClearFlags);

class Camera : public Behaviour {
  OMBRIX_COMPONENT(Camera, Behaviour)
  Camera();
  ~Camera() override;

  // --- settings ---
  CameraClearFlags ClearFlags() const noexcept { return m_clearFlags; }
  void SetClearFlags(CameraClearFlags flags) noexcept { m_clearFlags = flags; }
  const Color& BackgroundColor() const noexcept { return m_backgroundColor; }
  void SetBackgroundColor(const Color& c) noexcept { m_backgroundColor = c; }
  // Bit i draws layer i; -1 draws every layer.
  int CullingMask() const noexcept { return m_cullingMask; }
  // A new mask changes the scene's shape (what is drawn and clipped).
  void SetCullingMask(int mask) noexcept;
  bool DrawsLayer(int layer) const noexcept { return LayerMask::Contains(m_cullingMask, layer); }
  bool Orthographic() const noexcept { return m_orthographic; }
  void SetOrthographic(bool on) noexcept { m_orthographic = on; }
  float OrthographicSize() const noexcept { return m_orthographicSize; }
  void SetOrthographicSize(float size) noexcept { m_orthographicSize = size; }
  float FieldOfView() const noexcept { return m_fieldOfView; }
  void SetFieldOfView(float degrees) noexcept { m_fieldOfView = degrees; }
  float NearClipPlane() const noexcept { return m_nearClipPlane; }
  void SetNearClipPlane(float d) noexcept { m_nearClipPlane = d; }
  float FarClipPlane() const noexcept { return m_farClipPlane; }
  void SetFarClipPlane(float d) noexcept { m_farClipPlane = d; }
  float Depth() const noexcept { return m_depth; }
  void SetDepth(float depth) noexcept { m_depth = depth; }
  // The viewport as fractions of the screen.
  const engine::Rect& Rect() const noexcept { return m_rect; }
  void SetRect(const engine::Rect& r) noexcept { m_rect = r; }

  // --- the view ---
  // The viewport in screen pixels, clipped to the screen.
  engine::Rect PixelRect() const;
  int PixelWidth() const;
  int PixelHeight() const;
  // Viewport width over height (1 for an empty viewport).
  float Aspect() const;

  Matrix4x4 ProjectionMatrix() const;
  Matrix4x4 WorldToCameraMatrix() const;
  Matrix4x4 CameraToWorldMatrix() const { return WorldToCameraMatrix().Inverse(); }

  // --- conversions (see the top of the file for the spaces) ---
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // `screen.z` is the distance in front of the camera.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // The ray from the near plane through the screen point: from the camera
  // outwards for perspective, along the forward axis for orthographic.
  Ray ScreenPointToRay(const Vector2& screen) const;
  Ray ViewportPointToRay(const Vector2& viewport) const;

  // The cameras enabled on objects active in the scene, by depth, equal
  // depths in creation order.
  static std::vector<Ref<Camera>> AllCameras();
  // The first of AllCameras whose object is tagged "MainCamera"; empty when
  // none.
  static Ref<Camera> Main();

 private:
  // The point in the camera's own frame (left-handed, +z forward, no scale).
  Vector3 ToCameraFrame(const Vector3& world) const;
  Vector3 FromCameraFrame(const Vector3& local) const;
  // Half the view's width and height at distance `z` in front.
  Vector2 HalfExtentAt(float z) const;

  CameraClearFlags m_clearFlags = CameraClearFlags::Skybox;
  Color m_backgroundColor{0.192156866f, 0.301960796f, 0.474509805f, 0.0f};
  int m_cullingMask = LayerMask::g_everything;
  bool m_orthographic = false;
  float m_orthographicSize = 5.0f;
  float m_fieldOfView = 60.0f;
  float m_nearClipPlane = 0.3f;
  float m_farClipPlane = 1000.0f;
  float m_depth = 0.0f;
  engine::Rect m_rect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
