// The UI canvas: the area that graphics below it are drawn into, and the
// unit of sorting for the renderer.
//
// Hierarchy: the root canvas of a canvas is the top-most enabled Canvas on
// its object or its ancestors. A nested canvas without override sorting
// draws inside its parent canvas, in hierarchy order; a nested canvas with
// override sorting (and every root canvas) sorts on its own, by sorting
// layer and sorting order, as a separate draw batch. A disabled Canvas
// component hides its whole subtree.
//
// A root canvas drives its own rect transform in the "CanvasUpdate" frame
// stage (see canvas_update_registry.h), and at once when it is enabled or a
// CanvasScaler on its object is, so that sizes are right before the first
// update:
//   ScreenSpaceOverlay: size = screen size / scale factor, local scale =
//     scale factor, placed at the screen centre with pivot 0.5, so that world
//     units are screen pixels.
//   ScreenSpaceCamera with a camera: rotation = the camera's, position = the
//     camera's + forward * planeDistance, scaled so that the rect (still
//     camera pixel size / scale factor) exactly fills the camera's view, for
//     orthographic and perspective cameras. A camera that sits below the
//     canvas keeps its world placement. Without a camera: as overlay.
//   WorldSpace: not driven.
// A Canvas makes sure its object carries a RectTransform when it awakes.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/field.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;
class SceneObject;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
const EnumInfo& EnumInfoOf(RenderMode);

class Canvas : public Behaviour {
  OMBRIX_COMPONENT(Canvas, Behaviour)
  Canvas();
  ~Canvas() override;

  // No enabled Canvas on any ancestor.
  bool IsRootCanvas() const;
  // The top-most enabled Canvas among this object and its ancestors (this
  // canvas itself when there is none above it).
  Ref<Canvas> RootCanvas() const;
  // Root canvas or override sorting: the canvas is a draw batch of its own.
  bool SortsOnItsOwn() const;
  // The canvas whose draw batch this canvas's graphics go into: the nearest
  // canvas from here upwards that sorts on its own.
  Ref<Canvas> DrawBatchCanvas() const;
  // Enabled, on an object active in the hierarchy, and no disabled Canvas
  // on any ancestor.
  bool IsShown() const;
  // Whether `camera` draws what lies under `obj`, an object inside this
  // canvas's draw batch: every enabled canvas from `obj` up to (not
  // including) the batch canvas's object is on a layer in the camera's
  // culling mask. The batch canvas's own layer counts only with
  // `withBatchLayer`. Objects under a canvas the camera does not draw are
  // neither drawn nor hit by the pointer.
  static bool DrawnBy(const SceneObject& obj, const SceneObject& batchObject, const Camera& camera,
                      bool withBatchLayer);

  // A nested canvas reports its root's render mode, camera, scale factor,
  // pixel-perfect flag and reference pixels per unit (the setters store the
  // canvas's own, which counts when it is a root).
  engine::RenderMode RenderMode() const;
  // A new render mode or camera changes the scene's shape (what is drawn).
  void SetRenderMode(engine::RenderMode mode);
  Ref<Camera> WorldCamera() const;
  void SetWorldCamera(Ref<Camera> camera);
  float PlaneDistance() const noexcept { return m_planeDistance; }
  void SetPlaneDistance(float d) noexcept { m_planeDistance = d; }
  bool PixelPerfect() const;
  void SetPixelPerfect(bool on) noexcept { m_pixelPerfect = on; }
  float ScaleFactor() const;
  void SetScaleFactor(float factor) noexcept { m_scaleFactor = factor; }
  float ReferencePixelsPerUnit() const;
  void SetReferencePixelsPerUnit(float ppu) noexcept { m_referencePixelsPerUnit = ppu; }
  bool OverrideSorting() const noexcept { return m_overrideSorting; }
  void SetOverrideSorting(bool on) noexcept { m_overrideSorting = on; }
  int SortingOrder() const noexcept { return m_sortingOrder; }
  void SetSortingOrder(int order) noexcept { m_sortingOrder = order; }
  int SortingLayerID() const noexcept { return m_sortingLayerID; }
  void SetSortingLayerID(int id) noexcept { m_sortingLayerID = id; }

  // The rect transform of the canvas's object (empty when it has none).
  Ref<RectTransform> GetRectTransform() const;

  // Runs the canvas update (scalers, root rects, layout, rebuilds,
  // clipping) at once, as the frame stage does.
  static void ForceUpdateCanvases();

  // For the renderer. Every shown canvas of the scene, in hierarchy order
  // (roots in scene order, depth first); draw those that SortsOnItsOwn().
  static std::vector<Ref<Canvas>> AllCanvases();
  // The same into `out` (replacing its contents), for per-frame callers
  // that keep the vector.
  static void AllCanvases(std::vector<Ref<Canvas>>& out);
  // The live, enabled graphics of this canvas's own part of its batch,
  // depth first in sibling order over objects active in the hierarchy:
  // nested canvases without override sorting are included, nested
  // canvases that sort on their own (they list their own) and subtrees of
  // disabled canvases are not. Empty when the canvas is not shown. A
  // graphic's index here is its Graphic::Depth(), with or without a mesh.
  std::vector<Ref<Graphic>> GraphicsInHierarchyOrder() const;
  // The same list less the graphics without a mesh: what the renderer
  // draws. (A graphic that masks have hidden is listed with its canvas
  // renderer's cull flag set; the renderer skips it.)
  std::vector<Ref<Graphic>> GraphicsInDrawOrder() const;

  // Walks the objects whose graphics this canvas draws itself (the walk of
  // GraphicsInDrawOrder): enter before an object's children, leave after
  // them. Nothing when the canvas is not shown.
  void ForEachDrawnObject(const std::function<void(SceneObject&)>& enter,
                          const std::function<void(SceneObject&)>& leave) const;

  // Places this root canvas's rect transform for the screen (see above).
  // Does nothing for a nested canvas or in world space.
  void UpdateRootRect();
  // For a root canvas that is active and enabled: the active and enabled
  // CanvasScalers on its object set the scale factor, then UpdateRootRect.
  // Nothing otherwise.
  void UpdateRootCanvas();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  // GraphicsInHierarchyOrder, less those without a mesh when withMeshOnly.
  std::vector<Ref<Graphic>> CollectGraphics(bool withMeshOnly) const;

  engine::RenderMode m_renderMode = engine::RenderMode::ScreenSpaceOverlay;
  Ref<Camera> m_worldCamera;
  float m_planeDistance = 100.0f;
  bool m_pixelPerfect = false;
  bool m_overrideSorting = false;
  int m_sortingOrder = 0;
  int m_sortingLayerID = 0;
  float m_referencePixelsPerUnit = 100.0f;
  float m_scaleFactor = 1.0f;
};

}  // namespace engine
