// Clips every maskable graphic below it to its rectangle. Graphics below
// several masks (RectMask2D or Mask) get the intersection of all of them,
// computed in the root canvas's space (each mask contributes the bounds of
// its rect there) and handed to the graphic's canvas renderer as the world
// corners of the intersection. A graphic whose clip is empty, or that is a
// Mask's own graphic with m_showMaskGraphic false, gets its canvas
// renderer's cull flag set; every other graphic has it cleared (the clipping
// step owns that flag). Masks do not reach into a nested canvas that sorts
// on its own. Graphics that are not maskable, or below no mask, have
// clipping switched off. This happens in the clipping step of the canvas
// update (canvas_update_registry.h).
#pragma once

#include <array>
#include <optional>

#include "engine/math/rect.h"
#include "engine/math/vector3.h"
#include "engine/scene/behaviour.h"

namespace engine {

class Canvas;
class SceneObject;

class RectMask2D : public Behaviour {
  OMBRIX_COMPONENT(RectMask2D, Behaviour)
  RectMask2D() = default;

  // Runs the clipping step over every shown canvas of the scene.
  static void ClipAll();
};

// The clip rectangle of a mask in its root canvas's space (xMin, yMin,
// width, height), or nothing when the component does not clip (disabled,
// inactive, no rect transform, a Mask without a graphic).
std::optional<Rect> MaskRectInCanvas(const Behaviour& mask, const Canvas& rootCanvas);

}  // namespace engine
