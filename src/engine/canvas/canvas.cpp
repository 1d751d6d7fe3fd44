/*
 * Works out which canvases are roots, which are shown and which objects each one draws, and fits
 * root canvases to the screen or camera. Relations between canvases are found by climbing the
 * owner's parents on each query, while the list of shown canvases is cached until the scene's
 * shape changes. Graphics are collected by a depth-first walk that leaves separately sorted
 * canvases to their own walks. On enabling, a root canvas first lets its scalers run and then
 * places its rect, which depends on the scale factor.
 */
#include "engine/canvas/canvas.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/canvas_update_registry.h"
#include "engine/canvas/drawn_objects.h"
#include "engine/canvas/graphic.h"
#include "engine/layout/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_shape.h"

namespace engine {

// The names and numbers repeat the RenderMode enum in canvas.h and must change together with it.
const EnumInfo& EnumInfoOf(RenderMode) {
  static const EnumInfo info{"Engine.RenderMode",
                             {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}}};
  return info;
}

OMBRIX_DEFINE_TYPE(Canvas, "Engine.Canvas") {
  t.Field("m_renderMode", &Canvas::m_renderMode);
  t.Field("m_worldCamera", &Canvas::m_worldCamera);
  t.Field("m_planeDistance", &Canvas::m_planeDistance);
  t.Field("m_pixelPerfect", &Canvas::m_pixelPerfect);
  t.Field("m_overrideSorting", &Canvas::m_overrideSorting);
  t.Field("m_sortingOrder", &Canvas::m_sortingOrder);
  t.Field("m_sortingLayerID", &Canvas::m_sortingLayerID);
  t.Field("m_referencePixelsPerUnit", &Canvas::m_referencePixelsPerUnit);
  t.Field("m_scaleFactor", &Canvas::m_scaleFactor);
}

namespace {

// The Canvas component of an object (the first one), or null.
Canvas* CanvasOn(const SceneObject& obj) { return obj.GetComponent<Canvas>().Get(); }

// Null means either no canvas or a disabled one; code that must tell the two apart calls CanvasOn
// instead.
Canvas* EnabledCanvasOn(const SceneObject& obj) {
  Canvas* c = CanvasOn(obj);
  return c && c->Enabled() ? c : nullptr;
}

// Depth first over objects active in the hierarchy, skipping the subtrees
// of disabled canvases and of nested canvases that sort on their own.
void Walk(SceneObject& obj, bool top, const std::function<void(SceneObject&)>& enter,
          const std::function<void(SceneObject&)>& leave) {
  if (!obj.ActiveInHierarchy()) return;
  // The starting object skips this test, since a canvas with override sorting would otherwise end
  // its own walk at once.
  if (!top) {
    if (Canvas* c = CanvasOn(obj); c && (!c->Enabled() || c->OverrideSorting())) return;
  }
  if (enter) enter(obj);
  // Callbacks may not change the hierarchy; reading the list afresh for
  // each child, holding it, keeps the walk safe anyway without a copy.
  for (std::size_t i = 0; i < obj.Children().size(); ++i)
    if (const Ref<SceneObject> child = obj.Children()[i]) Walk(*child, false, enter, leave);
  // Runs once for each object entered, after its children, so callers can pair enter and leave
  // like push and pop.
  if (leave) leave(obj);
}

// Unlike Walk, this goes on through canvases with override sorting, because they belong in the
// list too. A canvas is added before those below it.
void CollectShown(SceneObject& obj, std::vector<Ref<Canvas>>& out) {
  if (!obj.ActiveInHierarchy()) return;
  if (Canvas* c = CanvasOn(obj)) {
    if (!c->Enabled()) return;  // a disabled canvas hides its subtree
    out.emplace_back(c);
  }
  for (const Ref<SceneObject>& child : obj.Children())
    if (SceneObject* c = child.Get()) CollectShown(*c, out);
}

// Sets the world scale of a transform to `scale` on every axis.
void SetWorldScale(Transform& t, float scale) {
  // The parent's scale is divided out per axis: for a target of 3 under a parent scaled by 2, the
  // local scale is 1.5. An axis where the parent's scale is zero takes the target itself, which
  // avoids a division by zero.
  Vector3 parent = Vector3::One();
  if (Ref<Transform> p = t.Parent()) parent = p->LossyScale();
  auto div = [scale](float s) { return s != 0.0f ? scale / s : scale; };
  t.SetLocalScale({div(parent.x), div(parent.y), div(parent.z)});
}

}  // namespace

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

void Canvas::Awake() {
  // A canvas lays its graphics out in a rect: a plain transform is replaced.
  if (SceneObject* owner = Owner(); owner && !GetRectTransform()) owner->AddComponent<RectTransform>();
}

void Canvas::OnEnable() { UpdateRootCanvas(); }

// Disabled canvases above do not count, and a canvas without an owner is a root.
bool Canvas::IsRootCanvas() const {
  const SceneObject* owner = Owner();
  if (!owner) return true;
  for (SceneObject* p = owner->Parent().Get(); p; p = p->Parent().Get())
    if (EnabledCanvasOn(*p)) return false;
  return true;
}

