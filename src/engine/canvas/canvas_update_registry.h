// The canvas update: what the "CanvasUpdate" frame stage runs every frame
// after "LateUpdate" (and Canvas::ForceUpdateCanvases at once), in order:
//   1-2. each root canvas: its canvas scalers set the scale factor, then it
//      places its rect transform for the screen (Canvas::UpdateRootCanvas;
//      also run when a root canvas or its scaler is enabled);
//   3. the layout pass: RectTransform::UpdateLayout on every root canvas,
//      then Graphic::RefreshChangedGraphics (graphics whose rect changed
//      become dirty and queue themselves); left out while no size can have
//      changed (Transform::SizingEpoch) and the scene's shape stands
//      since the last whole pass, when it would find nothing;
//   4. the layout rebuild queue (each graphic's rect subtree re-derived);
//   5. the graphic rebuild queue: Graphic::Rebuild of each live graphic
//      (a graphic destroyed while queued is dropped);
//   6. clipping: RectMask2D and Mask rectangles into the graphics' canvas
//      renderers (see rect_mask_2d.h).
// Queues keep each element once, in registration order. An element
// registered while its queue is being worked through waits for the next
// update. An exception out of one element is logged and the next one runs.
// An update started from inside an update does nothing.
#pragma once

namespace engine {

class Graphic;

class CanvasUpdateRegistry {
 public:
  // False when the graphic is already queued (or destroyed).
  static bool RegisterCanvasElementForLayoutRebuild(Graphic& graphic);
  static bool RegisterCanvasElementForGraphicRebuild(Graphic& graphic);
  // Takes the graphic out of both queues.
  static void UnregisterCanvasElementForRebuild(Graphic& graphic);

  static bool IsRebuildingLayout() noexcept;
  static bool IsRebuildingGraphics() noexcept;

  static void PerformUpdate();
};

}  // namespace engine
