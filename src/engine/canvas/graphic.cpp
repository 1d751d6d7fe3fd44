/*
 * Keeps the mesh, material and tint of a canvas element up to date and answers hit tests on it.
 * Setters and the polling in TakeChanges only set dirty flags and queue the graphic; Rebuild later
 * turns the flags into calls of UpdateGeometry and UpdateMaterial, which fill the canvas renderer.
 * OnEnable enters the graphic in a per-engine list that RefreshChangedGraphics walks, and
 * OnDisable takes it out of the list and the queues. Raycast and the cross fades work outside this
 * cycle: the first reads the rect directly, the second writes the tint straight to the canvas
 * renderer.
 */
#include "engine/canvas/graphic.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_update_registry.h"
#include "engine/canvas/material_modifier.h"
#include "engine/canvas/mesh_modifier.h"
#include "engine/canvas/rect_transform_utility.h"
#include "engine/canvas/vertex_helper.h"
#include "engine/graphics/material.h"
#include "engine/graphics/texture2d.h"
#include "engine/layout/layout_rebuilder.h"
#include "engine/layout/rect_transform.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace engine {

namespace {

// A component's say counts while it is enabled (plain components always).
bool IsEnabledComponent(const Component& c) {
  const auto* b = ComponentCast<Behaviour>(&c);
  return c.IsAlive() && (!b || b->Enabled());
}

// Which classes of component implement ICanvasRaycastFilter, by their exact
// run-time class, each found out once (with the one cross-cast it takes): a
// tap asks every component of every ancestor, and most are not filters.
// Within one most-derived class the filter part lies at a fixed distance
// from the component part, so the class's answer is that distance.
// A game has a few dozen classes, so a short list beats hashing.
struct RaycastFilterClasses {
  // Marks a class known to have no filter part. Zero would not do, as it can be a real distance.
  static constexpr std::ptrdiff_t kNotAFilter = PTRDIFF_MIN;
  std::vector<std::pair<const std::type_info*, std::ptrdiff_t>> known;

  ICanvasRaycastFilter* Filter(Component& c) {
    // For a polymorphic object typeid gives the run-time class. Comparing addresses is enough:
    // should one class have two type_info objects, as can happen across shared libraries, it
    // merely gets a second entry.
    const std::type_info* type = &typeid(c);
    for (const auto& [t, offset] : known)
      if (t == type) return At(c, offset);
    auto* filter = dynamic_cast<ICanvasRaycastFilter*>(&c);
    // Misses are recorded too, so a class without a filter also pays for the cast only once.
    known.emplace_back(type, filter ? reinterpret_cast<char*>(filter) - reinterpret_cast<char*>(&c) : kNotAFilter);
    return filter;
  }

 private:
  static ICanvasRaycastFilter* At(Component& c, std::ptrdiff_t offset) {
    if (offset == kNotAFilter) return nullptr;
    return reinterpret_cast<ICanvasRaycastFilter*>(reinterpret_cast<char*>(&c) + offset);
  }
};

Routine FadeColor(Graphic& graphic, Color from, Color to, float duration, bool ignoreTimeScale) {
  double elapsed = 0;
  while (elapsed < duration) {
    elapsed += ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    graphic.CanvasRendererRef().SetColor(Color::Lerp(from, to, static_cast<float>(elapsed / duration)));
    co_await WaitForNextFrame{};
  }
  // Lands exactly on the target, whatever the last frame's step overshot.
  graphic.CanvasRendererRef().SetColor(to);
}

}  // namespace

OMBRIX_DEFINE_TYPE(Graphic, "Engine.Graphic") {
  // Bound through the setters and not the fields, so that a material or colour written by name
  // also marks the graphic dirty.
  t.Property(
      "m_material", [](const Graphic& g) { return g.m_material; },
      [](Graphic& g, Ref<engine::Material> m) { g.SetMaterial(m); });
  t.Property("m_color", &Graphic::Color, &Graphic::SetColor);
  t.Property("m_raycastTarget", &Graphic::RaycastTarget, &Graphic::SetRaycastTarget);
  t.Property("m_raycastPadding", &Graphic::RaycastPadding, &Graphic::SetRaycastPadding);
}