Ref<Canvas> Canvas::RootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  if (const SceneObject* owner = Owner()) {
    // The climb does not stop at the first hit: each enabled canvas found replaces the last, so
    // the top-most one remains.
    for (SceneObject* p = owner->Parent().Get(); p; p = p->Parent().Get())
      if (Canvas* c = EnabledCanvasOn(*p)) root = c;
  }
  return Ref<Canvas>(root);
}

bool Canvas::SortsOnItsOwn() const { return m_overrideSorting || IsRootCanvas(); }

Ref<Canvas> Canvas::DrawBatchCanvas() const {
  if (SortsOnItsOwn()) return Ref<Canvas>(const_cast<Canvas*>(this));
  // Owner() is not null here, because a canvas without one counts as a root and has returned
  // above.
  for (SceneObject* p = Owner()->Parent().Get(); p; p = p->Parent().Get())
    if (Canvas* c = EnabledCanvasOn(*p); c && c->SortsOnItsOwn()) return Ref<Canvas>(c);
  return RootCanvas();  // not reached: a canvas that is not a root has an enabled canvas above
}

bool Canvas::IsShown() const {
  if (!IsActiveAndEnabled()) return false;
  // Looks for disabled canvases, so it must use CanvasOn; EnabledCanvasOn would pass over them.
  for (SceneObject* p = Owner()->Parent().Get(); p; p = p->Parent().Get())
    if (Canvas* c = CanvasOn(*p); c && !c->Enabled()) return false;
  return true;
}

bool Canvas::DrawnBy(const SceneObject& obj, const SceneObject& batchObject, const Camera& camera,
                     bool withBatchLayer) {
  if (withBatchLayer && !camera.DrawsLayer(batchObject.Layer())) return false;
  // The climb starts at obj itself and stops before the batch object, whose layer is tested only
  // above.
  for (const SceneObject* o = &obj; o && o != &batchObject; o = o->Parent().Get())
    if (const Canvas* canvas = CanvasOn(*o); canvas && canvas->Enabled() && !camera.DrawsLayer(o->Layer()))
      return false;
  return true;
}

engine::RenderMode Canvas::RenderMode() const { return RootCanvas()->m_renderMode; }

Ref<Camera> Canvas::WorldCamera() const {
  Ref<Camera> camera = RootCanvas()->m_worldCamera;
  // The stored reference can outlast the camera, so a camera no longer alive is reported as empty.
  return camera.IsAlive() ? camera : Ref<Camera>();
}

void Canvas::SetRenderMode(engine::RenderMode mode) {
  // Compares with this canvas's own field, not RenderMode(), which would give the root's mode for
  // a nested canvas. Setting the same value again leaves the scene's shape alone and so keeps the
  // cached canvas list.
  if (m_renderMode == mode) return;
  m_renderMode = mode;
  SceneShape::Changed();
}

void Canvas::SetWorldCamera(Ref<Camera> camera) {
  if (m_worldCamera.Get() == camera.Get()) return;
  m_worldCamera = std::move(camera);
  SceneShape::Changed();
}

bool Canvas::PixelPerfect() const { return RootCanvas()->m_pixelPerfect; }

float Canvas::ScaleFactor() const { return RootCanvas()->m_scaleFactor; }

float Canvas::ReferencePixelsPerUnit() const { return RootCanvas()->m_referencePixelsPerUnit; }

Ref<RectTransform> Canvas::GetRectTransform() const {
  const SceneObject* owner = Owner();
  if (!owner || !IsAlive()) return {};
  return Ref<RectTransform>(owner->GetTransform().AsRect());
}

void Canvas::ForceUpdateCanvases() { CanvasUpdateRegistry::PerformUpdate(); }

std::vector<Ref<Canvas>> Canvas::AllCanvases() {
  std::vector<Ref<Canvas>> out;
  AllCanvases(out);
  return out;
}

void Canvas::AllCanvases(std::vector<Ref<Canvas>>& out) {
  out.clear();
  if (!Engine::Exists()) return;
  // Which canvases are shown, and in what order, changes only with the
  // scene's shape: the walk is kept until that moves.
  struct Shown {
    // Empty until the first walk; an empty optional differs from every number, so the first call
    // collects even at change count 0.
    std::optional<std::uint64_t> shape;
    std::vector<Ref<Canvas>> canvases;
  };
  Shown& shown = Engine::Current().Service<Shown>();
  // Read before the walk, so a change made during it would leave an older number stored and cause
  // a new walk next time.
  const std::uint64_t shape = SceneShape::Current().changes;
  if (shown.shape != shape) {
    shown.canvases.clear();
    for (const Ref<SceneObject>& root : Engine::Current().GetScene().Roots())
      if (SceneObject* r = root.Get()) CollectShown(*r, shown.canvases);
    shown.shape = shape;
  }
  // The caller gets its own copy and may alter it without touching the cache; assign can reuse the
  // capacity out already has.
  out.assign(shown.canvases.begin(), shown.canvases.end());
}

void Canvas::ForEachDrawnObject(const std::function<void(SceneObject&)>& enter,
                                const std::function<void(SceneObject&)>& leave) const {
  if (!IsShown()) return;
  Walk(*Owner(), true, enter, leave);
}

