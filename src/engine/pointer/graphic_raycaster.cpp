#include "engine/pointer/graphic_raycaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/scratch.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/mask.h"
#include "engine/canvas/rect_mask_2d.h"
#include "engine/canvas/rect_transform_utility.h"
#include "engine/layout/rect_transform.h"
#include "engine/math/ray.h"
#include "engine/pointer/pointer_event_data.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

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
      return canvas->WorldCamera();
    case RenderMode::WorldSpace:
      if (Ref<Camera> camera = canvas->WorldCamera()) return camera;
      return Camera::Main();
  }
  return {};
}

}  // namespace engine

namespace engine {

namespace {

constexpr int kLowestPriority = std::numeric_limits<int>::min();

// The masks (enabled Mask or RectMask2D) that clip a graphic, innermost
// first: each node names the rect of its object and the node above it.
struct MaskNode {
  const RectTransform* rect;
  int outer;  // index of the enclosing node; -1 for none
};

// A graphic of the canvas's own part of its batch, in hierarchy order.
struct Candidate {
  Graphic* graphic;
  // Below a nested canvas (between the graphic and this raycaster's canvas)
  // that has an active raycaster of its own: that raycaster takes it.
  bool leftToNested;
  int mask;  // innermost MaskNode on the graphic's object or above; -1 for none
};

struct Level {
  bool leftToNested;
  int mask;
};

struct Hit {
  Graphic* graphic;
  int depth;
  float distance;
  Vector3 worldPosition;
  Vector3 worldNormal;
};

// What one raycast collects, kept by the engine for its storage (Scratch).
struct Candidates {
  std::vector<Candidate> graphics;
  std::vector<MaskNode> masks;
  std::vector<Level> levels;
  std::vector<const SceneObject*> chain;
  std::vector<Hit> hits;

  void clear() {
    graphics.clear();
    masks.clear();
    levels.clear();
    chain.clear();
    hits.clear();
  }
};

bool Clips(const Component& c) {
  if (const Mask* mask = ComponentCast<Mask>(&c)) return mask->MaskEnabled();
  const RectMask2D* rectMask = ComponentCast<RectMask2D>(&c);
  return rectMask && rectMask->IsActiveAndEnabled();
}

bool Clips(const SceneObject& obj) {
  return std::any_of(obj.Components().begin(), obj.Components().end(),
                     [](const Ref<Component>& c) { return c && Clips(*c); });
}

int PushMask(Candidates& out, const SceneObject& obj, int outer) {
  const RectTransform* rect = obj.GetTransform().AsRect();
  if (!rect) return outer;
  out.masks.push_back({rect, outer});
  return static_cast<int>(out.masks.size()) - 1;
}

// The walk of Canvas::GraphicsInHierarchyOrder, noting for each graphic
// whether a nested raycaster takes it and which masks clip it (those of its
// draw batch: from the batch canvas's object down). One walk, so that no
// graphic has to look for its canvas or its masks.
void Collect(const Canvas& canvas, const Canvas& batch, Candidates& out) {
  const SceneObject* top = canvas.Owner();
  // Masks between the batch canvas and a nested canvas that draws into it.
  int above = -1;
  if (top != batch.Owner()) {
    for (const SceneObject* o = top->Parent().Get(); o; o = o->Parent().Get()) {
      out.chain.push_back(o);
      if (o == batch.Owner()) break;
    }
    for (auto it = out.chain.rbegin(); it != out.chain.rend(); ++it)
      if (Clips(**it)) above = PushMask(out, **it, above);
  }
  out.levels.push_back({false, above});
  // The walk's functions capture one pointer each, small enough for
  // std::function to keep without allocating.
  struct Walk {
    Candidates& out;
    const SceneObject* top;
  } walk{out, top};
  canvas.ForEachDrawnObject(
      [w = &walk](SceneObject& obj) {
        Candidates& out = w->out;
        Level level = out.levels.back();
        // One look at the components: the first canvas and raycaster, and
        // whether a mask clips.
        const Canvas* own = nullptr;
        const GraphicRaycaster* other = nullptr;
        bool clips = false;
        for (const Ref<Component>& ref : obj.Components()) {
          const Component* c = ref.Get();
          if (!c) continue;
          if (!own) own = ComponentCast<Canvas>(c);
          if (!other) other = ComponentCast<GraphicRaycaster>(c);
          clips = clips || Clips(*c);
        }
        if (!level.leftToNested && &obj != w->top && own && own->Enabled())
          level.leftToNested = other && other->IsActiveAndEnabled();
        if (clips) level.mask = PushMask(out, obj, level.mask);
        out.levels.push_back(level);
        for (const Ref<Component>& c : obj.Components())
          if (Graphic* g = ComponentCast<Graphic>(c.Get()); g && g->IsActiveAndEnabled())
            out.graphics.push_back({g, level.leftToNested, level.mask});
      },
      [w = &walk](SceneObject&) { w->out.levels.pop_back(); });
}

// The part of a graphic that a mask clips away takes no raycast.
bool InsideMasks(const Candidates& all, int mask, Vector2 point, const Camera* camera) {
  for (; mask >= 0; mask = all.masks[static_cast<std::size_t>(mask)].outer)
    if (!RectTransformUtility::RectangleContainsScreenPoint(*all.masks[static_cast<std::size_t>(mask)].rect, point,
                                                            camera))
      return false;
  return true;
}

}  // namespace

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

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
  Ref<Canvas> canvas = GetCanvas();
  if (!canvas || !canvas->IsShown() || !IsActiveAndEnabled()) return;
  const Ref<Camera> camera = EventCamera();
  const Vector2 point = eventData.position;
  if (camera && !camera->PixelRect().Contains(point)) return;