// The graphics between their OnEnable and OnDisable, for the polling of rect
// and parent changes; each graphic knows its own slot.
struct Graphic::Graphics {
  // Unowned pointers in no lasting order, since Unlist moves entries. For each entry,
  // enabled[g->m_listSlot] == g.
  std::vector<Graphic*> enabled;
  Ref<engine::Material> defaultMaterial;

  // A graphic freed after its engine must not look for a slot in this list.
  ~Graphics() {
    for (Graphic* g : enabled) g->m_listSlot = kNotListed;
  }
};

Graphic::Graphic() = default;

// Normally left in OnDisable; a graphic freed without its teardown must not
// stay listed.
Graphic::~Graphic() { Unlist(); }

void Graphic::List() {
  if (m_listSlot != kNotListed) return;
  std::vector<Graphic*>& all = Engine::CurrentService<Graphics>().enabled;
  m_listSlot = all.size();
  all.push_back(this);
}

// A listed graphic's engine runs: the list clears the slots when it goes.
void Graphic::Unlist() {
  if (m_listSlot == kNotListed) return;
  std::vector<Graphic*>& all = Engine::CurrentService<Graphics>().enabled;
  // The last entry fills the gap, so removal takes constant time. With four graphics, removing
  // slot 1 moves the one in slot 3 there and sets its slot to 1. When this graphic is itself the
  // last, both writes change nothing, and its slot is reset only after them.
  all[m_listSlot] = all.back();
  all[m_listSlot]->m_listSlot = m_listSlot;
  all.pop_back();
  m_listSlot = kNotListed;
}

// One per engine; without an engine, a new one each time.
Ref<engine::Material> Graphic::DefaultGraphicMaterial() {
  Graphics* graphics = Engine::RunningService<Graphics>();
  if (graphics && graphics->defaultMaterial) return graphics->defaultMaterial;
  Ref<engine::Material> made = MakeRef<engine::Material>("UI/Default", "Default UI Material");
  if (graphics) graphics->defaultMaterial = made;
  return made;
}

Ref<engine::Material> Graphic::DefaultMaterial() const { return DefaultGraphicMaterial(); }

Ref<engine::Material> Graphic::Material() const { return m_material ? m_material : DefaultMaterial(); }

void Graphic::SetMaterial(const Ref<engine::Material>& material) {
  if (m_material == material) return;
  m_material = material;
  SetMaterialDirty();
}

Ref<engine::Material> Graphic::MaterialForRendering() const {
  Ref<engine::Material> current = Material();
  if (!Owner()) return current;
  // A copy of the list, so that a modifier may add or remove components without upsetting the
  // loop. Each modifier receives the result of the one before it, which makes component order
  // matter.
  const std::vector<Ref<Component>> components = Owner()->Components();
  for (const Ref<Component>& c : components) {
    auto* modifier = dynamic_cast<IMaterialModifier*>(c.Raw());
    if (modifier && IsEnabledComponent(*c)) current = modifier->GetModifiedMaterial(current);
  }
  return current;
}

Ref<Texture2D> Graphic::MainTexture() const { return Texture2D::WhiteTexture(); }

Ref<Texture2D> Graphic::MaterialTextureOrWhite() const {
  if (const Ref<engine::Material> material = Material()) {
    if (Ref<Texture2D> texture = material->MainTexture()) return texture;
  }
  return Texture2D::WhiteTexture();
}

void Graphic::SetColor(const engine::Color& color) {
  if (m_color.Equals(color)) return;
  m_color = color;
  SetVerticesDirty();
}

Ref<engine::Canvas> Graphic::Canvas() const {
  // Walked anew on each call. Nothing is cached, so reparenting or disabling a canvas needs no
  // notice here, but callers in a loop should keep the result.
  for (SceneObject* o = Owner(); o; o = o->Parent().Raw()) {
    for (const Ref<engine::Canvas>& c : o->GetComponents<engine::Canvas>())
      if (c && c->Enabled()) return c;
  }
  return {};
}

