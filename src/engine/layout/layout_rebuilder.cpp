#include "engine/layout/layout_rebuilder.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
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

// Sets the flag for its lifetime and then puts back what was there.
struct Flag {
  explicit Flag(bool& f) : flag(f), old(f) { flag = true; }
  ~Flag() { flag = old; }
  bool& flag;
  bool old;
};

}  // namespace

// The engine's queued layout roots, its watched controllers and what rect
// transforms told of them. (Outside the anonymous namespace: a rect
// transform keeps the bits of its notices, rect_transform.h.)
//
// A controller's signature is worked out again only where a notice points
// (its object's children changed, or its object or a rect above it, or a
// child, was resized): nothing else can change it. So after every look each
// kept signature is the one the controller has, as if all were worked out.
struct LayoutRebuilds {
  static constexpr std::uint8_t kResized = RectTransform::kResizedNotice;
  static constexpr std::uint8_t kChildrenChanged = RectTransform::kChildrenNotice;

  struct Watched {
    Ref<Behaviour> controller;
    std::uint64_t signature = 0;
    // Controllers are compared in the order they were watched in.
    std::uint64_t order = 0;
    // The look in which it last became a candidate.
    std::uint64_t look = 0;
    bool seen = false;
  };
  struct Candidate {
    std::uint64_t order;
    const Component* controller;
  };

  std::vector<Ref<RectTransform>> queue;
  std::unordered_set<const RectTransform*> queued;
  std::unordered_map<const Component*, Watched> watched;
  std::uint64_t watchedCount = 0;
  // The types of the controllers ever watched (a handful): a component of
  // another type is not looked up.
  std::vector<const TypeInfo*> watchedTypes;
  // Rects with notices, each once; controllers not yet given a signature.
  std::vector<Ref<RectTransform>> noticed;
  std::vector<Ref<Behaviour>> unseen;
  // The controllers whose signature may have changed, each once a look.
  std::vector<Candidate> candidates;
  std::uint64_t look = 1;
  bool rebuilding = false;

  static void Notice(RectTransform& rect, std::uint8_t what);

  // The controllers the notices point to become candidates.
  void TakeNotices();
  // Every candidate and new controller takes its present signature; the
  // look ends.
  void Snapshot();
  // New controllers take their signature; candidates that were passed over
  // (not active and enabled) stay for the next look.
  void EndLookUnchanged();

 private:
  void AddControllersOf(const SceneObject& obj);
  void AddTree(SceneObject& obj);
  void TakeSignature(const Component* controller);
};

namespace {

LayoutRebuilds& Rebuilds() { return Engine::CurrentService<LayoutRebuilds>(); }

}  // namespace

void LayoutRebuilds::Notice(RectTransform& rect, std::uint8_t what) {
  if ((rect.m_layoutNotices & what) == what) return;
  const SceneObject* obj = rect.Owner();
  if (!obj || obj->IsTemplate() || !rect.IsAlive()) return;
  LayoutRebuilds* r = Engine::RunningService<LayoutRebuilds>();
  if (!r) return;
  if (rect.m_layoutNotices == 0) r->noticed.emplace_back(&rect);
  rect.m_layoutNotices |= what;
}

void LayoutRebuilds::AddControllersOf(const SceneObject& obj) {
  for (const Ref<Component>& ref : obj.Components()) {
    const Component* c = ref.Raw();
    if (std::find(watchedTypes.begin(), watchedTypes.end(), &c->Type()) == watchedTypes.end()) continue;
    auto it = watched.find(c);
    if (it == watched.end() || it->second.look == look) continue;
    it->second.look = look;
    candidates.push_back(Candidate{it->second.order, c});
  }
}

// The sizes below a resized rect may follow it down to the first object
// without a rect transform (whose children's sizes are their size deltas).
void LayoutRebuilds::AddTree(SceneObject& obj) {
  AddControllersOf(obj);
  for (const Ref<SceneObject>& child : obj.Children()) {
    RectTransform* rect = child ? RectOf(*child) : nullptr;
    if (!rect) continue;
    rect->m_layoutNotices &= ~kResized;  // this walk covers it
    AddTree(*child);
  }
}