  const Ref<Canvas> batch = canvas->DrawBatchCanvas();
  // What the camera does not draw (a window hidden on a layer outside its
  // culling mask) takes no taps either.
  if (camera && batch && !Canvas::DrawnBy(*canvas->Owner(), *batch->Owner(), *camera, true)) return;
  Scratch<Candidates>::Lease lists(Engine::RunningServiceOrWithoutEngine<Scratch<Candidates>>());
  Collect(*canvas, batch ? *batch : *canvas, *lists);
  const Candidates& candidates = *lists;
  const std::vector<Candidate>& order = candidates.graphics;
  // The depth of a graphic is its place in its draw batch; a raycaster on a
  // nested canvas that draws into its parent's batch counts from the batch.
  const std::size_t depthBase = [&] {
    if (batch == canvas.Raw() || order.empty()) return std::size_t{0};
    const int first = order.front().graphic->Depth();
    return first < 0 ? std::size_t{0} : static_cast<std::size_t>(first);
  }();

  const Vector3 viewForward = camera ? camera->GetTransform().Rotation() * Vector3::Forward() : Vector3::Forward();
  const Ray ray = camera ? camera->ScreenPointToRay(point) : Ray(Vector3(point.x, point.y, 0.0f), Vector3::Forward());

  std::vector<Hit>& hits = lists->hits;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i].leftToNested) continue;
    Graphic* graphic = order[i].graphic;
    if (!graphic->RaycastTarget()) continue;
    if (!graphic->Raycast(point, camera.Get()) || !InsideMasks(candidates, order[i].mask, point, camera.Get()))
      continue;
    const Transform& t = graphic->GetTransform();
    const Vector3 normal = t.Rotation() * Vector3::Forward();
    if (m_ignoreReversedGraphics && Vector3::Dot(viewForward, normal) <= 0.0f) continue;
    float distance = 0.0f;
    Vector3 world(point.x, point.y, 0.0f);
    if (camera) {
      const float facing = Vector3::Dot(normal, ray.direction);
      if (std::fabs(facing) > 1e-6f) {
        distance = Vector3::Dot(normal, t.Position() - ray.origin) / facing;
        if (distance < 0.0f) continue;  // behind the camera
        world = ray.GetPoint(distance);
      } else {
        continue;  // seen edge-on
      }
    }
    hits.push_back({graphic, static_cast<int>(depthBase + i), distance, world, -normal});
  }
  // Deepest first. The depths grow with the hierarchy order the hits were
  // found in, each one different, so reversing sorts them (and, unlike a
  // stable sort, needs no buffer).
  std::reverse(hits.begin(), hits.end());

  const int sortingLayer = batch ? batch->SortingLayerID() : 0;
  const int sortingOrder = batch ? batch->SortingOrder() : 0;
  const std::size_t first = results.size();
  for (const Hit& hit : hits) {
    RaycastResult r;
    r.gameObject = hit.graphic->GameObject();
    r.module = Ref<BaseRaycaster>(this);
    r.distance = hit.distance;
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
