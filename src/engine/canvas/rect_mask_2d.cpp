#include "engine/canvas/rect_mask_2d.h"

#include <algorithm>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/mask.h"
#include "engine/canvas/maskable_graphic.h"
#include "engine/layout/rect_transform.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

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

void ApplyClip(Graphic& graphic, const std::optional<Rect>& clip, const CanvasSpace& space, bool hidden) {
  CanvasRenderer& renderer = graphic.CanvasRendererRef();
  const auto* maskable = ComponentCast<MaskableGraphic>(&graphic);
  if (!clip || !maskable || !maskable->Maskable()) {
    renderer.DisableRectClipping();
    renderer.SetCull(hidden);
    return;
  }
  const Rect& r = *clip;
  renderer.EnableRectClipping({space.toWorld.MultiplyPoint3x4({r.XMin(), r.YMin(), 0.0f}),
                               space.toWorld.MultiplyPoint3x4({r.XMin(), r.YMax(), 0.0f}),
                               space.toWorld.MultiplyPoint3x4({r.XMax(), r.YMax(), 0.0f}),
                               space.toWorld.MultiplyPoint3x4({r.XMax(), r.YMin(), 0.0f})});
  renderer.SetCull(hidden || r.width <= 0.0f || r.height <= 0.0f);
}

// One draw batch: the clip of each object is the intersection of the masks
// on its ancestors within the batch.
void ClipBatch(const Canvas& canvas, std::vector<std::optional<Rect>>& saved) {
  // The walk's state, reached through one pointer so that the callbacks
  // need no allocation.
  struct Walk {
    const CanvasSpace space;
    std::vector<std::optional<Rect>>& saved;
    std::optional<Rect> clip;
  } w{CanvasSpace(*canvas.RootCanvas()), saved, std::nullopt};
  saved.clear();
  canvas.ForEachDrawnObject(
      [s = &w](SceneObject& obj) {
        const bool hidden = HiddenByOwnMask(obj);
        for (const Ref<Component>& c : obj.Components())
          if (Graphic* g = ComponentCast<Graphic>(c.Get())) ApplyClip(*g, s->clip, s->space, hidden);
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
      });
}

}  // namespace

void RectMask2D::ClipAll() {
  // The canvases and the clips of the objects being walked, kept from
  // frame to frame for their storage.
  struct Scratch {
    std::vector<Ref<Canvas>> canvases;
    std::vector<std::optional<Rect>> saved;
  };
  Scratch& scratch = Engine::RunningServiceOrWithoutEngine<Scratch>();
  Canvas::AllCanvases(scratch.canvases);
  for (const Ref<Canvas>& canvas : scratch.canvases)
    if (canvas && canvas->SortsOnItsOwn()) ClipBatch(*canvas, scratch.saved);
  scratch.canvases.clear();
}

std::optional<Rect> MaskRectInCanvas(const Behaviour& mask, const Canvas& rootCanvas) {
  return MaskRect(mask, CanvasSpace(rootCanvas));
}

}  // namespace engine
