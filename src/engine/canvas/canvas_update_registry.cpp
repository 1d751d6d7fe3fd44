#include "engine/canvas/canvas_update_registry.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "engine/base/guarded_call.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_mask_2d.h"
#include "engine/layout/layout_rebuilder.h"
#include "engine/layout/rect_transform.h"
#include "engine/scene/engine.h"
#include "engine/scene/engine_extension.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_shape.h"

namespace engine {
namespace {

// Each graphic once, in registration order. The Refs keep the memory, so a
// pointer in `members` is never reused while it is queued.
struct Queue {
  std::vector<Ref<Graphic>> items;
  std::unordered_set<const Graphic*> members;

  bool Add(Graphic& g) {
    if (!g.IsAlive() || !members.insert(&g).second) return false;
    items.emplace_back(&g);
    return true;
  }
  void Remove(Graphic& g) {
    if (members.erase(&g) == 0) return;
    std::erase_if(items, [&g](const Ref<Graphic>& r) { return r.Raw() == &g; });
  }
  std::vector<Ref<Graphic>> Take() {
    members.clear();
    return std::exchange(items, {});
  }
};

// The engine's queues and where its update is.
struct CanvasUpdates {
  Queue layoutQueue;
  Queue graphicQueue;
  bool rebuildingLayout = false;
  bool rebuildingGraphics = false;
  bool updating = false;
  // The shown canvases and the root ones of the update in progress (kept
  // for their storage, emptied after each update).
  std::vector<Ref<Canvas>> shown, roots;
  // The sizing epoch and scene shape of the last whole layout pass and
  // refresh of changed graphics. While both stand, nothing either would
  // notice has changed, and both are left out.
  bool passed = false;
  std::uint64_t passEpoch = 0;
  std::uint64_t passShape = 0;

  bool Settled() const {
    return passed && passEpoch == Transform::SizingEpoch() && passShape == SceneShape::Current().changes;
  }
  void Passed(bool whole) {
    passed = whole;
    passEpoch = Transform::SizingEpoch();
    passShape = SceneShape::Current().changes;
  }
};

CanvasUpdates& Updates() { return Engine::CurrentService<CanvasUpdates>(); }

struct Flag {
  explicit Flag(bool& f) : flag(f) { flag = true; }
  ~Flag() { flag = false; }
  bool& flag;
};

int Depth(const SceneObject& obj) {
  int depth = 0;
  for (SceneObject* p = obj.Parent().Get(); p; p = p->Parent().Get()) ++depth;
  return depth;
}

void RunLayoutQueue(CanvasUpdates& u) {
  Flag busy(u.rebuildingLayout);
  std::vector<Ref<Graphic>> queue = u.layoutQueue.Take();
  // Parents before children, so that a child sees its parent's new rect.
  std::erase_if(queue, [](const Ref<Graphic>& g) { return !g.IsAlive() || !g->Owner(); });
  std::stable_sort(queue.begin(), queue.end(), [](const Ref<Graphic>& a, const Ref<Graphic>& b) {
    return Depth(*a->Owner()) < Depth(*b->Owner());
  });
  for (const Ref<Graphic>& g : queue) {
    if (!g.IsAlive() || !g->Owner()) continue;
    CallGuarded([&g] { RectTransform::UpdateLayout(*g->Owner()); });
  }
}

void RunGraphicQueue(CanvasUpdates& u) {
  Flag busy(u.rebuildingGraphics);
  const std::vector<Ref<Graphic>> queue = u.graphicQueue.Take();
  for (const Ref<Graphic>& g : queue) {
    if (!g.IsAlive()) continue;  // destroyed while queued
    CallGuarded([&g] { g->Rebuild(); });
  }
}

}  // namespace

// A destroyed graphic (the only kind left once its engine is gone) is never
// queued.
bool CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(Graphic& graphic) {
  return graphic.IsAlive() && Updates().layoutQueue.Add(graphic);
}

bool CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(Graphic& graphic) {
  return graphic.IsAlive() && Updates().graphicQueue.Add(graphic);
}

void CanvasUpdateRegistry::UnregisterCanvasElementForRebuild(Graphic& graphic) {
  if (CanvasUpdates* u = Engine::FindCurrentService<CanvasUpdates>()) {
    u->layoutQueue.Remove(graphic);
    u->graphicQueue.Remove(graphic);
  }
}

bool CanvasUpdateRegistry::IsRebuildingLayout() noexcept {
  const CanvasUpdates* u = Engine::FindCurrentService<CanvasUpdates>();
  return u && u->rebuildingLayout;
}

bool CanvasUpdateRegistry::IsRebuildingGraphics() noexcept {
  const CanvasUpdates* u = Engine::FindCurrentService<CanvasUpdates>();
  return u && u->rebuildingGraphics;
}

void CanvasUpdateRegistry::PerformUpdate() {
  CanvasUpdates& u = Updates();
  if (u.updating) return;
  Flag updating(u.updating);

  Canvas::AllCanvases(u.shown);
  std::vector<Ref<Canvas>>& roots = u.roots;
  roots.clear();
  for (const Ref<Canvas>& canvas : u.shown)
    if (canvas->IsRootCanvas()) roots.push_back(canvas);
  u.shown.clear();
  struct Release {
    std::vector<Ref<Canvas>>& roots;
    ~Release() { roots.clear(); }
  } release{roots};

  for (const Ref<Canvas>& canvas : roots)
    if (canvas) CallGuarded([&canvas] { canvas->UpdateRootCanvas(); });
  CallGuarded([] { LayoutRebuilder::PerformQueuedRebuilds(); });
  if (!u.Settled()) {
    bool whole = true;
    for (const Ref<Canvas>& canvas : roots)
      if (canvas) whole &= CallGuarded([&canvas] { RectTransform::UpdateLayout(*canvas->Owner()); });
    whole &= CallGuarded([] { Graphic::RefreshChangedGraphics(); });
    u.Passed(whole);
  }

  RunLayoutQueue(u);
  RunGraphicQueue(u);
  CallGuarded([] { RectMask2D::ClipAll(); });
}

// Layouts and graphics rebuild after every script has run for the frame.
OMBRIX_ENGINE_EXTENSION(20, "CanvasUpdate", [](Engine& engine) {
  engine.Frame().InsertAfter("LateUpdate", "CanvasUpdate", [] { CanvasUpdateRegistry::PerformUpdate(); });
});

}  // namespace engine
