#include "engine/canvas/rect_mask_2d.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/drawn_objects.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/mask.h"
#include "engine/canvas/maskable_graphic.h"
#include "engine/layout/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_shape.h"

namespace engine {

OMBRIX_DEFINE_TYPE(RectMask2D, "Engine.RectMask2D") {}

namespace {

// From world space to the root canvas's space and back.
struct CanvasSpace {
  explicit CanvasSpace(const Canvas& root) {
    if (Ref<RectTransform> rect = root.GetRectTransform()) {
      toWorld = rect->LocalToWorldMatrix();
      toCanvas = toWorld.Inverse();
    }
  }
  Matrix4x4 toWorld = Matrix4x4::Identity();
  Matrix4x4 toCanvas = Matrix4x4::Identity();
};

std::optional<Rect> RectIn(const RectTransform& rect, const CanvasSpace& space) {
  std::array<Vector3, 4> corners;
  rect.GetWorldCorners(corners);
  Vector3 lo = space.toCanvas.MultiplyPoint3x4(corners[0]);
  Vector3 hi = lo;
  for (const Vector3& c : corners) {
    const Vector3 p = space.toCanvas.MultiplyPoint3x4(c);
    lo = Vector3::Min(lo, p);
    hi = Vector3::Max(hi, p);
  }
  return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

std::optional<Rect> MaskRect(const Behaviour& mask, const CanvasSpace& space) {
  if (!mask.IsActiveAndEnabled()) return std::nullopt;
  const auto* m = ComponentCast<Mask>(&mask);
  if (m && !m->MaskEnabled()) return std::nullopt;
  if (!m && !ComponentCast<RectMask2D>(&mask)) return std::nullopt;
  const RectTransform* rect = mask.GetTransform().AsRect();
  if (!rect) return std::nullopt;
  return RectIn(*rect, space);
}

Rect Intersect(const Rect& a, const Rect& b) {
  const float xMin = std::max(a.XMin(), b.XMin());
  const float yMin = std::max(a.YMin(), b.YMin());
  // An empty intersection keeps no area.
  const float xMax = std::max(xMin, std::min(a.XMax(), b.XMax()));
  const float yMax = std::max(yMin, std::min(a.YMax(), b.YMax()));
  return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

// The Mask on the graphic's object hides it.
bool HiddenByOwnMask(const SceneObject& obj) {
  for (const Ref<Component>& c : obj.Components())
    if (const Mask* mask = ComponentCast<Mask>(c.Get()); mask && mask->MaskEnabled() && !mask->ShowMaskGraphic())
      return true;
  return false;
}

// The world corners of a clip, worked out once for all the graphics it
// clips (every graphic below one mask shares its clip).
struct ClipCorners {
  std::optional<Rect> of;
  std::array<Vector3, 4> corners;

  const std::array<Vector3, 4>& For(const Rect& r, const CanvasSpace& space) {
    if (of != r) {
      corners = {space.toWorld.MultiplyPoint3x4({r.XMin(), r.YMin(), 0.0f}),
                 space.toWorld.MultiplyPoint3x4({r.XMin(), r.YMax(), 0.0f}),
                 space.toWorld.MultiplyPoint3x4({r.XMax(), r.YMax(), 0.0f}),
                 space.toWorld.MultiplyPoint3x4({r.XMax(), r.YMin(), 0.0f})};
      of = r;
    }
    return corners;
  }
};

void ApplyClip(Graphic& graphic, const std::optional<Rect>& clip, const CanvasSpace& space, bool hidden,
               ClipCorners& corners) {
  CanvasRenderer& renderer = graphic.CanvasRendererRef();
  const auto* maskable = ComponentCast<MaskableGraphic>(&graphic);
  if (!clip || !maskable || !maskable->Maskable()) {
    renderer.DisableRectClipping();
    renderer.SetCull(hidden);
    return;
  }
  const Rect& r = *clip;
  renderer.EnableRectClipping(corners.For(r, space));
  renderer.SetCull(hidden || r.width <= 0.0f || r.height <= 0.0f);
}

// An object where clipping starts: one with a mask and no clip from above
// in its draw batch. Graphics outside every such object are clipped by
// nothing.
struct ClipRoot {
  Ref<Canvas> batch;
  Ref<SceneObject> object;
};

// What the last walk of every drawn object found. While the scene keeps its
// shape (SceneShape) and its canvases, a frame walks only below the clip
// roots, since every other graphic keeps the state that walk gave it: no
// clip, not culled. Below the roots the masks' rects and the graphics'
// clips are worked out again whenever anything was placed anew (the
// transforms' placement epoch moved), as masks and graphics may have moved;
// otherwise every clip stands and the frame walks nothing.
struct ClipState {
  std::optional<std::uint64_t> shape;                  // the count the roots were found at
  std::uint64_t placement = 0;                         // the placement epoch of the last walk
  std::vector<std::pair<Ref<Canvas>, bool>> canvases;  // then shown, and whether each sorted on its own
  std::vector<ClipRoot> roots;
  // Scratch, kept for its storage: this frame's canvases and the clips of
  // the objects being walked.
  std::vector<Ref<Canvas>> current;
  std::vector<std::optional<Rect>> saved;
};

bool HasMask(const SceneObject& obj) {
  return std::any_of(obj.Components().begin(), obj.Components().end(), [](const Ref<Component>& c) {
    return ComponentCast<Mask>(c.Get()) || ComponentCast<RectMask2D>(c.Get());
  });
}

// The walk below `from` (the batch canvas's object when `top`): the clip of
// each object is the intersection of the masks on its ancestors within the
// batch. With `roots`, the clip roots met are added to it.
void ClipFrom(const Canvas& batch, SceneObject& from, bool top, std::vector<std::optional<Rect>>& saved,
              std::vector<ClipRoot>* roots) {
  constexpr std::size_t kOutside = static_cast<std::size_t>(-1);
  // The walk's state, reached through one pointer so that the callbacks
  // need no allocation.
  struct Walk {
    const CanvasSpace space;
    const Canvas& batch;
    std::vector<std::optional<Rect>>& saved;
    std::vector<ClipRoot>* roots;
    std::optional<Rect> clip;
    std::size_t rootLevel;  // the depth of the root being walked, or kOutside
    ClipCorners corners;
  } w{CanvasSpace(*batch.RootCanvas()), batch, saved, roots, std::nullopt, kOutside, {}};
  saved.clear();
  ForEachDrawnObjectFrom(
      from, top,
      [s = &w](SceneObject& obj) {
        if (s->roots && s->rootLevel == kOutside && !s->clip && HasMask(obj)) {
          s->roots->push_back({Ref<Canvas>(const_cast<Canvas*>(&s->batch)), Ref<SceneObject>(&obj)});
          s->rootLevel = s->saved.size();
        }
        const bool hidden = HiddenByOwnMask(obj);
        for (const Ref<Component>& c : obj.Components())
          if (Graphic* g = ComponentCast<Graphic>(c.Get())) ApplyClip(*g, s->clip, s->space, hidden, s->corners);
        s->saved.push_back(s->clip);
        for (const Ref<Component>& c : obj.Components()) {
          const auto* mask = ComponentCast<Behaviour>(c.Get());
          if (!mask) continue;
          if (std::optional<Rect> r = MaskRect(*mask, s->space)) s->clip = s->clip ? Intersect(*s->clip, *r) : *r;
        }
      },
      [s = &w](SceneObject&) {
        s->clip = s->saved.back();
        s->saved.pop_back();
        if (s->saved.size() == s->rootLevel) s->rootLevel = kOutside;
      });
}

// Whether anything draws the batch canvas: an overlay canvas is drawn
// always, a canvas seen through a camera only when the camera draws its
// layer (a window hidden on a layer outside the culling mask is not). The
// clips of what is not drawn are worked out when it is drawn again: a new
// layer or culling mask changes the scene's shape.
bool Drawn(const Canvas& batch) {
  if (batch.RenderMode() != RenderMode::ScreenSpaceCamera) return true;
  const Ref<Camera> camera = batch.WorldCamera();
  return !camera || Canvas::DrawnBy(*batch.Owner(), *batch.Owner(), *camera, true);
}

// The roots still stand: the scene has its shape of the last full walk and
// the same canvases draw on their own.
bool RootsHold(ClipState& state) {
  if (!Engine::Exists() || state.shape != SceneShape::Current().changes) return false;
  if (state.current.size() != state.canvases.size()) return false;
  for (std::size_t i = 0; i < state.current.size(); ++i) {
    const Canvas* canvas = state.current[i].Get();
    if (!canvas || canvas != state.canvases[i].first.Get() || canvas->SortsOnItsOwn() != state.canvases[i].second)
      return false;
  }
  return std::all_of(state.roots.begin(), state.roots.end(),
                     [](const ClipRoot& r) { return r.batch && r.object && r.batch->IsShown(); });
}

}  // namespace

void RectMask2D::ClipAll() {
  ClipState& state = Engine::RunningServiceOrWithoutEngine<ClipState>();
  Canvas::AllCanvases(state.current);
  if (RootsHold(state)) {
    if (state.placement == Transform::PlacementEpoch()) {
      state.current.clear();
      return;
    }
    for (const ClipRoot& root : state.roots)
      ClipFrom(*root.batch, *root.object, root.object.Raw() == root.batch->Owner(), state.saved, nullptr);
  } else {
    state.roots.clear();
    state.canvases.clear();
    for (const Ref<Canvas>& canvas : state.current) {
      if (!canvas) continue;
      state.canvases.emplace_back(canvas, canvas->SortsOnItsOwn());
      if (canvas->SortsOnItsOwn() && canvas->IsShown() && Drawn(*canvas))
        ClipFrom(*canvas, *canvas->Owner(), true, state.saved, &state.roots);
    }
    state.shape = Engine::Exists() ? std::optional<std::uint64_t>(SceneShape::Current().changes) : std::nullopt;
  }
  state.placement = Transform::PlacementEpoch();
  state.current.clear();
}

std::optional<Rect> MaskRectInCanvas(const Behaviour& mask, const Canvas& rootCanvas) {
  return MaskRect(mask, CanvasSpace(rootCanvas));
}

}  // namespace engine