Ref<RectTransform> Graphic::GetRectTransform() const {
  if (!Owner() || !IsAlive()) return {};
  return Ref<RectTransform>(Owner()->GetTransform().AsRect());
}

int Graphic::Depth() const {
  const Ref<engine::Canvas> canvas = Canvas();
  if (!canvas) return -1;
  const Ref<engine::Canvas> batch = canvas->DrawBatchCanvas();
  if (!batch) return -1;
  // Fetches the whole batch order and searches it from the front, so the cost grows with the
  // batch. The third graphic gets 2.
  const std::vector<Ref<Graphic>> order = batch->GraphicsInHierarchyOrder();
  const auto it = std::find(order.begin(), order.end(), this);
  return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

// Each call may try to queue the graphic, but the queues refuse duplicates, so it is still rebuilt
// once.
void Graphic::SetAllDirty() {
  SetLayoutDirty();
  SetVerticesDirty();
  SetMaterialDirty();
}

void Graphic::SetLayoutDirty() {
  // A change on an inactive or disabled graphic leaves no flag. Nothing is lost by that, because
  // OnEnable marks everything dirty.
  if (!IsActiveAndEnabled()) return;
  m_layoutDirty = true;
  CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(*this);
  // A layout group or size fitter around the graphic lays out again.
  if (Ref<RectTransform> rect = GetRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
  // The flag is cleared by the next rebuild.
  RegisterForRebuild();
}

void Graphic::SetVerticesDirty() {
  if (!IsActiveAndEnabled()) return;
  m_verticesDirty = true;
  RegisterForRebuild();
}

void Graphic::SetMaterialDirty() {
  if (!IsActiveAndEnabled()) return;
  m_materialDirty = true;
  RegisterForRebuild();
}

// The result is ignored: false means the graphic is already queued or destroyed, and neither needs
// more work.
void Graphic::RegisterForRebuild() { CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(*this); }

// Sets flags but does not queue; that is left to the caller. If the dimensions version goes from 4
// to 5 under the same parent, only the vertices become dirty and the result is true; a second call
// finds 5 already seen and returns false.
bool Graphic::TakeChanges() {
  // Zero stands for no rect transform and no parent, so a move to the top of the scene is noticed
  // as well. The parent is remembered by id, which keeps no object alive and cannot dangle.
  std::uint64_t dimensions = 0;
  std::uint64_t parent = 0;
  if (SceneObject* o = Owner()) {
    if (const RectTransform* rt = o->GetTransform().AsRect()) dimensions = rt->DimensionsVersion();
    if (const SceneObject* p = o->Parent().Raw()) parent = p->InstanceId();
  }
  bool changed = false;
  if (parent != m_seenParent) {
    m_layoutDirty = m_verticesDirty = m_materialDirty = true;
    changed = true;
  }
  if (dimensions != m_seenDimensions) {
    m_verticesDirty = true;
    changed = true;
  }
  m_seenParent = parent;
  m_seenDimensions = dimensions;
  return changed;
}

void Graphic::RefreshChangedGraphics() {
  Graphics* graphics = Engine::FindCurrentService<Graphics>();
  // No list means there is nothing to poll, so none is created for it.
  if (!graphics) return;
  std::vector<Graphic*>& all = graphics->enabled;
  for (std::size_t i = 0; i < all.size(); ++i) {
    Graphic* g = all[i];
    if (g->IsAlive() && g->TakeChanges()) g->RegisterForRebuild();
  }
}

void Graphic::Rebuild() {
  if (!IsActiveAndEnabled()) return;
  // The layout queue runs between the polling and the graphic queue, so the rect may have changed
  // again since. Looking once more puts that change into this rebuild instead of a later one.
  TakeChanges();
  m_layoutDirty = false;
  // Cleared first: a change made while rebuilding queues the graphic again.
  if (m_verticesDirty) {
    m_verticesDirty = false;
    UpdateGeometry();
  }
  if (m_materialDirty) {
    m_materialDirty = false;
    UpdateMaterial();
  }
}

void Graphic::UpdateGeometry() {
  VertexHelper vh;
  const Ref<RectTransform> rt = GetRectTransform();
  // A rect without extent (0) still builds its mesh; a negative width or height, or a missing
  // rect, skips the building.
  if (rt && rt->GetRect().width >= 0 && rt->GetRect().height >= 0) {
    OnPopulateMesh(vh);
    const std::vector<Ref<Component>> components = Owner()->Components();
    for (const Ref<Component>& c : components) {
      auto* modifier = dynamic_cast<IMeshModifier*>(c.Raw());
      if (modifier && IsEnabledComponent(*c)) modifier->ModifyMesh(vh);
    }
  }
  // Runs in either case, so that an empty helper replaces the mesh of an earlier, valid rect.
  m_canvasRenderer.SetMesh(vh);
}

void Graphic::UpdateMaterial() { m_canvasRenderer.SetMaterial(MaterialForRendering(), MainTexture()); }

void Graphic::AddQuad(VertexHelper& vh, Vector2 posMin, Vector2 posMax, Color32 color, Vector2 uvMin, Vector2 uvMax) {
  // Taken before the vertices are added, so quads can be appended to a filled helper: with 4
  // vertices present the triangles are 4 5 6 and 6 7 4.
  const int start = vh.CurrentVertCount();
  vh.AddVert(Vector3(posMin.x, posMin.y, 0), color, Vector4(uvMin.x, uvMin.y, 0, 0));
  vh.AddVert(Vector3(posMin.x, posMax.y, 0), color, Vector4(uvMin.x, uvMax.y, 0, 0));
  vh.AddVert(Vector3(posMax.x, posMax.y, 0), color, Vector4(uvMax.x, uvMax.y, 0, 0));
  vh.AddVert(Vector3(posMax.x, posMin.y, 0), color, Vector4(uvMax.x, uvMin.y, 0, 0));
  vh.AddTriangle(start, start + 1, start + 2);
  vh.AddTriangle(start + 2, start + 3, start);
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  const Rect r = GetPixelAdjustedRect();
  vh.Clear();
  AddQuad(vh, r.Min(), r.Max(), Color32(m_color), Vector2(0, 0), Vector2(1, 1));
}

namespace {

// The canvas snaps to its pixel grid: pixel perfect, not world space, with a
// usable scale.
const Canvas* SnappingCanvas(const Ref<Canvas>& canvas) {
  if (!canvas || canvas->RenderMode() == RenderMode::WorldSpace || canvas->ScaleFactor() == 0.0f ||
      !canvas->PixelPerfect())
    return nullptr;
  // Borrowed from the caller's Ref, which must outlive the pointer; both callers keep the canvas
  // in a local for this.
  return canvas.Get();
}

}  // namespace

Rect Graphic::GetPixelAdjustedRect() const {
  const Ref<RectTransform> rt = GetRectTransform();
  if (!rt) return {};
  const Ref<engine::Canvas> canvas = Canvas();
  if (const engine::Canvas* snap = SnappingCanvas(canvas)) return RectTransformUtility::PixelAdjustRect(*rt, snap);
  return rt->GetRect();
}

Vector2 Graphic::PixelAdjustPoint(Vector2 point) const {
  const Ref<engine::Canvas> canvas = Canvas();
  const engine::Canvas* snap = SnappingCanvas(canvas);
  if (!snap || !Owner()) return point;
  return RectTransformUtility::PixelAdjustPoint(point, GetTransform(), snap);
}

void Graphic::SetNativeSize() {}

void Graphic::ApplyNativeSize(Vector2 size) {
  const Ref<RectTransform> rt = GetRectTransform();
  if (!rt) return;
  // The size delta counts on top of the span between the anchors. Once they coincide that span is
  // zero and the delta is the size itself.
  rt->SetAnchorMax(rt->AnchorMin());
  rt->SetSizeDelta(size);
  SetAllDirty();
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
  if (!IsActiveAndEnabled()) return false;
  const Ref<RectTransform> rt = GetRectTransform();
  if (!rt) return false;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, screenPoint, eventCamera, local)) return false;
  // Edges count as inside, as for RectTransformUtility::RectangleContainsScreenPoint.
  const Rect r = rt->GetRect();
  // Padding moves each edge inwards. For x from -50 to 50 with left 10 and right 5, points from
  // -40 to 45 hit; negative padding widens the area beyond the rect.
  if (local.x < r.XMin() + m_raycastPadding.x || local.x > r.XMax() - m_raycastPadding.z ||
      local.y < r.YMin() + m_raycastPadding.y || local.y > r.YMax() - m_raycastPadding.w)
    return false;

  RaycastFilterClasses& filters = Engine::RunningServiceOrWithoutEngine<RaycastFilterClasses>();
  // The object and the filter that runs are held while it runs, so that
  // it may destroy them; no other code runs during the walk.
  Ref<SceneObject> heldObject;
  for (SceneObject* o = Owner(); o && o->IsAlive(); o = o->Parent().Get()) {
    // A flag and not a break at the canvas, so that filters standing after it in the same object's
    // component list are still asked.
    bool lastObject = false;
    // By index: a filter may change the list.
    for (std::size_t i = 0; i < o->Components().size(); ++i) {
      Component* c = o->Components()[i].Get();
      if (!c) continue;
      if (const auto* canvas = ComponentCast<engine::Canvas>(c);
          canvas && canvas->IsAlive() && canvas->Enabled() && canvas->OverrideSorting())
        lastObject = true;
      ICanvasRaycastFilter* filter = filters.Filter(*c);
      if (!filter || !IsEnabledComponent(*c)) continue;
      // Kept outside the inner loop because the component list and the parent of this object are
      // read again after the filter returns. The component itself needs holding only during its
      // call.
      heldObject = Ref<SceneObject>(o);
      const Ref<Component> held(c);
      if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
    }
    if (lastObject) break;
  }
  return true;
}