void LayoutRebuilds::TakeNotices() {
  // A look reads placements and never writes them, so no notice comes in
  // meanwhile.
  for (const Ref<RectTransform>& rect : noticed) {
    const std::uint8_t what = std::exchange(rect.Raw()->m_layoutNotices, 0);
    SceneObject* obj = rect ? rect->Owner() : nullptr;
    if (!obj) continue;
    if (what & kChildrenChanged) AddControllersOf(*obj);
    if (what & kResized) {
      if (const SceneObject* parent = obj->Parent().Get()) AddControllersOf(*parent);
      AddTree(*obj);
    }
  }
  noticed.clear();
}

void LayoutRebuilds::TakeSignature(const Component* controller) {
  auto it = watched.find(controller);
  if (it == watched.end() || !it->second.controller) return;
  it->second.signature = Signature(*it->second.controller);
  it->second.seen = true;
}

void LayoutRebuilds::Snapshot() {
  TakeNotices();
  for (const Candidate& c : candidates) TakeSignature(c.controller);
  for (const Ref<Behaviour>& b : unseen) TakeSignature(b.Raw());
  candidates.clear();
  unseen.clear();
  ++look;
}

void LayoutRebuilds::EndLookUnchanged() {
  for (const Ref<Behaviour>& b : unseen) TakeSignature(b.Raw());
  unseen.clear();
  ++look;
  std::erase_if(candidates, [this](const Candidate& c) {
    auto it = watched.find(c.controller);
    if (it == watched.end() || !it->second.controller || it->second.controller->IsActiveAndEnabled()) return true;
    it->second.look = look;
    return false;
  });
}

namespace {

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
  if (outer) r.Snapshot();
}

void LayoutRebuilder::PerformQueuedRebuilds() {
  LayoutRebuilds& r = Rebuilds();
  if (r.rebuilding) return;
  r.TakeNotices();
  std::sort(r.candidates.begin(), r.candidates.end(),
            [](const LayoutRebuilds::Candidate& a, const LayoutRebuilds::Candidate& b) { return a.order < b.order; });
  // Marking queues roots and never changes the watched controllers.
  bool changed = false;
  for (const LayoutRebuilds::Candidate& c : r.candidates) {
    auto it = r.watched.find(c.controller);
    if (it == r.watched.end()) continue;
    const LayoutRebuilds::Watched& w = it->second;
    if (!w.controller || !w.controller->IsActiveAndEnabled() || !w.seen) continue;
    if (Signature(*w.controller) == w.signature) continue;
    changed = true;
    SceneObject* owner = w.controller->Owner();
    if (RectTransform* rect = owner ? RectOf(*owner) : nullptr) MarkLayoutForRebuild(*rect);
  }

  if (!changed && r.queue.empty()) {
    // Nothing changed: the signatures just compared stand.
    r.EndLookUnchanged();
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
  r.Snapshot();
}

bool LayoutRebuilder::IsRebuilding() noexcept {
  const LayoutRebuilds* r = Engine::FindCurrentService<LayoutRebuilds>();
  return r && r->rebuilding;
}

void LayoutRebuilder::WatchController(Behaviour& controller) {
  LayoutRebuilds& r = Rebuilds();
  auto [it, added] = r.watched.try_emplace(&controller);
  if (!added) return;
  it->second.controller = Ref<Behaviour>(&controller);
  it->second.order = ++r.watchedCount;
  r.unseen.emplace_back(&controller);
  if (std::find(r.watchedTypes.begin(), r.watchedTypes.end(), &controller.Type()) == r.watchedTypes.end())
    r.watchedTypes.push_back(&controller.Type());
}

void LayoutRebuilder::UnwatchController(Behaviour& controller) {
  if (LayoutRebuilds* r = Engine::FindCurrentService<LayoutRebuilds>()) r->watched.erase(&controller);
}

void LayoutRebuilder::RectResized(RectTransform& rect) { LayoutRebuilds::Notice(rect, LayoutRebuilds::kResized); }

void LayoutRebuilder::RectChildrenChanged(RectTransform& rect) {
  LayoutRebuilds::Notice(rect, LayoutRebuilds::kChildrenChanged);
}

}  // namespace engine
