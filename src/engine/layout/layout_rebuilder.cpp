#include "engine/layout/layout_rebuilder.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/base/guarded_call.h"
#include "engine/layout/layout_element.h"
#include "engine/layout/rect_transform.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

struct Watched {
  Ref<Behaviour> controller;
  std::uint64_t signature = 0;
  bool seen = false;
};

// The engine's queued layout roots and watched controllers.
struct LayoutRebuilds {
  std::vector<Ref<RectTransform>> queue;
  std::unordered_set<const RectTransform*> queued;
  std::vector<Watched> watched;
  bool rebuilding = false;
};

LayoutRebuilds& Rebuilds() { return Engine::CurrentService<LayoutRebuilds>(); }

// Sets the flag for its lifetime and then puts back what was there.
struct Flag {
  explicit Flag(bool& f) : flag(f), old(f) { flag = true; }
  ~Flag() { flag = old; }
  bool& flag;
  bool old;
};

RectTransform* RectOf(SceneObject& obj) { return obj.GetTransform().AsRect(); }

// The enabled components of `obj` that are an I, in component order.
template <class I>
std::vector<Ref<Component>> Enabled(const SceneObject& obj) {
  std::vector<Ref<Component>> out;
  for (const Ref<Component>& c : obj.Components())
    if (LayoutCast<I>(c.Get()) && TakesPartInLayout(c.Get())) out.push_back(c);
  return out;
}

template <class I>
bool HasEnabled(const SceneObject& obj) {
  for (const Ref<Component>& c : obj.Components())
    if (LayoutCast<I>(c.Get()) && TakesPartInLayout(c.Get())) return true;
  return false;
}

int Depth(const SceneObject& obj) {
  int depth = 0;
  for (SceneObject* p = obj.Parent().Get(); p; p = p->Parent().Get()) ++depth;
  return depth;
}

void Mix(std::uint64_t& h, std::uint64_t v) { h = (h ^ v) * 1099511628211ull; }

// What a controller's layout depends on besides the layout sizes: its rect's
// size and pivot and its children (which, in what order, active or not,
// their sizes).
std::uint64_t Signature(Behaviour& controller) {
  std::uint64_t h = 14695981039346656037ull;
  SceneObject* owner = controller.Owner();
  if (!owner) return h;
  if (RectTransform* rect = RectOf(*owner)) Mix(h, rect->DimensionsVersion());
  for (const Ref<SceneObject>& child : owner->Children()) {
    if (!child) continue;
    Mix(h, reinterpret_cast<std::uintptr_t>(child.Get()));
    Mix(h, child->ActiveInHierarchy() ? 1 : 2);
    if (RectTransform* rect = RectOf(*child)) Mix(h, rect->DimensionsVersion());
  }
  return h;
}

void Calculate(RectTransform& rect, void (ILayoutElement::*step)()) {
  SceneObject* obj = rect.Owner();
  if (!obj || !obj->ActiveInHierarchy()) return;
  const std::vector<Ref<Component>> elements = Enabled<ILayoutElement>(*obj);
  if (elements.empty() && !HasEnabled<ILayoutGroup>(*obj)) return;
  // Children first: a parent's sizes are made of its children's.
  const std::vector<Ref<SceneObject>> children = obj->Children();
  for (const Ref<SceneObject>& child : children)
    if (child)
      if (RectTransform* r = RectOf(*child)) Calculate(*r, step);
  for (const Ref<Component>& c : elements)
    if (auto* e = LayoutCast<ILayoutElement>(c.Get())) (e->*step)();
}

void Control(RectTransform& rect, void (ILayoutController::*step)()) {
  SceneObject* obj = rect.Owner();
  if (!obj || !obj->ActiveInHierarchy()) return;
  const std::vector<Ref<Component>> controllers = Enabled<ILayoutController>(*obj);
  // Below an object without controllers, any controllers are roots of
  // their own.
  if (controllers.empty()) return;
  for (const Ref<Component>& c : controllers)
    if (auto* s = LayoutCast<ILayoutSelfController>(c.Get())) (s->*step)();
  for (const Ref<Component>& c : controllers) {
    if (LayoutCast<ILayoutSelfController>(c.Get())) continue;
    if (auto* l = LayoutCast<ILayoutController>(c.Get())) (l->*step)();
  }
  const std::vector<Ref<SceneObject>> children = obj->Children();
  for (const Ref<SceneObject>& child : children)
    if (child)
      if (RectTransform* r = RectOf(*child)) Control(*r, step);
}