void Graphic::CrossFadeColor(const engine::Color& targetColor, float duration, bool ignoreTimeScale, bool useAlpha,
                             bool useRGB) {
  if (!useRGB && !useAlpha) return;
  // Starts from the tint as it is now, so a fade that replaces a running one goes on from there
  // without a jump.
  const engine::Color from = m_canvasRenderer.GetColor();
  engine::Color to = targetColor;
  // Channels left out keep their current value: fading only alpha from (1, 1, 1, 1) towards (1, 0,
  // 0, 0.5) gives (1, 1, 1, 0.5).
  if (!useRGB) to = engine::Color(from.r, from.g, from.b, targetColor.a);
  if (!useAlpha) to.a = from.a;
  // Stopped before the early returns below, or the old fade would go on overwriting the tint they
  // leave in place.
  if (m_fade.IsRunning()) StopRoutine(m_fade);
  m_fade = RoutineHandle();
  if (from.Equals(to)) return;
  if (duration <= 0.0f || !IsAlive() || !Owner() || !Owner()->IsLive()) {
    m_canvasRenderer.SetColor(to);
    return;
  }
  m_fade = StartRoutine(FadeColor(*this, from, to, duration, ignoreTimeScale), "CrossFade");
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  // The three ones are never used: with useRGB false the current rgb takes their place.
  CrossFadeColor(engine::Color(1, 1, 1, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::Awake() {
  if (SceneObject* owner = Owner(); owner && !GetRectTransform()) owner->AddComponent<RectTransform>();
}

void Graphic::OnEnable() {
  List();
  // Records the present dimensions and parent, so that the next poll does not report them as a
  // change. The flags it may set are covered by SetAllDirty.
  TakeChanges();
  SetAllDirty();
}

void Graphic::OnDisable() {
  Unlist();
  CanvasUpdateRegistry::UnregisterCanvasElementForRebuild(*this);
  m_canvasRenderer.Clear();
}

void Graphic::OnDestroy() {
  // Repeats the steps of OnDisable, which do no harm a second time: Unlist returns when there is
  // no slot, and the queues ignore a graphic they do not hold.
  Unlist();
  CanvasUpdateRegistry::UnregisterCanvasElementForRebuild(*this);
  m_canvasRenderer.Clear();
}

}  // namespace engine