void ForEachDrawnObjectFrom(SceneObject& from, bool top, const std::function<void(SceneObject&)>& enter,
                            const std::function<void(SceneObject&)>& leave) {
  Walk(from, top, enter, leave);
}

std::vector<Ref<Graphic>> Canvas::CollectGraphics(bool withMeshOnly) const {
  std::vector<Ref<Graphic>> out;
  ForEachDrawnObject(
      [&out, withMeshOnly](SceneObject& obj) {
        // An object may carry several graphics; they are listed in component order.
        for (const Ref<Component>& c : obj.Components()) {
          auto* g = ComponentCast<Graphic>(c.Get());
          if (g && g->IsActiveAndEnabled() && (!withMeshOnly || g->CanvasRendererRef().HasMesh())) out.emplace_back(g);
        }
      },
      nullptr);
  return out;
}

std::vector<Ref<Graphic>> Canvas::GraphicsInHierarchyOrder() const { return CollectGraphics(false); }

std::vector<Ref<Graphic>> Canvas::GraphicsInDrawOrder() const { return CollectGraphics(true); }

void Canvas::UpdateRootCanvas() {
  if (!IsActiveAndEnabled() || !IsRootCanvas()) return;
  // The size and the list are read anew on each pass, so no iterator is held across Handle. The
  // scalers come before UpdateRootRect because it divides by the scale factor.
  for (std::size_t i = 0; i < Owner()->Components().size(); ++i) {
    const Ref<Component> c = Owner()->Components()[i];  // held: Handle may change the list
    if (auto* scaler = ComponentCast<CanvasScaler>(c.Get()); scaler && scaler->IsActiveAndEnabled()) scaler->Handle();
  }
  UpdateRootRect();
}

void Canvas::UpdateRootRect() {
  if (!IsActiveAndEnabled() || !IsRootCanvas() || m_renderMode == engine::RenderMode::WorldSpace) return;
  Ref<RectTransform> rect = GetRectTransform();
  if (!rect) return;
  // A zero, negative, infinite or NaN factor counts as 1 here, which keeps the divisions below
  // valid; the field itself is not changed.
  const float scale = m_scaleFactor > 0.0f && std::isfinite(m_scaleFactor) ? m_scaleFactor : 1.0f;
  Camera* camera = m_renderMode == engine::RenderMode::ScreenSpaceCamera ? m_worldCamera.Get() : nullptr;

  // Overlay values, also used when no camera is set. A 1920 x 1080 screen at scale 2 gives a rect
  // of 960 x 540 with world scale 2, centred at (960, 540).
  float width = static_cast<float>(Screen::Width());
  float height = static_cast<float>(Screen::Height());
  Vector3 position{width / 2.0f, height / 2.0f, 0.0f};
  Quaternion rotation;
  float worldScale = scale;
  if (camera) {
    width = static_cast<float>(camera->PixelWidth());
    height = static_cast<float>(camera->PixelHeight());
    // A camera without pixels would mean dividing by zero below, so the rect keeps its last
    // placement.
    if (width <= 0.0f || height <= 0.0f) return;
    const Transform& view = camera->GetTransform();
    rotation = view.Rotation();
    position = view.Position() + rotation * Vector3::Forward() * m_planeDistance;
    // Height of the view in world units at the plane. Dividing by 360 both halves the angle and
    // turns degrees into radians: 60 degrees at distance 100 gives 200 * tan(30 degrees), about
    // 115.5.
    const float viewHeight =
        camera->Orthographic()
            ? 2.0f * camera->OrthographicSize()
            : 2.0f * m_planeDistance * std::tan(camera->FieldOfView() * std::numbers::pi_v<float> / 360.0f);
    // The rect is height / scale units high, so this factor stretches it to the view height. With
    // orthographic size 5, 1000 pixels and scale 2, it is 10 * 2 / 1000 = 0.02, and 500 units *
    // 0.02 = 10.
    worldScale = viewHeight * scale / height;
  }

  // A camera below the canvas would move with it: it keeps its world placement.
  const bool cameraBelow = camera && camera->Owner()->IsChildOf(*Owner());
  // Must be read before the rect is changed, since moving the canvas carries the camera along.
  Vector3 cameraPosition;
  Quaternion cameraRotation;
  if (cameraBelow) {
    cameraPosition = camera->GetTransform().Position();
    cameraRotation = camera->GetTransform().Rotation();
  }

  // With both anchors at the same point the rect does not stretch with a parent, so the size delta
  // is its full size.
  rect->SetAnchorMin(Vector2::Zero());
  rect->SetAnchorMax(Vector2::Zero());
  rect->SetPivot({0.5f, 0.5f});
  rect->SetSizeDelta({width / scale, height / scale});
  SetWorldScale(*rect, worldScale);
  rect->SetRotation(rotation);
  rect->SetPosition(position);

  if (cameraBelow) {
    camera->GetTransform().SetRotation(cameraRotation);
    camera->GetTransform().SetPosition(cameraPosition);
  }
}

}  // namespace engine