void Rebuild(RectTransform& root) {
  Calculate(root, &ILayoutElement::CalculateLayoutInputHorizontal);
  Control(root, &ILayoutController::SetLayoutHorizontal);
  Calculate(root, &ILayoutElement::CalculateLayoutInputVertical);
  Control(root, &ILayoutController::SetLayoutVertical);
}

void Snapshot(LayoutRebuilds& r) {
  for (Watched& w : r.watched) {
    if (!w.controller) continue;
    w.signature = Signature(*w.controller);
    w.seen = true;
  }
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
  if (!rect.IsAlive()) return;
  LayoutRebuilds& r = Rebuilds();
  if (r.rebuilding) return;
  SceneObject* obj = rect.Owner();
  if (!obj || !obj->ActiveInHierarchy()) return;
  RectTransform* root = &rect;
  for (SceneObject* parent = obj->Parent().Get(); parent; parent = parent->Parent().Get()) {
    RectTransform* parentRect = RectOf(*parent);
    if (!parentRect || !HasEnabled<ILayoutGroup>(*parent)) break;
    root = parentRect;
  }
  if (root == &rect && !HasEnabled<ILayoutController>(*obj)) return;
  if (r.queued.insert(root).second) r.queue.emplace_back(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) {
  if (!layoutRoot.IsAlive()) return;
  LayoutRebuilds& r = Rebuilds();
  const bool outer = !r.rebuilding;
  {
    Flag busy(r.rebuilding);
    Rebuild(layoutRoot);
  }
  if (outer) Snapshot(r);
}

void LayoutRebuilder::PerformQueuedRebuilds() {
  LayoutRebuilds& r = Rebuilds();
  if (r.rebuilding) return;
  std::erase_if(r.watched, [](const Watched& w) { return !w.controller; });
  // Marking queues roots and never changes the watched list: read in place.
  bool changed = false;
  for (const Watched& w : r.watched) {
    if (!w.controller || !w.controller->IsActiveAndEnabled() || !w.seen) continue;
    if (Signature(*w.controller) == w.signature) continue;
    changed = true;
    SceneObject* owner = w.controller->Owner();
    if (RectTransform* rect = owner ? RectOf(*owner) : nullptr) MarkLayoutForRebuild(*rect);
  }

  if (!changed && r.queue.empty()) {
    // Nothing changed: the signatures just compared stand; only controllers
    // watched since the last pass need theirs.
    for (Watched& w : r.watched)
      if (w.controller && !w.seen) {
        w.signature = Signature(*w.controller);
        w.seen = true;
      }
    return;
  }
  std::vector<Ref<RectTransform>> queue = std::exchange(r.queue, {});
  r.queued.clear();
  std::erase_if(queue, [](const Ref<RectTransform>& r) { return !r || !r->Owner(); });
  // Outer roots first, so that an inner one sees its parent's new rect.
  std::stable_sort(queue.begin(), queue.end(), [](const Ref<RectTransform>& a, const Ref<RectTransform>& b) {
    return Depth(*a->Owner()) < Depth(*b->Owner());
  });
  {
    Flag busy(r.rebuilding);
    for (const Ref<RectTransform>& rect : queue) {
      if (!rect || !rect->Owner()) continue;
      CallGuarded([&rect] { Rebuild(*rect); });
    }
  }
  Snapshot(r);
}

bool LayoutRebuilder::IsRebuilding() noexcept {
  const LayoutRebuilds* r = Engine::FindCurrentService<LayoutRebuilds>();
  return r && r->rebuilding;
}

void LayoutRebuilder::WatchController(Behaviour& controller) {
  LayoutRebuilds& r = Rebuilds();
  for (const Watched& w : r.watched)
    if (w.controller.Raw() == &controller) return;
  r.watched.push_back(Watched{Ref<Behaviour>(&controller), 0, false});
}

void LayoutRebuilder::UnwatchController(Behaviour& controller) {
  if (LayoutRebuilds* r = Engine::FindCurrentService<LayoutRebuilds>())
    std::erase_if(r->watched, [&controller](const Watched& w) { return w.controller.Raw() == &controller; });
}

}  // namespace engine
