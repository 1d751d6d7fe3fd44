/*
 * Turns a pointer position into the graphics of a canvas that lie under it, topmost first.
 * EventCamera picks the mode the other methods follow: without a camera, screen pixels serve as
 * world coordinates and the sort priorities come from the canvas; with one, the pointer becomes a
 * ray and both priorities drop to the lowest int. Raycast filters the canvas's graphics, collects
 * hits, sorts them by depth and appends them to the caller's vector, behind whatever it already
 * holds.
 */
#include "engine/graphic_raycaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/graphic.h"
#include "engine/pointer_event_data.h"
#include "engine/ray.h"
#include "engine/scene_object.h"
#include "engine/transform.h"

namespace engine {

const EnumInfo& EnumInfoOf(BlockingObjects) {
  static const EnumInfo info{"Engine.BlockingObjects", {{"None", 0}, {"TwoD", 1}, {"ThreeD", 2}, {"All", 3}}};
  return info;
}

OMBRIX_DEFINE_TYPE(GraphicRaycaster, "Engine.GraphicRaycaster") {
  t.Field("m_ignoreReversedGraphics", &GraphicRaycaster::m_ignoreReversedGraphics);
  t.Field("m_blockingObjects", &GraphicRaycaster::m_blockingObjects);
}

Ref<Canvas> GraphicRaycaster::GetCanvas() const { return GetComponent<Canvas>(); }

Ref<Camera> GraphicRaycaster::EventCamera() const {
  Ref<Canvas> canvas = GetCanvas();
  if (!canvas) return {};
  switch (canvas->RenderMode()) {
    case RenderMode::ScreenSpaceOverlay:
      return {};
    case RenderMode::ScreenSpaceCamera:
      // May be empty when no camera is assigned; the priorities and Raycast then treat the canvas
      // just like an overlay.
      return canvas->WorldCamera();
    case RenderMode::WorldSpace:
      if (Ref<Camera> camera = canvas->WorldCamera()) return camera;
      return Camera::Main();
  }
  // Reached only for a mode value outside the three cases above.
  return {};
}

}  // namespace engine

namespace engine {

namespace {

constexpr int kLowestPriority = std::numeric_limits<int>::min();

}  // namespace

// The order is taken from the canvas that owns the draw batch, so a nested canvas drawing into its
// parent's batch reports the parent's order.
int GraphicRaycaster::SortOrderPriority() const {
  // Canvases seen without a camera lie above everything a camera draws.
  Ref<Canvas> canvas = GetCanvas();
  if (canvas && !EventCamera()) return canvas->DrawBatchCanvas()->SortingOrder();
  return kLowestPriority;
}

int GraphicRaycaster::RenderOrderPriority() const {
  Ref<Canvas> canvas = GetCanvas();
  if (canvas && !EventCamera()) return 0;
  return kLowestPriority;
}

// Adds nothing when the canvas is absent or not shown, when this component is inactive, or when
// the pointer lies outside the camera's pixel rectangle.
void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
  Ref<Canvas> canvas = GetCanvas();
  if (!canvas || !canvas->IsShown() || !IsActiveAndEnabled()) return;
  const Ref<Camera> camera = EventCamera();
  const Vector2 point = eventData.position;
  if (camera && !camera->PixelRect().Contains(point)) return;

  const Ref<Canvas> batch = canvas->DrawBatchCanvas();
  const std::vector<Ref<Graphic>> order = canvas->GraphicsInHierarchyOrder();
  // The depth of a graphic is its place in its draw batch; a raycaster on a
  // nested canvas that draws into its parent's batch counts from the batch.
  const std::size_t depthBase = [&] {
    // For a nested canvas whose first graphic has depth 12, the hits below get depths 12, 13, 14
    // and so on; a negative first depth counts as 0.
    if (batch == canvas.Raw() || order.empty()) return std::size_t{0};
    const int first = order.front()->Depth();
    return first < 0 ? std::size_t{0} : static_cast<std::size_t>(first);
  }();

  const Vector3 viewForward = camera ? camera->GetTransform().Rotation() * Vector3::Forward() : Vector3::Forward();
  const Ray ray = camera ? camera->ScreenPointToRay(point) : Ray(Vector3(point.x, point.y, 0.0f), Vector3::Forward());

  struct Hit {
    Graphic* graphic;
    int depth;
    float distance;
    Vector3 worldPosition;
    Vector3 worldNormal;
  };
  std::vector<Hit> hits;
  for (std::size_t i = 0; i < order.size(); ++i) {
    Graphic* graphic = order[i].Get();
    if (!graphic || !graphic->RaycastTarget() || !graphic->IsActiveAndEnabled()) continue;
    if (graphic->CanvasRendererRef().Cull()) continue;
    if (Ref<Canvas> own = graphic->Canvas(); own && own != canvas) {
      // A graphic of a nested canvas belongs to that canvas's own active raycaster; reporting it
      // here too would list it twice. Without such a raycaster it is handled here.
      Ref<GraphicRaycaster> other = own->GetComponent<GraphicRaycaster>();
      if (other && other->IsActiveAndEnabled()) continue;
    }
    if (!graphic->Raycast(point, camera.Get())) continue;
    const Transform& t = graphic->GetTransform();
    const Vector3 normal = t.Rotation() * Vector3::Forward();
    // A graphic turned away from the view, or exactly side-on to it, has a dot product of 0 or
    // less and is dropped only while the setting is on.
    if (m_ignoreReversedGraphics && Vector3::Dot(viewForward, normal) <= 0.0f) continue;
    float distance = 0.0f;
    Vector3 world(point.x, point.y, 0.0f);
    if (camera) {
      const float facing = Vector3::Dot(normal, ray.direction);
      if (std::fabs(facing) > 1e-6f) {
        // Ray against the graphic's plane: with the ray starting at z = 0 along +z and the plane
        // at z = 10 facing +z, this is 10 / 1 = 10. The check above keeps the divisor away from
        // zero. Without a camera the distance stays 0.
        distance = Vector3::Dot(normal, t.Position() - ray.origin) / facing;
        if (distance < 0.0f) continue;  // behind the camera
        world = ray.GetPoint(distance);
      } else {
        continue;  // seen edge-on
      }
    }
    hits.push_back({graphic, static_cast<int>(depthBase + i), distance, world, -normal});
  }
  // Higher depth is drawn later and so lies on top; it goes first.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.depth > b.depth; });

  const int sortingLayer = batch ? batch->SortingLayerID() : 0;
  const int sortingOrder = batch ? batch->SortingOrder() : 0;
  const std::size_t first = results.size();
  for (const Hit& hit : hits) {
    RaycastResult r;
    r.gameObject = hit.graphic->GameObject();
    r.module = Ref<BaseRaycaster>(this);
    r.distance = hit.distance;
    // Counts from this call's first result, so it starts at 0 even when the vector already held
    // entries.
    r.index = static_cast<float>(results.size() - first);
    r.depth = hit.depth;
    r.sortingLayer = sortingLayer;
    r.sortingOrder = sortingOrder;
    r.worldPosition = hit.worldPosition;
    r.worldNormal = hit.worldNormal;
    r.screenPosition = point;
    results.push_back(std::move(r));
  }
}

}  // namespace engine
